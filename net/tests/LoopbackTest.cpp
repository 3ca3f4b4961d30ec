// Our client against our server on loopback: the behaviour both sides share.
// Each side is also checked against the reference implementation in the
// interop tests, so that neither passes by agreeing with the other's mistakes.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include "Poll.h"
#include "WebSocketFrames.h"
#include "net/HttpGet.h"
#include "net/SocketIoClient.h"
#include "net/SocketIoServer.h"

namespace net {
namespace {

using namespace std::chrono_literals;
using test::PollUntil;

// Looks for a part because log lines carry other text around it, such as a peer's address or a
// reason.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

using tcp = boost::asio::ip::tcp;

// A hand-written peer on the io_context: connects, sends `bytes`, and keeps
// what comes back until the other side closes.
class RawClient {
public:
    // The handlers hold `this`, so the object must stay where it is while `io` runs them. The
    // bytes are a member because async_write reads them after the constructor has returned.
    RawClient(boost::asio::io_context& io, std::uint16_t port, std::string bytes)
        : socket_(io), bytes_(std::move(bytes)) {
        socket_.async_connect({boost::asio::ip::make_address("127.0.0.1"), port}, [this](boost::system::error_code ec) {
            if (ec) {
                closed = true;
                return;
            }
            // Reading starts whatever the write reports: a server that refuses early may close
            // before it has taken all the bytes, and its answer is still wanted.
            boost::asio::async_write(socket_, boost::asio::buffer(bytes_),
                                     [this](boost::system::error_code, std::size_t) { Read(); });
        });
    }
    std::string received;
    bool closed = false;

private:
    void Read() {
        socket_.async_read_some(boost::asio::buffer(chunk_), [this](boost::system::error_code ec, std::size_t n) {
            received.append(chunk_.data(), n);
            // A reset counts as closed just like an orderly end of stream. No further read is
            // started, which ends the chain.
            if (ec) {
                closed = true;
                return;
            }
            Read();
        });
    }
    tcp::socket socket_;
    std::string bytes_;
    std::array<char, 4096> chunk_{};
};

// Each extra header must bring its own line end; the last one added here is the blank line that
// ends the head. Key and version are left to the caller, so that tests can omit or falsify them.
std::string UpgradeRequest(const std::string& extraHeaders) {
    return "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
           "Connection: Upgrade\r\n" +
           extraHeaders + "\r\n";
}

// A fake server that accepts one WebSocket upgrade and then sends `frames`
// (Engine.IO text frames) as a broken or hostile server would.
class ScriptedWebSocketServer {
public:
    ScriptedWebSocketServer(boost::asio::io_context& io, std::vector<std::string> frames)
        : acceptor_(io, {boost::asio::ip::make_address("127.0.0.1"), 0}), socket_(io), frames_(std::move(frames)) {
        // Accepts once, so a second attempt by the client would get no answer.
        acceptor_.async_accept(socket_, [this](boost::system::error_code ec) {
            if (ec) {
                return;
            }
            boost::asio::async_read_until(socket_, boost::asio::dynamic_buffer(request_), "\r\n\r\n",
                                          [this](boost::system::error_code ec, std::size_t) {
                                              if (!ec) {
                                                  Answer();
                                              }
                                          });
        });
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

private:
    void Answer() {
        const std::string header = "Sec-WebSocket-Key: ";
        const std::size_t at = request_.find(header) + header.size();
        const std::string key = request_.substr(at, request_.find("\r\n", at) - at);
        // The proof RFC 6455 asks for: the client's key joined with this fixed GUID, hashed with
        // SHA-1 and written in Base64.
        const std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
        // 20 digest bytes become 28 characters and a terminating zero, which EVP_EncodeBlock adds
        // and the string constructor below relies on.
        unsigned char accept[64];
        EVP_EncodeBlock(accept, digest, sizeof digest);
        answer_ =
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
            std::string(reinterpret_cast<char*>(accept)) + "\r\n\r\n";
        // The frames go out in one write with the 101 answer, so the client may receive them
        // together with the head and must not lose what follows it. They carry no mask, as is
        // right for a server.
        for (const auto& frame : frames_) {
            detail::ws::AppendFrame(answer_, detail::ws::Opcode::Text, frame, std::nullopt);
        }
        // answer_ is a member because the write goes on after this function returns. The socket
        // stays open afterwards, so it is not the fake server that ends the connection.
        boost::asio::async_write(socket_, boost::asio::buffer(answer_), [](boost::system::error_code, std::size_t) {});
    }
    tcp::acceptor acceptor_;
    tcp::socket socket_;
    std::vector<std::string> frames_;
    std::string request_;
    std::string answer_;
};

// Gives each test a fresh server on a free port, with pings every 100 ms, 100 ms of grace and a
// limit of 4096 bytes a message. Server and clients share `io` unless a test brings its own, and
// nothing moves on either side until the test polls it. `io` is declared first so that it outlives
// the server built on it.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        ServerOptions options;
        options.log = [this](std::string_view line) { serverLog.emplace_back(line); };
        options.pingInterval = 100ms;
        options.pingTimeout = 100ms;
        options.maxPayload = 4096;
        server.emplace(io, options);
        server->OnConnection([this](const SocketId& id, const nlohmann::json& auth) {
            lastAuth = auth;
            // The client may send any JSON as auth. The type is tested first because value()
            // throws on anything but an object.
            if (auth.is_object() && auth.value("token", "") == "good") {
                server->Join(id, "lobby");
                server->Emit(id, "welcome", {"hello"});  // held until the CONNECT answer
                return Handshake::Accept();
            }
            return Handshake::Reject("bad token");
        });
        server->OnDisconnect([this](const SocketId& id, const std::string& reason) {
            disconnects.push_back(reason);
            (void)id;
        });
        port = server->Listen("127.0.0.1", 0).value();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    ClientOptions Options(std::string token = "good") {
        ClientOptions options;
        // Off, so that a failed attempt or a lost connection leaves a final state to check. Tests
        // about reconnecting turn it on themselves.
        options.reconnection = false;
        // The token is captured by value, since the client asks for it after this function has
        // returned.
        options.auth = [token] { return nlohmann::json{{"token", token}}; };
        options.log = [this](std::string_view line) { clientLog.emplace_back(line); };
        return options;
    }

