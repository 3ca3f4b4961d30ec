#pragma once
// The server's side of an acknowledgement: handed to an event handler, it
// sends the answer to the client that asked for it. It may be kept and called
// later (after a game timer, say); it does nothing once the client is gone.
// Like the rest of a handler's work, call it on the server's strand (inside
// handlers or work posted to SocketIoServer::Executor()).

#include <functional>
#include <memory>

#include "net/Types.h"

namespace net {

class Ack {
public:
    using Sender = std::function<void(Args)>;

    Ack() = default;  // the client asked for no acknowledgement
    explicit Ack(Sender sender);

    // True when the client asked for an acknowledgement that is still unsent.
    explicit operator bool() const;
    // Sends the answer once; later calls, and calls when none was asked, are ignored.
    void operator()(Args args = {}) const;

private:
    // Shared so that copies of one Ack answer once between them.
    std::shared_ptr<Sender> sender_;
};

}  // namespace net
