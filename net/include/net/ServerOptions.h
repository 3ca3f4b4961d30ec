#pragma once
// Settings of a SocketIoServer. Ping figures are those of the reference server.

#include <chrono>
#include <cstddef>
#include <string>

#include "net/Types.h"

namespace net {

struct ServerOptions {
    // The server pings every pingInterval; a client that has not answered
    // within pingTimeout is dropped ("ping timeout").
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    // Largest WebSocket message accepted (also announced in the open packet);
    // a bigger one ends that connection.
    std::size_t maxPayload = 1000000;
    // Time a new connection gets for TLS, the upgrade request and the
    // Socket.IO CONNECT packet.
    std::chrono::milliseconds handshakeTimeout{10000};
    // Most connections open at once (upgrading or in session); one more is
    // answered 503 and closed. 0: as many as the descriptor limit allows,
    // less a reserve; a configured limit is kept below that too.
    std::size_t maxConnections = 0;
    // Both set: serve wss with this PEM certificate chain and private key.
    std::string certificateFile;
    std::string privateKeyFile;
    // Why each connection ended, refused upgrades, dropped packets.
    Logger log;
};

}  // namespace net