    boost::asio::io_context io;
    std::optional<SocketIoServer> server;
    std::uint16_t port = 0;
    nlohmann::json lastAuth;
    std::vector<std::string> disconnects;
    std::vector<std::string> serverLog, clientLog;
};

TEST_F(Loopback, EventsAndAcknowledgementsFlowBothWays) {
    server->On("SIGNUP", [](const SocketId&, const Args& args, Ack ack) {
        // An Ack tests true only if the sender asked for an answer: SIGNUP comes from EmitWithAck,
        // `ready` below from a plain Emit.
        ASSERT_TRUE(ack);
        ack({"signed:" + args.at(0).get<std::string>()});
    });
    std::optional<Args> serverAnswer;
    server->On("ready", [&](const SocketId& id, const Args&, Ack ack) {
        EXPECT_FALSE(ack);
        server->Emit(id, "plain", {1, "two"});
    });
    SocketIoClient client(io, Url(), Options());
    std::vector<std::string> welcome;
    client.On("welcome", [&](const Args& args) { welcome.push_back(args.at(0).get<std::string>()); });
    std::optional<Args> ackAnswer;
    std::optional<Args> plain;
    client.On("plain", [&](const Args& args) { plain = args; });
    client.EmitWithAck("SIGNUP", {"{\"a\":1}"}, [&](const Args& args) { ackAnswer = args; });  // queued until connected

    // Waits for both, so the test does not depend on which of the two arrives first.
    ASSERT_TRUE(PollUntil(io, [&] { return ackAnswer.has_value() && !welcome.empty(); }));
    EXPECT_EQ(lastAuth, (nlohmann::json{{"token", "good"}}));
    EXPECT_EQ(ackAnswer->at(0), "signed:{\"a\":1}");
    EXPECT_EQ(welcome, std::vector<std::string>{"hello"});
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.Id().empty());

    client.Emit("ready");
    ASSERT_TRUE(PollUntil(io, [&] { return plain.has_value(); }));
    // The number must come back as a number and the string as a string.
    EXPECT_EQ(*plain, (Args{1, "two"}));
}

TEST_F(Loopback, EventsWithoutAHandlerOfTheirOwnReachTheCatchAll) {
    std::vector<std::string> caught;
    server->On("known", [](const SocketId&, const Args&, Ack ack) { ack({"known"}); });
    server->OnAny([&](const SocketId&, const std::string& event, const Args& args, Ack ack) {
        caught.push_back(event);
        // "fire-and-forget" arrives here without an acknowledgement, the other event with one.
        if (ack) {
            // `args` goes in as a single argument, so the client receives it as an array nested in
            // the answer.
            ack({"no such event: " + event, args});
        }
    });
    SocketIoClient client(io, Url(), Options());
    std::optional<Args> knownAnswer, unknownAnswer;
    client.EmitWithAck("known", {"x"}, [&](const Args& args) { knownAnswer = args; });
    client.Emit("fire-and-forget", {1});
    client.EmitWithAck("NOT_IN_ANY_LIST", {"{\"a\":1}", 2}, [&](const Args& args) { unknownAnswer = args; });

    // "fire-and-forget" was sent before the event that is waited for here, so it has been caught
    // by the time that answer arrives.
    ASSERT_TRUE(PollUntil(io, [&] { return knownAnswer && unknownAnswer; }));
    EXPECT_EQ(*knownAnswer, Args{"known"});
    EXPECT_EQ(*unknownAnswer, (Args{"no such event: NOT_IN_ANY_LIST", nlohmann::json::array({"{\"a\":1}", 2})}));
    EXPECT_EQ(caught, (std::vector<std::string>{"fire-and-forget", "NOT_IN_ANY_LIST"}));
    EXPECT_FALSE(Contains(serverLog, "no handler"));
}

TEST_F(Loopback, RefusedHandshakeReachesTheClientAsAnErrorWithoutRetry) {
    ClientOptions options = Options("bad");
    // Retrying is on and quick, so a client that took the refusal for a lost connection would be
    // waiting for its next attempt instead of being Disconnected.
    options.reconnection = true;
    options.reconnectionDelay = 10ms;
    SocketIoClient client(io, Url(), options);
    std::vector<std::string> errors;
    client.OnError([&](const std::string& message) { errors.push_back(message); });
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"bad token"});
    EXPECT_EQ(client.State(), ClientState::Disconnected);
    EXPECT_TRUE(server->SocketCount() == 0);
    EXPECT_TRUE(Contains(serverLog, "refused the handshake: bad token"));
}

