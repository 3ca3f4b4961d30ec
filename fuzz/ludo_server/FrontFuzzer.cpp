// Drives the Ludo server's Socket.IO front as peers would, over loopback:
// arbitrary event names, raw JSON arguments, texts and packets from two
// signed-in players, through the server's own event handlers (sign-up, the
// table requests, heartbeats, unknown names, packets that do not decode).
// Every input must leave the server answering both players.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FrontFuzzDriver.h"
#include "ludo_server/LudoServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using servers::testing::FrontFuzzTarget;
    static FrontFuzzTarget front(
        "ludo",
        [](boost::asio::io_context& io) {
            ludo_server::LudoServerConfig config;
            config.secret = FrontFuzzTarget::kSecret;
            config.timeScale = 50;  // tables move on between inputs
            config.seed = 7;
            return std::make_unique<ludo_server::LudoServer>(io, std::move(config));
        },
        R"("HEART_BEAT")", R"("{\"data\":{\"Nid\":1}}")");
    front.Run(data, size);
    return 0;
}
