// Each side of ours against the reference JavaScript implementation
// (socket.io and socket.io-client 4.8, run by Node as child processes).

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

#include "../Poll.h"
#include "NodePeer.h"
#include "TestCertificates.h"
#include "net/HttpGet.h"
#include "net/SocketIoClient.h"
#include "net/SocketIoServer.h"

namespace net {
namespace {

using namespace std::chrono_literals;
using test::NodePeer;
using test::PollUntil;
using test::TestCertificates;
using Clock = std::chrono::steady_clock;

// --- our client, the reference server ---------------------------------------

class OurClientAgainstReferenceServer : public ::testing::Test {
protected:
    // Starts the reference server; returns its base URL.
    std::string StartServer(nlohmann::json config = nlohmann::json::object(), const std::string& scheme = "http",
                            const std::string& host = "127.0.0.1") {
        // The configuration travels as one JSON argument. A second call within a test replaces the
        // earlier peer, so each call gets a server of its own.
        server.emplace(io, "reference-server.js", std::vector<std::string>{config.dump()});
        // The port is known only from the peer's "listening" event, so the URL cannot be built
        // before it has arrived.
        const int port = server->WaitFor(io, "listening")["port"];
        return scheme + "://" + host + ":" + std::to_string(port);
    }

    // Reconnection is off by default here, so that one failure is final and a test sees a single
    // error; tests about reconnecting switch it back on. The token is captured by value because
    // the auth callback outlives this call.
    ClientOptions Options(std::string token = "good") {
        ClientOptions options;
        options.reconnection = false;
        options.auth = [token] { return nlohmann::json{{"token", token}}; };
        // A string_view need not end in a zero byte, so its length is passed along with the
        // pointer.
        options.log = [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); };
        return options;
    }

    // Emits "echo" with an acknowledgement and waits for it: every emit made
    // before it has then reached the server.
    Args Echo(SocketIoClient& client, Args args) {
        std::optional<Args> answer;
        client.EmitWithAck("echo", std::move(args), [&](const Args& a) { answer = a; });
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one. On a timeout the caller gets empty Args, which then fail its
        // own comparison.
        EXPECT_TRUE(PollUntil(io, [&] { return answer.has_value(); }));
        return answer.value_or(Args{});
    }

    // Declared before the peer that uses it, and so destroyed after it. Clients local to a test
    // are gone before either.
    boost::asio::io_context io;
    std::optional<NodePeer> server;
};

TEST_F(OurClientAgainstReferenceServer, AuthReachesTheServerAndEventsWithAcksFlowBothWays) {
    SocketIoClient client(io, StartServer(), Options());
    // Handlers are set before PollUntil first runs io, so no event can arrive ahead of them.
    client.OnWithAck("question", [](const Args& args, Ack ack) { ack({args.at(0).get<int>() * 2}); });
    std::optional<Args> answered;
    client.On("answered", [&](const Args& args) { answered = args; });
    ASSERT_TRUE(PollUntil(io, [&] { return client.IsConnected(); }));
    EXPECT_EQ(server->Find("auth")->at("auth"), (nlohmann::json{{"token", "good"}}));

    // The first argument is a string that happens to hold JSON. It must come back as that same
    // string and not as a parsed object.
    EXPECT_EQ(Echo(client, {"{\"EVENT\":\"SIGNUP\"}", 7}), (Args{"{\"EVENT\":\"SIGNUP\"}", 7}));
    // 21 comes back as 42 after the "question" handler has doubled it, so "answered" shows that
    // our acknowledgement reached the server.
    client.Emit("ask", {21});
    ASSERT_TRUE(PollUntil(io, [&] { return answered.has_value(); }));
    EXPECT_EQ(*answered, Args{42});
}

TEST_F(OurClientAgainstReferenceServer, RefusedAuthIsReportedWithTheServersMessage) {
    SocketIoClient client(io, StartServer(), Options("bad"));
    std::vector<std::string> errors;
    client.OnError([&](const std::string& message) { errors.push_back(message); });
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"bad token"});
    EXPECT_EQ(client.State(), ClientState::Disconnected);
}