TEST_F(Loopback, RoomsReachOnlyTheirMembers) {
    SocketIoClient a(io, Url(), Options());
    SocketIoClient b(io, Url(), Options());
    std::vector<std::string> gotA, gotB;
    a.On("table", [&](const Args& args) { gotA.push_back(args.at(0)); });
    b.On("table", [&](const Args& args) { gotB.push_back(args.at(0)); });
    server->On("sit", [&](const SocketId& id, const Args& args, Ack ack) {
        server->Join(id, args.at(0).get<std::string>());
        // Even an empty acknowledgement is an answer; the test counts these to know that the
        // server has changed the rooms.
        ack();
    });
    server->On("stand", [&](const SocketId& id, const Args& args, Ack ack) {
        server->Leave(id, args.at(0).get<std::string>());
        ack();
    });
    int acks = 0;
    a.EmitWithAck("sit", {"t1"}, [&](const Args&) { ++acks; });
    b.EmitWithAck("sit", {"t2"}, [&](const Args&) { ++acks; });
    // Both must be seated before anything is sent to a room, or a message could miss its member.
    ASSERT_TRUE(PollUntil(io, [&] { return acks == 2; }));
    EXPECT_EQ(server->RoomMembers("t1"), std::vector<SocketId>{a.Id()});
    EXPECT_EQ(server->RoomMembers("lobby").size(), 2u);

    server->EmitToRoom("t1", "table", {"for t1"});
    server->EmitToRoom("lobby", "table", {"for all"});
    // If "for t1" leaked to b, it would be there before or beside "for all", and the comparison of
    // gotB would fail.
    ASSERT_TRUE(PollUntil(io, [&] { return gotA.size() == 2 && gotB.size() == 1; }));
    EXPECT_EQ(gotA, (std::vector<std::string>{"for t1", "for all"}));
    EXPECT_EQ(gotB, std::vector<std::string>{"for all"});

    a.EmitWithAck("stand", {"t1"}, [&](const Args&) { ++acks; });
    ASSERT_TRUE(PollUntil(io, [&] { return acks == 3; }));
    EXPECT_TRUE(server->RoomMembers("t1").empty());
    b.Close();
    // b never leaves the lobby by itself; its disconnect has to take it out, bringing the room
    // from two members to one.
    ASSERT_TRUE(PollUntil(io, [&] { return server->RoomMembers("lobby").size() == 1; }));
    // One entry, for b: leaving a room, as a did, is no disconnect.
    EXPECT_EQ(disconnects, std::vector<std::string>{"client namespace disconnect"});
}

TEST_F(Loopback, VolatileEmitsAreDroppedWhileDisconnectedAndPlainOnesQueued) {
    std::vector<std::string> received;
    server->On("req", [&](const SocketId&, const Args& args, Ack) { received.push_back(args.at(0)); });
    ClientOptions options = Options();
    // Keeps the client offline until Connect(), so that the first three emits all meet a missing
    // connection.
    options.autoConnect = false;
    SocketIoClient client(io, Url(), options);
    bool volatileAcked = false;
    client.EmitVolatileWithAck("req", {"volatile"}, [&](const Args&) { volatileAcked = true; });
    client.EmitVolatile("req", {"volatile too"});
    client.Emit("req", {"queued"});
    client.Connect();
    ASSERT_TRUE(PollUntil(io, [&] { return !received.empty(); }));
    // By now a connection exists, so a volatile emit has to arrive like any other.
    client.EmitVolatile("req", {"live"});
    ASSERT_TRUE(PollUntil(io, [&] { return received.size() == 2; }));
    // The dropped events were emitted before "queued", so had they been kept they would stand in
    // front of it.
    EXPECT_EQ(received, (std::vector<std::string>{"queued", "live"}));
    EXPECT_FALSE(volatileAcked);
}

