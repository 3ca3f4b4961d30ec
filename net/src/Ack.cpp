/*
 * Runs a shared sender at most once; a call without one does nothing.
 */
#include "net/Ack.h"

namespace net {

Ack::Ack(Sender sender) : sender_(std::make_shared<Sender>(std::move(sender))) {}

Ack::operator bool() const { return sender_ && *sender_; }

void Ack::operator()(Args args) const {
    if (!sender_ || !*sender_) {
        return;
    }
    // Taken out and cleared before sending, so a call made from inside the sender finds nothing
    // left.
    Sender send = std::move(*sender_);
    *sender_ = nullptr;
    send(std::move(args));
}

}  // namespace net