TEST_F(OurClientAgainstReferenceServer, VolatileEmitsAreDroppedWhileDisconnected) {
    ClientOptions options = Options();
    // Keeps the client disconnected until Connect, so that both emits below are certain to be made
    // without a connection.
    options.autoConnect = false;
    SocketIoClient client(io, StartServer(), options);
    bool lostAcked = false;
    // Dropped for good, along with its callback, whereas the plain emit after it is held and sent
    // once connected.
    client.EmitVolatileWithAck("req", {"lost"}, [&](const Args&) { lostAcked = true; });
    client.Emit("req", {"queued"});
    client.Connect();
    ASSERT_TRUE(PollUntil(io, [&] { return client.IsConnected(); }));
    client.EmitVolatile("req", {"live"});
    // Acts as a barrier: once the echo is answered, the server has handled the emits before it.
    // Its log lines come by another route, hence the poll for the count.
    Echo(client, {});
    ASSERT_TRUE(PollUntil(io, [&] { return server->Count("req") == 2; }));
    std::vector<nlohmann::json> received;
    for (const auto& line : server->Lines()) {
        // The default covers lines that carry no "event" key.
        if (line.value("event", "") == "req") {
            received.push_back(line["args"]);
        }
    }
    // Comparing the whole list also checks the order: the queued emit goes out before the live
    // one.
    EXPECT_EQ(received, (std::vector<nlohmann::json>{{"queued"}, {"live"}}));
    EXPECT_FALSE(lostAcked);
}

TEST_F(OurClientAgainstReferenceServer, ReconnectsAfterALostConnectionWhenReconnectionIsOn) {
    ClientOptions options = Options();
    options.reconnection = true;
    options.reconnectionDelay = 300ms;
    // Without random spread the first delay is exactly 300 ms, which makes the lower bound below a
    // fair check.
    options.randomizationFactor = 0;
    SocketIoClient client(io, StartServer(), options);
    int connects = 0;
    std::vector<std::string> reasons;
    Clock::time_point lostAt, backAt;
    client.OnConnect([&] { ++connects, backAt = Clock::now(); });
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason), lostAt = Clock::now(); });
    ASSERT_TRUE(PollUntil(io, [&] { return connects == 1; }));
    // Saved before the drop, because the new connection must come with a different id.
    const std::string firstId = client.Id();
    client.Emit("drop");
    ASSERT_TRUE(PollUntil(io, [&] { return connects == 2; }));
    EXPECT_EQ(reasons, std::vector<std::string>{"transport close"});
    EXPECT_GE(backAt - lostAt, 300ms);  // waited the first backoff step
    EXPECT_NE(client.Id(), firstId);
    // Polled and not read at once: the client can know of its second connection before the
    // server's line about it has been read.
    EXPECT_TRUE(PollUntil(io, [&] { return server->Count("connection") == 2; }));
    EXPECT_EQ(Echo(client, {"again"}), Args{"again"});
}

TEST_F(OurClientAgainstReferenceServer, StaysDisconnectedAfterALostConnectionWhenReconnectionIsOff) {
    SocketIoClient client(io, StartServer(), Options());
    int connects = 0;
    std::vector<std::string> reasons;
    client.OnConnect([&] { ++connects; });
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    ASSERT_TRUE(PollUntil(io, [&] { return connects == 1; }));
    client.Emit("drop");
    ASSERT_TRUE(PollUntil(io, [&] { return !reasons.empty(); }));
    EXPECT_EQ(client.State(), ClientState::Disconnected);
    // Give a reconnection every chance to show up (the delay would be 1 s).
    EXPECT_FALSE(PollUntil(
        io, [&] { return connects > 1; }, 1500ms));
    EXPECT_EQ(reasons, std::vector<std::string>{"transport close"});
    EXPECT_EQ(server->Count("connection"), 1u);
}