TEST_F(Loopback, ServerDisconnectEndsTheSessionWithoutReconnection) {
    ClientOptions options = Options();
    // Turned on so that staying Disconnected shows the server's decision being respected, not
    // merely a client that never retries.
    options.reconnection = true;
    options.reconnectionDelay = 10ms;
    SocketIoClient client(io, Url(), options);
    std::vector<std::string> reasons;
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    ASSERT_TRUE(PollUntil(io, [&] { return client.IsConnected(); }));
    server->Disconnect(client.Id());
    ASSERT_TRUE(PollUntil(io, [&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<std::string>{"io server disconnect"});
    EXPECT_EQ(client.State(), ClientState::Disconnected);
    // The same event under two names: each side words the reason from its own point of view.
    EXPECT_EQ(disconnects, std::vector<std::string>{"server namespace disconnect"});
}

TEST_F(Loopback, StoppingTheServerEndsEverySessionAsTheServersDecision) {
    ClientOptions options = Options();
    options.reconnection = true;
    options.reconnectionDelay = 20ms;
    options.reconnectionDelayMax = 40ms;
    SocketIoClient client(io, Url(), options);
    std::vector<std::string> reasons;
    int connects = 0;
    client.OnConnect([&] { ++connects; });
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    // Waits for an established session, because Stop() is to be seen ending one, not interrupting
    // an attempt.
    ASSERT_TRUE(PollUntil(io, [&] { return connects == 1; }));
    server->Stop();
    ASSERT_TRUE(PollUntil(io, [&] { return !reasons.empty(); }));
    // The server's handler learns that it was a shutdown, while the client is told the same as
    // after a single Disconnect.
    EXPECT_EQ(disconnects, std::vector<std::string>{"server shutting down"});
    EXPECT_EQ(reasons, std::vector<std::string>{"io server disconnect"});
    EXPECT_EQ(client.State(), ClientState::Disconnected);  // no reconnection after the server's own close
}

TEST_F(Loopback, OversizedFrameEndsThatConnectionOnly) {
    SocketIoClient big(io, Url(), Options());
    SocketIoClient small(io, Url(), Options());
    std::vector<std::string> reasons;
    big.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    ASSERT_TRUE(PollUntil(io, [&] { return big.IsConnected() && small.IsConnected(); }));
    // 8000 characters exceed the server's limit of 4096 bytes. The client is not stopped from
    // sending them; the server has to refuse.
    big.Emit("req", {std::string(8000, 'x')});
    ASSERT_TRUE(PollUntil(io, [&] { return !reasons.empty(); }));
    EXPECT_TRUE(small.IsConnected());
    // Only `small` is left, on the same server and the same io_context.
    EXPECT_EQ(server->SocketCount(), 1u);
    EXPECT_TRUE(Contains(serverLog, "connection ended: transport error"));
}

TEST_F(Loopback, SilentPeerIsDroppedAfterThePingTimeout) {
    // A client that stops answering pings: ours on an io_context of its own
    // that is no longer stepped once it has connected.
    boost::asio::io_context clientIo;
    SocketIoClient client(clientIo, Url(), Options());
    bool clientUp = false;
    client.OnConnect([&] { clientUp = true; });
    // Step both until connected, then only the server.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Both contexts are stepped by hand because each side needs the other to get through the
    // handshake. The deadline ends the loop if they never connect, and the assertion after it
    // reports that.
    while (!clientUp && std::chrono::steady_clock::now() < deadline) {
        // A context that has run out of work counts as stopped and would do nothing more without
        // restart().
        io.restart();
        io.poll();
        clientIo.restart();
        // Waits up to 2 ms for something to do, which keeps the loop from spinning.
        clientIo.run_one_for(2ms);
    }
    ASSERT_TRUE(clientUp);
    // Only the server runs from here on. The client's socket is still open, so the missing pongs
    // are the one sign that its peer is gone: a ping after 100 ms, then 100 ms of grace.
    ASSERT_TRUE(PollUntil(io, [&] { return !disconnects.empty(); }));
    EXPECT_EQ(disconnects, std::vector<std::string>{"ping timeout"});
}

TEST_F(Loopback, ClientTakesASilentServerForALostConnection) {
    // The server (pinging every 100 ms, 100 ms grace) on an io_context of its
    // own that is no longer stepped once the client is in.
    boost::asio::io_context clientIo;
    ClientOptions options = Options();
    SocketIoClient client(clientIo, Url(), options);
    std::vector<std::string> reasons;
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!client.IsConnected() && std::chrono::steady_clock::now() < deadline) {
        io.restart();
        io.poll();
        clientIo.restart();
        clientIo.run_one_for(2ms);
    }
    ASSERT_TRUE(client.IsConnected());
    const auto start = std::chrono::steady_clock::now();
    // Only the client runs now, so no ping reaches it and it must notice the silence by its own
    // timer.
    ASSERT_TRUE(PollUntil(clientIo, [&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<std::string>{"ping timeout"});
    // The full wait is 200 ms, but it counts from the last frame, which came some time before
    // `start`. The lower bound therefore leaves 100 ms of slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);  // pingInterval + pingTimeout after the last frame
}

TEST_F(Loopback, UpgradeRequestsOtherThanOursGetAClearHttpError) {
    struct Case {
        std::string target;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/socket.io/?EIO=3&transport=websocket", 400, R"({"code":5,"message":"Unsupported protocol version"})"},
        {"/socket.io/?EIO=4&transport=polling", 400, R"({"code":0,"message":"Transport unknown"})"},
        {"/socket.io/?EIO=4&transport=websocket", 400, R"({"code":3,"message":"Bad request"})"},  // not an upgrade
        {"/elsewhere", 404, "Not Found"},
    };
    for (const auto& c : cases) {
        std::optional<HttpResult> response;
        // A plain GET without upgrade headers. The first two cases are no upgrades either, so the
        // expected bodies also show that version and transport are judged before that.
        HttpGet(io, Url() + c.target, {}, [&](HttpResult r) { response = std::move(r); });
        ASSERT_TRUE(PollUntil(io, [&] { return response.has_value(); })) << c.target;
        // An error status is still an answer, so HttpGet must deliver it as a value and not as a
        // failure.
        ASSERT_TRUE(response->has_value()) << c.target << ": " << response->error().Message();
        EXPECT_EQ((*response)->status, c.status) << c.target;
        EXPECT_EQ((*response)->body, c.body) << c.target;
    }
}

TEST_F(Loopback, UpgradesWithoutAUsableWebSocketHandshakeAreRefused) {
    struct Case {
        std::string headers;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"Sec-WebSocket-Version: 13\r\n", "HTTP/1.1 400 Bad Request"},  // no key
        {"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 8\r\n",
         "HTTP/1.1 426 Upgrade Required"},
    };
    for (const auto& c : cases) {
        RawClient peer(io, port, UpgradeRequest(c.headers));
        // The server must also close after refusing, or this wait would fail.
        ASSERT_TRUE(PollUntil(io, [&] { return peer.closed; })) << c.headers;
        // Compares only the start of the answer, the status line. The first request has no key;
        // the second has one but asks for version 8, for which 426 is the fitting status.
        EXPECT_EQ(peer.received.rfind(c.answer, 0), 0u) << peer.received;
    }
}

TEST_F(Loopback, AnUpgradeRequestTooBigOrNotHttpIsAnsweredWithItsReason) {
    struct Case {
        std::string bytes;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {UpgradeRequest("Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nX-Padding: " +
                        std::string(20000, 'a') + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"NOT HTTP AT ALL\r\n\r\n", "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& c : cases) {
        // The first request pads its head with 20,000 bytes. Closing a socket with unread bytes
        // can make TCP reset the connection and lose what was just written, so this also tests
        // that the answer gets through.
        RawClient peer(io, port, c.bytes);
        ASSERT_TRUE(PollUntil(io, [&] { return peer.closed; })) << c.answer;
        EXPECT_EQ(peer.received.rfind(c.answer, 0), 0u) << peer.received;
    }
    EXPECT_TRUE(Contains(serverLog, "ended before the upgrade: upgrade refused with HTTP 431"));
}

TEST_F(Loopback, AClientFrameThatBreaksTheProtocolIsAnsweredWithACloseFrame) {
    // The key and answer are the worked example of the WebSocket standard. The
    // frame is sent unmasked, right behind the request, as a broken client might.
    const std::string unmaskedFrame =
        "\x81\x02"
        "40";
    // The frame is 0x81 for a final text frame, 0x02 for two bytes without the mask bit, then the
    // text "40". It travels with the request, so the server must carry over what it read beyond
    // the head.
    RawClient peer(
        io, port,
        UpgradeRequest("Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n") + unmaskedFrame);
    ASSERT_TRUE(PollUntil(io, [&] { return peer.closed; }));
    EXPECT_EQ(peer.received.rfind("HTTP/1.1 101 Switching Protocols", 0), 0u) << peer.received;
    EXPECT_NE(peer.received.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo="), std::string::npos);
    // 1002 and the reason, in a close frame of its own at the end.
    const std::string reason = "unmasked frame from a client";
    // 0x88 is a final close frame, its length is 2 + 28 = 30, and 0x03 0xEA is 1002, high byte
    // first.
    const std::string protocolErrorClose =
        std::string("\x88") + static_cast<char>(2 + reason.size()) + std::string("\x03\xEA", 2) + reason;
    // Without this a short answer would make the subtraction below wrap around.
    ASSERT_GE(peer.received.size(), protocolErrorClose.size());
    EXPECT_EQ(peer.received.substr(peer.received.size() - protocolErrorClose.size()), protocolErrorClose);
    EXPECT_TRUE(Contains(serverLog, "transport error: unmasked frame from a client"));
}

TEST_F(Loopback, ClientRefusesAnUpgradeAnswerWithTheWrongAcceptKey) {
    // A fake server that says yes without proving it read our key.
    tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    // Declared before the client, as are the strings used by the pending operations, so that they
    // outlive it.
    tcp::socket fake(io);
    std::string request;
    // This accept value belongs to the sample key of the standard, not to the one this client
    // sends.
    const std::string answer =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n";
    acceptor.async_accept(fake, [&](boost::system::error_code ec) {
        ASSERT_FALSE(ec);
        boost::asio::async_read_until(fake, boost::asio::dynamic_buffer(request), "\r\n\r\n",
                                      [&](boost::system::error_code, std::size_t) {
                                          boost::asio::async_write(fake, boost::asio::buffer(answer),
                                                                   [](boost::system::error_code, std::size_t) {});
                                      });
    });
    SocketIoClient client(io, "http://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()), Options());
    std::vector<std::string> errors;
    client.OnError([&](const std::string& error) { errors.push_back(error); });
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); }));
    EXPECT_NE(errors.front().find("not a WebSocket upgrade"), std::string::npos) << errors.front();
    // The client did send a key, so it is the answer that was at fault.
    EXPECT_NE(request.find("Sec-WebSocket-Key: "), std::string::npos);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(Loopback, AThrowingServerHandlerEndsThatHandlerOnlyAndTheNextAcknowledgementArrives) {
    server->On("boom", [](const SocketId&, const Args&, Ack) { throw std::runtime_error("the handler broke"); });
    // An int is no std::exception, so only a catch-all can stop it; the log then speaks of an
    // unknown type.
    server->OnAny([](const SocketId&, const std::string&, const Args&, Ack) { throw 42; });
    server->On("echo", [](const SocketId&, const Args& args, Ack ack) { ack(args); });
    SocketIoClient client(io, Url(), Options());
    std::vector<std::string> reasons;
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    // Three failures in a row: one with an acknowledgement wanted, one without, and one in the
    // catch-all. The echo comes last on the same connection, so its answer shows that the server
    // got past them all.
    client.EmitWithAck("boom", {"x"}, [](const Args&) {});
    client.Emit("boom");
    client.Emit("unknown-name");
    std::optional<Args> answer;
    client.EmitWithAck("echo", {"still here"}, [&](const Args& args) { answer = args; });

    ASSERT_TRUE(PollUntil(io, [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, Args{"still here"});
    // Again, to see that reading and writing go on after the failures.
    answer.reset();
    client.EmitWithAck("echo", {"and again"}, [&](const Args& args) { answer = args; });
    ASSERT_TRUE(PollUntil(io, [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, Args{"and again"});
    EXPECT_TRUE(client.IsConnected());
    // No disconnect was reported, so the second answer came over the first connection and not a
    // new one.
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(server->SocketCount(), 1u);
    EXPECT_TRUE(Contains(serverLog, "the handler of \"boom\" failed: the handler broke"));
    EXPECT_TRUE(Contains(serverLog, "the handler of \"unknown-name\" failed: an exception of unknown type"));
}

TEST_F(Loopback, AThrowingHandshakeHandlerRefusesThatHandshakeOnly) {
    // Takes the place of the fixture's handler, which would have refused this token with "bad
    // token".
    server->OnConnection([](const SocketId&, const nlohmann::json& auth) {
        if (auth.value("token", "") == "explode") {
            throw std::runtime_error("no database");
        }
        return Handshake::Accept();
    });
    SocketIoClient refused(io, Url(), Options("explode"));
    std::vector<std::string> errors;
    refused.OnError([&](const std::string& error) { errors.push_back(error); });
    // Connects to the same server while the other handshake fails, and must not be affected by it.
    SocketIoClient accepted(io, Url(), Options());
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty() && accepted.IsConnected(); }));
    // The client learns only that the server failed; what the exception said appears in the
    // server's log.
    EXPECT_EQ(errors, std::vector<std::string>{"server error"});
    EXPECT_TRUE(Contains(serverLog, "the handshake handler failed: no database"));
}

TEST_F(Loopback, ThrowingClientCallbacksEndThereAndTheConnectionGoesOn) {
    server->On("push-me", [&](const SocketId& id, const Args&, Ack ack) {
        // Emitted before the acknowledgement, so the client meets the throwing event handler
        // first, then the throwing acknowledgement callback, and the echo's answer after both.
        server->Emit(id, "pushed", {1});
        ack({"ok"});
    });
    server->On("echo", [](const SocketId&, const Args& args, Ack ack) { ack(args); });
    SocketIoClient client(io, Url(), Options());
    int connects = 0;
    // Throws as soon as the connection is up, before the queued events have been answered.
    client.OnConnect([&] {
        ++connects;
        throw std::runtime_error("connect callback broke");
    });
    int pushes = 0;
    client.On("pushed", [&](const Args&) {
        ++pushes;
        throw std::runtime_error("push handler broke");
    });
    int throwingAcks = 0;
    client.EmitWithAck("push-me", {}, [&](const Args&) {
        ++throwingAcks;
        throw std::runtime_error("ack callback broke");
    });
    std::optional<Args> answer;
    client.EmitWithAck("echo", {"after the failures"}, [&](const Args& args) { answer = args; });

    ASSERT_TRUE(PollUntil(io, [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, Args{"after the failures"});
    // Each callback ran exactly once: a failure must not lead to the call being repeated.
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(throwingAcks, 1);
    EXPECT_TRUE(client.IsConnected());
    // The server saw no disconnect either, so the session survived on both sides.
    EXPECT_TRUE(disconnects.empty());
    EXPECT_TRUE(Contains(clientLog, "a connection callback failed: connect callback broke"));
    EXPECT_TRUE(Contains(clientLog, "the handler of \"pushed\" failed: push handler broke"));
    EXPECT_TRUE(Contains(clientLog, "failed: ack callback broke"));
}

TEST_F(Loopback, DestroyingTheServersOwnerWithALiveSessionReportsNothingToTheDestroyedOwner) {
    // An owner as the game servers are: handlers that use its members. The
    // server is destroyed while nothing runs the io_context, which then runs
    // the closing work of the live session.
    struct Owner {
        Owner(boost::asio::io_context& io, bool& alive, int& calledAfterDestruction)
            : alive(alive), calledAfterDestruction(calledAfterDestruction), server(io) {
            server.OnDisconnect([this](const SocketId&, const std::string& reason) {
                if (!this->alive) {
                    ++this->calledAfterDestruction;  // reached through the stale pointer: the fault itself
                    return;
                }
                seen.push_back(reason);
            });
        }
        // Runs before the members are destroyed, so a report made from within the server's own
        // destructor is counted as well.
        ~Owner() { alive = false; }
        // Both references lead to locals of the test, which are still there after the owner is
        // gone.
        bool& alive;
        int& calledAfterDestruction;
        std::vector<std::string> seen;
        // Declared last and so destroyed first, while `seen` still exists.
        SocketIoServer server;
    };
    bool alive = true;
    int calledAfterDestruction = 0;
    auto owner = std::make_unique<Owner>(io, alive, calledAfterDestruction);
    const auto ownerPort = owner->server.Listen("127.0.0.1", 0).value();
    SocketIoClient client(io, "http://127.0.0.1:" + std::to_string(ownerPort), Options());
    std::vector<std::string> reasons;
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    ASSERT_TRUE(PollUntil(io, [&] { return client.IsConnected(); }));

    // Nothing runs `io` at this moment. What the server leaves to be done is carried out by the
    // polling below, after the owner is gone.
    owner.reset();
    ASSERT_TRUE(PollUntil(io, [&] { return !reasons.empty(); }));
    // The client must still be told properly, as after Stop(), and not just find the connection
    // broken.
    EXPECT_EQ(reasons, std::vector<std::string>{"io server disconnect"});
    EXPECT_EQ(calledAfterDestruction, 0);
}

TEST_F(Loopback, AnOpenPacketWithBadPingFiguresFailsTheAttemptCleanly) {
    // A string, a null, a negative number, a fraction and two numbers far too large. Each packet
    // is valid JSON, so it is the value that has to be refused.
    const std::vector<std::string> badOpens = {
        R"(0{"sid":"s","upgrades":[],"pingInterval":"soon","pingTimeout":20000,"maxPayload":1000000})",
        R"(0{"sid":"s","upgrades":[],"pingInterval":25000,"pingTimeout":null,"maxPayload":1000000})",
        R"(0{"sid":"s","upgrades":[],"pingInterval":-5,"pingTimeout":20000,"maxPayload":1000000})",
        R"(0{"sid":"s","upgrades":[],"pingInterval":2.5,"pingTimeout":20000,"maxPayload":1000000})",
        R"(0{"sid":"s","upgrades":[],"pingInterval":1e300,"pingTimeout":20000,"maxPayload":1000000})",
        R"(0{"sid":"s","upgrades":[],"pingInterval":25000,"pingTimeout":99999999999999,"maxPayload":1000000})",
    };
    for (const auto& open : badOpens) {
        // The CONNECT answer follows at once, so a client that went on after the bad packet would
        // find all it needs to connect.
        ScriptedWebSocketServer fake(io, {open, "40{\"sid\":\"x\"}"});
        SocketIoClient client(io, fake.Url(), Options());
        std::vector<std::string> errors;
        client.OnError([&](const std::string& error) { errors.push_back(error); });
        ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); })) << open;
        EXPECT_NE(errors.front().find("malformed open packet"), std::string::npos) << errors.front();
        EXPECT_EQ(client.State(), ClientState::Disconnected) << open;
        // The second frame and the closing must not add errors of their own.
        EXPECT_EQ(errors.size(), 1u) << open;
    }
}

TEST_F(Loopback, ADeeplyNestedArgumentIsDroppedAndTheConnectionAnswersOn) {
    // A server with the default frame limit, which a 150,000-deep argument fits.
    ServerOptions options;
    options.log = [this](std::string_view line) { serverLog.emplace_back(line); };
    SocketIoServer roomy(io, options);
    roomy.On("SIGNUP", [](const SocketId&, const Args& args, Ack ack) { ack(args); });  // echoes what it got
    const auto roomyPort = roomy.Listen("127.0.0.1", 0).value();
    // Valid JSON of 300,000 bytes. Anything that walks it by recursion would go 150,000 calls deep
    // and could exhaust the stack.
    const std::string deep = std::string(150000, '[') + std::string(150000, ']');
    std::string bytes = UpgradeRequest("Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n");
    // "40" connects the namespace; "42" starts an event, followed by its acknowledgement id, here
    // 1 and then 2. Answers begin with "43" and the same id, so "432[" is expected and "431[" must
    // not appear.
    for (const std::string& packet :
         {std::string("40"), "421[\"SIGNUP\"," + deep + "]", std::string("422[\"SIGNUP\",\"fine\"]")}) {
        // A client's frames have to be masked. The value of the key does not matter, as it travels
        // in the frame.
        detail::ws::AppendFrame(bytes, detail::ws::Opcode::Text, packet, 0x12345678u);
    }
    RawClient peer(io, roomyPort, bytes);
    // A closed connection ends the wait too, so that a failure shows at once and not at the time
    // limit.
    ASSERT_TRUE(PollUntil(io, [&] { return peer.received.find("432[\"fine\"]") != std::string::npos || peer.closed; }))
        << peer.received;
    EXPECT_NE(peer.received.find("432[\"fine\"]"), std::string::npos) << peer.received;
    EXPECT_EQ(peer.received.find("431["), std::string::npos);
    // The bad packet costs only itself; a server that dropped the peer for it would fail here.
    EXPECT_FALSE(peer.closed);
    EXPECT_TRUE(Contains(serverLog, "dropped a malformed packet: JSON payload nested deeper than"));
}

TEST_F(Loopback, PastTheConnectionLimitANewcomerIsRefusedUntilASeatFrees) {
    ServerOptions options;
    options.log = [this](std::string_view line) { serverLog.emplace_back(line); };
    options.maxConnections = 2;
    SocketIoServer limited(io, options);
    const std::string url = "http://127.0.0.1:" + std::to_string(limited.Listen("127.0.0.1", 0).value());
    // Held by pointer so that it can be destroyed in the middle of the test to free its seat.
    auto first = std::make_unique<SocketIoClient>(io, url, Options());
    SocketIoClient second(io, url, Options());
    // Both seats must be taken before the third client tries, or it might get one of them.
    ASSERT_TRUE(PollUntil(io, [&] { return first->IsConnected() && second.IsConnected(); }));

    SocketIoClient third(io, url, Options());
    std::vector<std::string> errors;
    third.OnError([&](const std::string& error) { errors.push_back(error); });
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); }));
    EXPECT_FALSE(third.IsConnected());
    // The refused newcomer must neither be counted nor push out a session that is already there.
    EXPECT_EQ(limited.SocketCount(), 2u);
    EXPECT_TRUE(Contains(serverLog, ": the limit of 2 connections is reached"));

    first.reset();
    // The server has to notice the departure first. The fourth client does not retry, so coming
    // too early would leave it refused for good.
    ASSERT_TRUE(PollUntil(io, [&] { return limited.SocketCount() == 1; }));
    SocketIoClient fourth(io, url, Options());
    ASSERT_TRUE(PollUntil(io, [&] { return fourth.IsConnected(); }));
}

