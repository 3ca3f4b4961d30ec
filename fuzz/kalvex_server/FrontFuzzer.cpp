// Drives the fruit server's Socket.IO front as peers would, over loopback:
// arbitrary event names, raw JSON arguments, texts and packets from two
// signed-in players, through the server's own handlers ("req" messages of
// every name and shape, other events, packets that do not decode). Every
// input must leave the server answering both players.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FrontFuzzDriver.h"
#include "kalvex_server/KalvexServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using servers::testing::FrontFuzzTarget;
    static FrontFuzzTarget front(
        "kalvex",
        [](boost::asio::io_context& io) {
            servers::kalvex::KalvexServerConfig config;
            config.secret = FrontFuzzTarget::kSecret;
            config.timeScale = 50;  // tables move on between inputs
            config.seed = 7;
            return std::make_unique<servers::kalvex::KalvexServer>(io, std::move(config));
        },
        R"("req")", R"("{\"EVENT\":\"HEART_BEATS\",\"data\":{}}")");
    front.Run(data, size);
    return 0;
}