TEST_F(OurClientAgainstReferenceServer, TlsWithTheTestCaConnectsAndVerifiesTheHost) {
    const auto& certificates = TestCertificates::Get();
    const std::string url = StartServer({{"key", certificates.privateKeyFile}, {"cert", certificates.certificateFile}},
                                        "https", "localhost");
    ClientOptions options = Options();
    options.caFile = certificates.caFile;
    SocketIoClient client(io, url, options);
    ASSERT_TRUE(PollUntil(io, [&] { return client.IsConnected(); }));
    EXPECT_EQ(Echo(client, {"over tls"}), Args{"over tls"});
}

TEST_F(OurClientAgainstReferenceServer, UntrustedOrMisnamedCertificatesAreRefusedClearly) {
    const auto& certificates = TestCertificates::Get();
    struct Case {
        std::string certificate, key, caFile, error;
    };
    // Each row breaks one condition of the passing TLS test. The first serves the good certificate
    // but does not give the client the test CA; the second gives the CA and serves a certificate
    // for another name.
    const std::vector<Case> cases = {
        {certificates.certificateFile, certificates.privateKeyFile, "", "untrusted certificate from localhost:"},
        {certificates.misnamedCertificateFile, certificates.misnamedPrivateKeyFile, certificates.caFile,
         "hostname mismatch"},
    };
    for (const auto& c : cases) {
        // Replaces the server of the previous row, whose client was destroyed at the end of its
        // pass.
        const std::string url = StartServer({{"key", c.key}, {"cert", c.certificate}}, "https", "localhost");
        ClientOptions options = Options();
        options.caFile = c.caFile;
        SocketIoClient client(io, url, options);
        std::vector<std::string> errors;
        client.OnError([&](const std::string& message) { errors.push_back(message); });
        ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); })) << c.error;
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        EXPECT_FALSE(client.IsConnected());
    }
}

// --- our client alone: timing of attempts --------------------------------------

TEST(OurClientAttempts, ConnectTimeoutAgainstASilentPort) {
    boost::asio::io_context io;
    // Listening but never accepting: the TCP handshake completes, nothing else.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    ClientOptions options;
    options.reconnection = false;
    options.timeout = 300ms;
    SocketIoClient client(io, "http://127.0.0.1:" + std::to_string(silent.local_endpoint().port()), options);
    std::vector<std::string> errors;
    client.OnError([&](const std::string& message) { errors.push_back(message); });
    const auto start = Clock::now();
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty(); }));
    // Only a lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_EQ(errors, std::vector<std::string>{"connect timeout after 300 ms"});
    EXPECT_EQ(client.State(), ClientState::Disconnected);
}

TEST(OurClientAttempts, FailedAttemptsBackOffExponentiallyThenGiveUp) {
    boost::asio::io_context io;
    std::uint16_t port;
    {
        // Borrows a free port from the system just to learn its number.
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }  // closed again: connecting is refused at once
    ClientOptions options;
    options.reconnectionAttempts = 3;
    options.reconnectionDelay = 100ms;
    // Far above the longest delay reached here, so the cap does not flatten the doubling.
    options.reconnectionDelayMax = 10s;
    options.randomizationFactor = 0;
    SocketIoClient client(io, "http://127.0.0.1:" + std::to_string(port), options);
    std::vector<std::string> errors;
    std::vector<Clock::time_point> at;
    client.OnError([&](const std::string& message) { errors.push_back(message), at.push_back(Clock::now()); });
    // "reconnect failed" is the last error of the series, so waiting for it collects all the
    // earlier ones. The empty check must come first, as back() needs an element.
    ASSERT_TRUE(PollUntil(io, [&] { return !errors.empty() && errors.back() == "reconnect failed"; }));
    ASSERT_EQ(errors.size(), 5u);  // the first attempt, three more, and giving up
    // The delay doubles from 100 ms: 100, 200, then 400 before the third retry. The bounds are
    // lower ones, as the attempts themselves take time too.
    EXPECT_GE(at[1] - at[0], 100ms);
    EXPECT_GE(at[2] - at[1], 200ms);
    EXPECT_GE(at[3] - at[2], 400ms);
    EXPECT_EQ(client.State(), ClientState::Disconnected);
}

