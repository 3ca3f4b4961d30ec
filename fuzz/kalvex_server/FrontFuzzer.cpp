// Drives the fruit server's Socket.IO front as peers would, over loopback:
// arbitrary event names, raw JSON arguments, texts and packets from two
// signed-in players, through the server's own handlers ("req" messages of
// every name and shape, other events, packets that do not decode). Every
// input must leave the server answering both players.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FrontFuzzDriver.h"
#include "KalvexServer.h"
#include "servers/ServerLog.h"
#include "servers/ServerRunner.h"
#include "servers/TokenAuth.h"

namespace {

constexpr const char* kSecret = "front-fuzz-secret";
constexpr std::int64_t kTokenLifetimeSeconds = 24 * 3600;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One server and its two players for the whole run: starting a server per input would cost more than the input.
struct Front {
    servers::ServerRunner runner{"kalvex", [](boost::asio::io_context& io) {
                                     servers::kalvex::KalvexServerConfig config;
                                     config.secret = kSecret;
                                     config.timeScale = 50;  // tables move on between inputs
                                     config.seed = 7;
                                     return std::make_unique<servers::kalvex::KalvexServer>(io, std::move(config));
                                 }};
    std::unique_ptr<servers::testing::FrontFuzzDriver> driver;

    Front() {
        servers::ServerLog::SetSink([](std::string_view) {});
        const auto port = runner.Start("127.0.0.1", 0);
        const auto expires = UnixNow() + kTokenLifetimeSeconds;
        driver = std::make_unique<servers::testing::FrontFuzzDriver>(servers::testing::FrontFuzzDriver::Settings{
            port,
            {servers::MintToken(kSecret, "fuzz-a", expires), servers::MintToken(kSecret, "fuzz-b", expires)},
            R"("req")",
            R"("{\"EVENT\":\"HEART_BEATS\",\"data\":{}}")"});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Front front;
    front.driver->Run(data, size);
    return 0;
}