// The listening socket bound to `port` in this process.
int ListeningDescriptor(std::uint16_t port) {
    // On Linux this directory has one entry for each open descriptor of the process, named by its
    // number.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int listening = 0;
        socklen_t flagLength = sizeof listening;
        // Entries that are no sockets fail getsockname and are passed over. The port alone does
        // not decide, because accepted connections share the listener's local port; SO_ACCEPTCONN
        // is 1 only for the listener.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET &&
            ntohs(address.sin_port) == port &&
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) == 0 && listening == 1) {
            // Still owned by the server, so the caller must not close it.
            return fd;
        }
    }
    return -1;
}

TEST_F(Loopback, AFailingAcceptBacksOffInsteadOfSpinning) {
    // A listening socket shut down for reading stays ready and every accept on
    // it fails at once, as accepts do when the process is out of descriptors
    // (which the sanitizers of this build cannot run without).
    const int listener = ListeningDescriptor(port);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::shutdown(listener, SHUT_RD), 0);

    // Runs whatever is ready, many times over, without ever waiting: a loop
    // that retried at once would fail, and log, on every round.
    std::size_t handlers = 0;
    for (int round = 0; round < 200; ++round) {
        io.restart();
        // Runs what is ready without waiting and returns how many handlers that was.
        handlers += io.poll();
    }
    std::size_t failureLines = 0;
    for (const auto& line : serverLog) {
        // The comparison adds 1 for a line that contains the text and 0 for any other.
        failureLines += line.find("accept failed: ") != std::string::npos;
    }
    EXPECT_EQ(failureLines, 1u);
    // Leaves room for a few retries, since the waits of 10 ms, 20 ms and so on may run out during
    // the rounds on a slow machine, but not for one in each of the 200 rounds.
    EXPECT_LT(handlers, 20u);
    EXPECT_TRUE(Contains(serverLog, "; trying again in 10 ms"));
}

TEST_F(Loopback, DestroyingTheClientInsideItsCallbackIsSafe) {
    auto client = std::make_unique<SocketIoClient>(io, Url(), Options());
    // The client is destroyed while it is still making this call, so once the callback returns it
    // must not touch its own members.
    client->OnConnect([&] { client.reset(); });
    ASSERT_TRUE(PollUntil(io, [&] { return client == nullptr; }));
    // The connection has to end along with the client, which the server sees as its last socket
    // going away.
    ASSERT_TRUE(PollUntil(io, [&] { return server->SocketCount() == 0; }));
}

}  // namespace
}  // namespace net