// --- our server, the reference client ---------------------------------------

class ReferenceClientAgainstOurServer : public ::testing::Test {
protected:
    void SetUp() override {
        ServerOptions options;
        // Short ping times let the silent client be dropped within about 400 ms; clients that
        // answer are not affected.
        options.pingInterval = 200ms;
        options.pingTimeout = 200ms;
        options.log = [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); };
        server.emplace(io, options);
        server->OnConnection([this](const SocketId& id, const nlohmann::json& auth) {
            // Recorded before the decision, so refused handshakes leave their auth here as well.
            auths.push_back(auth);
            // The type is checked first because value() throws on JSON that is not an object.
            if (auth.is_object() && auth.value("token", "") == "good") {
                // Joining before the handshake is accepted puts each accepted client in "lobby"
                // before its first event is handled.
                server->Join(id, "lobby");
                return Handshake::Accept();
            }
            return Handshake::Reject("bad token");
        });
        server->OnDisconnect([this](const SocketId&, const std::string& reason) { reasons.push_back(reason); });
        server->On("echo", [](const SocketId&, const Args& args, Ack ack) { ack(args); });
        server->On("push-me", [this](const SocketId& id, const Args& args, Ack) {
            server->Emit(id, "pushed", {"direct", args.at(0)});
        });
        server->On("sit", [this](const SocketId& id, const Args& args, Ack ack) {
            server->Join(id, args.at(0).get<std::string>());
            ack();
        });
        server->On("announce", [this](const SocketId&, const Args& args, Ack) {
            const std::string room = args.at(0).get<std::string>();
            server->EmitToRoom(room, "table", {"to " + room});
        });
        // Echoes the event name and its arguments, so a test can see exactly what reached the
        // catch-all.
        server->OnAny([](const SocketId&, const std::string& event, const Args& args, Ack ack) {
            ack({"unknown", event, args});
        });
        // Listening comes last, when all handlers are in place. value() throws if the port could
        // not be opened, which fails the test at once.
        url = "http://127.0.0.1:" + std::to_string(server->Listen("127.0.0.1", 0).value());
    }

    NodePeer& Run(const std::string& scenario) {
        // The peer gets our URL and the name of the scenario to play. The returned reference holds
        // until the next Run, which replaces the peer.
        client.emplace(io, "reference-client.js", std::vector<std::string>{url, scenario});
        // The server works on the same io, so waiting for the peer is also what lets the server
        // answer it.
        client->WaitFor(io, "done");
        return *client;
    }

    boost::asio::io_context io;
    std::optional<SocketIoServer> server;
    std::optional<NodePeer> client;
    std::string url;
    std::vector<nlohmann::json> auths;
    std::vector<std::string> reasons;
};

TEST_F(ReferenceClientAgainstOurServer, AcceptedAuthThenEventsAndAcknowledgements) {
    NodePeer& peer = Run("conversation");
    ASSERT_EQ(auths.size(), 1u);
    EXPECT_EQ(auths[0], (nlohmann::json{{"token", "good"}}));
    EXPECT_EQ(peer.Find("ack")->at("answer"), nlohmann::json::parse(R"(["hi",{"n":1}])"));
    // "direct" was put in front by the "push-me" handler; "please" is the argument the client
    // sent.
    EXPECT_EQ(peer.Find("pushed")->at("args"), nlohmann::json::parse(R"(["direct","please"])"));
}

