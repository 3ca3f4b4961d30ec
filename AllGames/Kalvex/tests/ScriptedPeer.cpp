/*
 * Binds the server's callbacks to plain vectors that a test reads between turns of its io_context.
 * A handshake adds a socket and a token, a request adds its text, and a disconnect takes the
 * socket out again, so a send goes to the clients still connected. Nothing here takes a lock, so
 * the callbacks and the test must run on one thread.
 */
#include "ScriptedPeer.h"

#include <algorithm>

#include "Events/EventsName.h"
#include "Events/MessageEnvelope.h"

namespace Kalvex::testing {

namespace {

constexpr std::string_view kHeartBeatAnswer = R"({"EVENT":"HEART_BEATS","data":{}})";

// Text that does not open as an envelope gives an empty name: it stays in the record but matches
// no event asked for by name.
std::string EventOf(const std::string& text) {
    const auto opened = MessageEnvelope::Open(text);
    return opened ? opened->EVENT() : std::string();
}

}  // namespace

ScriptedPeer::ScriptedPeer(boost::asio::io_context& io) : server_(io) {
    server_.OnConnection([this](const net::SocketId& socket, const nlohmann::json& auth) {
        // The count and the tokens only grow, across reconnects too, while sockets_ shrinks on a
        // disconnect. A client without a string token still gets an empty entry, which keeps
        // tokens_ in step with the count.
        ++connections_;
        sockets_.push_back(socket);
        tokens_.push_back(auth.is_object() && auth.contains("token") && auth["token"].is_string()
                              ? auth["token"].get<std::string>()
                              : std::string());
        return net::Handshake::Accept();
    });
    server_.OnDisconnect([this](const net::SocketId& socket, const std::string&) { std::erase(sockets_, socket); });
    server_.On(std::string(EventsName::Request),
               [this](const net::SocketId& socket, const net::Args& args, const net::Ack&) {
                   if (args.size() != 1 || !args[0].is_string())
                       return;
                   const std::string& text = args[0].get_ref<const std::string&>();
                   requests_.push_back(text);
                   if (answerHeartBeats && EventOf(text) == EventsName::HEART_BEATS)
                       server_.Emit(socket, std::string(EventsName::Response), {std::string(kHeartBeatAnswer)});
               });
    // Port 0 lets the system pick a free port, which Port() then hands to the client.
    port_ = server_.Listen("127.0.0.1", 0).value();
}

ScriptedPeer::~ScriptedPeer() { server_.Stop(); }

std::vector<std::string> ScriptedPeer::Requests(std::string_view event) const {
    std::vector<std::string> found;
    for (const std::string& text : requests_) {
        if (EventOf(text) == event)
            found.push_back(text);
    }
    return found;
}

int ScriptedPeer::Count(std::string_view event) const { return static_cast<int>(Requests(event).size()); }

void ScriptedPeer::Send(const std::string& text) {
    for (const net::SocketId& socket : sockets_)
        server_.Emit(socket, std::string(EventsName::Response), {text});
}

void ScriptedPeer::DropAll() {
    // Loops over a copy, because a disconnect may run the handler that erases from sockets_ and so
    // invalidate the iterators.
    const std::vector<net::SocketId> open = sockets_;
    for (const net::SocketId& socket : open)
        server_.Disconnect(socket);
}

int ScriptedPeer::OpenConnections() const { return static_cast<int>(sockets_.size()); }

}  // namespace Kalvex::testing