TEST_F(ReferenceClientAgainstOurServer, EventsWithoutTheirOwnHandlerAreAnsweredByTheCatchAll) {
    NodePeer& peer = Run("unknown");
    // The arguments stay together as one nested array, [5], after the marker and the event name.
    EXPECT_EQ(peer.Find("ack")->at("answer"), nlohmann::json::parse(R"(["unknown","no-such-event",[5]])"));
}

TEST_F(ReferenceClientAgainstOurServer, RefusedAuthArrivesAsConnectErrorWithOurMessage) {
    NodePeer& peer = Run("refused");
    EXPECT_EQ(peer.Find("connect_error")->at("message"), "bad token");
    // A refused client must not remain in the server's count of sockets.
    EXPECT_EQ(server->SocketCount(), 0u);
}

TEST_F(ReferenceClientAgainstOurServer, RoomsReachOnlyTheirMembers) {
    NodePeer& peer = Run("rooms");
    const auto& got = peer.Find("rooms")->at("got");
    // Each client sees its own table's message and the one to "lobby", which the connection
    // handler made both join. The other table's message must be missing.
    EXPECT_EQ(got["a"], nlohmann::json::parse(R"(["to t1","to lobby"])"));
    EXPECT_EQ(got["b"], nlohmann::json::parse(R"(["to t2","to lobby"])"));
}

TEST_F(ReferenceClientAgainstOurServer, SilentClientIsDroppedAfterThePingTimeout) {
    Run("silent");
    // The scenario can be done before the ping timeout has run out, so the disconnect is waited
    // for.
    ASSERT_TRUE(PollUntil(io, [&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<std::string>{"ping timeout"});
    EXPECT_EQ(server->SocketCount(), 0u);
}

// --- our server over TLS -------------------------------------------------------

TEST(OurServerOverTls, ServesWssAndHttpsWithItsCertificate) {
    const auto& certificates = TestCertificates::Get();
    boost::asio::io_context io;
    ServerOptions serverOptions;
    serverOptions.certificateFile = certificates.certificateFile;
    serverOptions.privateKeyFile = certificates.privateKeyFile;
    SocketIoServer server(io, serverOptions);
    server.On("echo", [](const SocketId&, const Args& args, Ack ack) { ack(args); });
    const std::string base = "https://localhost:" + std::to_string(server.Listen("127.0.0.1", 0).value());

    ClientOptions options;
    options.reconnection = false;
    options.caFile = certificates.caFile;
    SocketIoClient client(io, base, options);
    std::optional<Args> answer;
    // Emitted without waiting for the connection: the event is held until the client is connected,
    // so its answer also proves that the TLS handshake worked.
    client.EmitWithAck("echo", {"secure"}, [&](const Args& args) { answer = args; });
    ASSERT_TRUE(PollUntil(io, [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, Args{"secure"});

    // Two layers: the optional tells whether the callback has run, and the HttpResult inside it
    // holds either a response or an error.
    std::optional<HttpResult> response;
    HttpGetOptions getOptions;
    getOptions.caFile = certificates.caFile;
    HttpGet(io, base + "/elsewhere", getOptions, [&](HttpResult r) { response = std::move(r); });
    ASSERT_TRUE(PollUntil(io, [&] { return response.has_value(); }));
    ASSERT_TRUE(response->has_value()) << response->error().Message();
    // A 404 is still a received response and not an error of the request; only Ok() tells it from
    // a success.
    EXPECT_EQ((*response)->status, 404);
    EXPECT_EQ((*response)->body, "Not Found");
    EXPECT_FALSE((*response)->Ok());

    // Without this the next PollUntil would see the old response and return at once.
    response.reset();
    // The same request without the CA must fail, so trust given to the request before does not
    // carry over.
    HttpGet(io, base + "/elsewhere", {}, [&](HttpResult r) { response = std::move(r); });
    ASSERT_TRUE(PollUntil(io, [&] { return response.has_value(); }));
    ASSERT_FALSE(response->has_value());
    EXPECT_NE(response->error().Message().find("untrusted certificate"), std::string::npos)
        << response->error().Message();
}

}  // namespace
}  // namespace net
