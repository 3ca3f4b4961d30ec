#include "WebSocketChannel.h"

#include <algorithm>
#include <random>
#include <type_traits>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "TlsContext.h"
#include "UserCode.h"
#include "WebSocketFrames.h"

namespace net::detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

using PlainStream = tcp::socket;
using TlsStream = ssl::stream<tcp::socket>;

// Upgrade requests and answers are small; anything bigger is not a browser or a client of ours.
constexpr std::size_t kMaxUpgradeBytes = 16 * 1024;
// How long the client's upgrade and a close handshake may take once started.
constexpr auto kHandshakeTimeout = std::chrono::seconds(5);
// Room asked of the socket per read: a burst of small packets fits at once.
constexpr std::size_t kReadChunk = 64 * 1024;
// A peer that stops reading is dropped once this much waits to be written
// (at least a few of the largest messages, so that a big one still goes).
constexpr std::size_t kMinSendBacklog = 16 * 1024 * 1024;

const std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

std::string Base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

// The Sec-WebSocket-Accept answer to a Sec-WebSocket-Key.
std::string AcceptKey(std::string_view key) {
    std::string joined(key);
    joined.append(kAcceptGuid);
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
    return Base64(digest, sizeof digest);
}

std::string NewClientKey() {
    unsigned char nonce[16];
    if (RAND_bytes(nonce, sizeof nonce) != 1) {
        std::random_device device;
        for (auto& byte : nonce) {
            byte = static_cast<unsigned char>(device());
        }
    }
    return Base64(nonce, sizeof nonce);
}

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

// A fresh parser for an upgrade request or answer, no bigger than one needs.
template <class Parser>
void LimitedParser(std::optional<Parser>& parser) {
    parser.emplace();
    parser->header_limit(kMaxUpgradeBytes);
    parser->body_limit(kMaxUpgradeBytes);
}

template <class Stream>
class Channel final : public WebSocketChannel, public std::enable_shared_from_this<Channel<Stream>> {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    Channel(tcp::socket socket, std::shared_ptr<ssl::context> tls, std::size_t maxMessage, bool client)
        : tls_(std::move(tls)),
          stream_(MakeStream(std::move(socket))),
          deadline_(stream_.get_executor()),
          client_(client),
          maxMessage_(maxMessage),
          reader_(/*peerMasks=*/!client, maxMessage) {}

    void Connect(const Url& url, const std::string& target, Done done) override {
        host_ = url.host;
        hostHeader_ = url.HostHeader();
        target_ = target;
        done_ = std::move(done);
        resolver_.emplace(stream_.get_executor());
        resolver_->async_resolve(
            url.host, url.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->OnResolved(ec, results);
            });
    }

    void Accept(UpgradeCheck check, std::chrono::milliseconds timeout, Done done) override {
        check_ = std::move(check);
        done_ = std::move(done);
        ArmDeadline(timeout, "no upgrade within " + std::to_string(timeout.count()) + " ms");
        if constexpr (kTls) {
            stream_.async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec) {
                    return self->Fail("TLS handshake failed: " + ec.message());
                }
                self->ReadUpgradeRequest();
            });
        } else {
            ReadUpgradeRequest();
        }
    }

    void Start(FrameHandler onFrame, ClosedHandler onClosed) override {
        onFrame_ = std::move(onFrame);
        onClosed_ = std::move(onClosed);
        // Bytes that came with the upgrade are read first, after the caller has
        // finished starting up.
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] { self->TakeMessages(); });
    }

    void Send(std::string frame) override {
        if (ended_ || closeSent_) {
            return;
        }
        Queue(ws::Opcode::Text, frame);
    }

    void Close() override {
        if (ended_ || closeSent_) {
            return;
        }
        closeSent_ = true;
        Queue(ws::Opcode::Close, ws::ClosePayload(ws::kCloseNormal));
        ArmDeadline(kHandshakeTimeout, "no answer to our close frame");
    }

    void Abort() override {
        ended_ = true;
        DropHandlers();
        Teardown();
    }

    std::string Peer() const override {
        beast::error_code ec;
        const auto endpoint = Socket().remote_endpoint(ec);
        if (ec) {
            return "unknown peer";
        }
        return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    }

private:
    Stream MakeStream(tcp::socket socket) {
        if constexpr (kTls) {
            return Stream(std::move(socket), *tls_);
        } else {
            return socket;
        }
    }

    tcp::socket& Socket() {
        if constexpr (kTls) {
            return stream_.next_layer();
        } else {
            return stream_;
        }
    }
    const tcp::socket& Socket() const { return const_cast<Channel*>(this)->Socket(); }

    // --- connecting and upgrading -------------------------------------------

    void OnResolved(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (ec) {
            return Fail("cannot resolve " + host_ + ": " + ec.message());
        }
        asio::async_connect(
            Socket(), results,
            [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) { self->OnConnected(ec); });
    }

    void OnConnected(beast::error_code ec) {
        if (ec) {
            return Fail("cannot connect to " + hostHeader_ + ": " + ec.message());
        }
        Socket().set_option(tcp::no_delay(true), ec);
        if constexpr (kTls) {
            ExpectPeerName(stream_.native_handle(), host_);
            stream_.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec) {
                    return self->Fail(DescribeTlsFailure(self->stream_.native_handle(), ec, self->hostHeader_));
                }
                self->Upgrade();
            });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        key_ = NewClientKey();
        auto request = std::make_shared<http::request<http::empty_body>>(http::verb::get, target_, 11);
        request->set(http::field::host, hostHeader_);
        request->set(http::field::upgrade, "websocket");
        request->set(http::field::connection, "Upgrade");
        request->set(http::field::sec_websocket_key, key_);
        request->set(http::field::sec_websocket_version, "13");
        ArmDeadline(kHandshakeTimeout, "WebSocket upgrade at " + hostHeader_ + target_ + " timed out");
        http::async_write(stream_, *request,
                          [self = this->shared_from_this(), request](beast::error_code ec, std::size_t) {
                              if (ec) {
                                  return self->Fail(self->UpgradeFailure(ec.message()));
                              }
                              self->ReadUpgradeResponse();
                          });
    }

    void ReadUpgradeResponse() {
        LimitedParser(responseParser_);
        http::async_read(
            stream_, readBuffer_, *responseParser_,
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnUpgradeResponse(ec); });
    }

    void OnUpgradeResponse(beast::error_code ec) {
        if (ec) {
            return Fail(UpgradeFailure(ec.message()));
        }
        const auto& response = responseParser_->get();
        if (response.result() != http::status::switching_protocols) {
            return Fail(UpgradeFailure("HTTP " + std::to_string(response.result_int())));
        }
        if (!beast::iequals(response[http::field::upgrade], "websocket") ||
            View(response[http::field::sec_websocket_accept]) != AcceptKey(key_)) {
            return Fail(UpgradeFailure("the answer is not a WebSocket upgrade"));
        }
        responseParser_.reset();
        Succeed();
    }

    std::string UpgradeFailure(const std::string& why) const {
        return "WebSocket upgrade at " + hostHeader_ + target_ + " failed: " + why;
    }

    void ReadUpgradeRequest() {
        LimitedParser(requestParser_);
        http::async_read(
            stream_, readBuffer_, *requestParser_,
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnUpgradeRequest(ec); });
    }

    void OnUpgradeRequest(beast::error_code ec) {
        if (ec) {
            // A request too big or not HTTP at all is told why before the
            // connection closes; a peer that went away or said nothing is not.
            if (auto refusal = RefusalOfUnreadableRequest(ec)) {
                return Refuse(std::move(*refusal), "the upgrade request was refused (" + ec.message() + ")");
            }
            return Fail("no upgrade request: " + ec.message());
        }
        Request request = requestParser_->release();
        requestParser_.reset();
        UpgradeCheck check = std::move(check_);
        check_ = nullptr;
        std::optional<Response> refusal = check(request);
        if (!refusal) {
            refusal = CheckHandshakeFields(request);
        }
        if (refusal) {
            return Refuse(std::move(*refusal));
        }
        auto response =
            std::make_shared<http::response<http::empty_body>>(http::status::switching_protocols, request.version());
        response->set(http::field::upgrade, "websocket");
        response->set(http::field::connection, "Upgrade");
        response->set(http::field::sec_websocket_accept, AcceptKey(View(request[http::field::sec_websocket_key])));
        http::async_write(stream_, *response,
                          [self = this->shared_from_this(), response](beast::error_code ec, std::size_t) {
                              if (ec) {
                                  return self->Fail("WebSocket accept failed: " + ec.message());
                              }
                              self->Succeed();
                          });
    }

    // What the WebSocket handshake itself needs of a request the owner accepted.
    static std::optional<Response> CheckHandshakeFields(const Request& request) {
        if (request[http::field::sec_websocket_version] != "13") {
            Response response{http::status::upgrade_required, request.version()};
            response.set(http::field::sec_websocket_version, "13");
            return response;
        }
        if (request[http::field::sec_websocket_key].empty()) {
            Response response{http::status::bad_request, request.version()};
            response.set(http::field::content_type, "text/plain");
            response.body() = "Missing Sec-WebSocket-Key";
            return response;
        }
        return std::nullopt;
    }

    // The answer to an upgrade request that could not be read, if it deserves one.
    static std::optional<Response> RefusalOfUnreadableRequest(beast::error_code ec) {
        // Not an HTTP parse failure (end of stream, reset, the deadline), or
        // the peer left in the middle: nobody to answer.
        if (ec.category() != http::make_error_code(http::error::header_limit).category() ||
            ec == http::error::partial_message) {
            return std::nullopt;
        }
        const bool tooBig =
            ec == http::error::header_limit || ec == http::error::body_limit || ec == http::error::buffer_overflow;
        Response response{tooBig ? http::status::request_header_fields_too_large : http::status::bad_request, 11};
        response.set(http::field::content_type, "text/plain");
        response.body() = tooBig ? "Request Header Fields Too Large" : "Bad Request";
        return response;
    }

    void Refuse(Response refusal, std::string why = {}) {
        auto response = std::make_shared<Response>(std::move(refusal));
        response->keep_alive(false);
        response->prepare_payload();
        http::async_write(stream_, *response,
                          [self = this->shared_from_this(), response, why](beast::error_code, std::size_t) {
                              beast::error_code ignored;
                              self->Socket().shutdown(tcp::socket::shutdown_both, ignored);
                              self->Fail("upgrade refused with HTTP " + std::to_string(response->result_int()) +
                                         (why.empty() ? "" : ": " + why));
                          });
    }

    void Succeed() {
        if (ended_) {
            return;
        }
        deadline_.cancel();
        Done done = std::move(done_);
        done_ = nullptr;
        if (done) {
            done({});
        }
    }

    void Fail(const std::string& error) {
        if (ended_) {
            return;
        }
        Done done = std::move(done_);
        Abort();
        if (done) {
            done(error.empty() ? "connection failed" : error);
        }
    }

    // --- reading ------------------------------------------------------------

    void Read() {
        stream_.async_read_some(
            readBuffer_.prepare(kReadChunk),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t n) { self->OnRead(ec, n); });
    }

    void OnRead(beast::error_code ec, std::size_t bytes) {
        if (ended_) {
            return;
        }
        if (ec) {
            const bool orderly =
                ec == asio::error::eof || ec == asio::error::connection_reset || ec == ssl::error::stream_truncated;
            return End(orderly, ec.message(), /*linger=*/false);
        }
        readBuffer_.commit(bytes);
        TakeMessages();
    }

    // Hands over every complete message received so far, then writes what the
    // handlers queued in one go and reads again.
    void TakeMessages() {
        inBatch_ = true;
        bool readMore = true;
        while (!ended_ && readMore) {
            const auto data = readBuffer_.data();
            const ws::Received received = reader_.Next(static_cast<char*>(data.data()), data.size());
            readMore = Handle(received);
            readBuffer_.consume(received.consumed);
            if (received.kind == ws::Received::Kind::NeedMore && received.consumed == 0) {
                break;
            }
        }
        inBatch_ = false;
        if (ended_) {
            return;
        }
        Flush();
        if (readMore) {
            Read();
        }
    }

    // Acts on one thing read; false once nothing more is to be read.
    bool Handle(const ws::Received& received) {
        using Kind = ws::Received::Kind;
        switch (received.kind) {
            case Kind::NeedMore:
            case Kind::Pong:
                return true;
            case Kind::Message:
                return Deliver(received.payload, received.binary);
            case Kind::Ping:
                if (!closeSent_) {
                    Queue(ws::Opcode::Pong, received.payload);
                }
                return true;
            case Kind::Close:
                if (!closeSent_) {
                    // Our answer goes out before the connection is dropped.
                    closeSent_ = true;
                    Queue(ws::Opcode::Close,
                          received.payload.substr(0, std::min<std::size_t>(received.payload.size(), 2)));
                    Flush();
                }
                End(true, "closed by the peer", /*linger=*/true);
                return false;
            case Kind::Error:
                CloseForError(received.closeCode, received.error);
                return false;
        }
        return false;
    }

    // Says why in a close frame, then ends the connection once it is out.
    void CloseForError(std::uint16_t code, const std::string& why) {
        closeSent_ = true;
        Queue(ws::Opcode::Close, ws::ClosePayload(code, why));
        Flush();
        End(false, why, /*linger=*/true);
    }

    // False once the connection ended on it.
    bool Deliver(std::string_view message, bool binary) {
        if (!onFrame_) {
            return true;
        }
        // The handler may Abort() us, which clears onFrame_: run it from a local
        // (moved, not copied: this runs once per message) and put it back after.
        FrameHandler handler = std::move(onFrame_);
        onFrame_ = nullptr;
        if (auto failure = CallUserCode([&] { handler(message, binary); })) {
            // Whatever threw left this connection in a state nobody knows: it
            // ends here, cleanly and reported, rather than lingering half dead.
            if (!ended_) {
                CloseForError(ws::kCloseInternalError, "a message handler failed: " + *failure);
            }
            return false;
        }
        if (!ended_) {
            onFrame_ = std::move(handler);
        }
        return !ended_;
    }

    // --- writing ------------------------------------------------------------

    void Queue(ws::Opcode opcode, std::string_view payload) {
        if (overflowed_) {
            return;
        }
        std::optional<std::uint32_t> mask;
        if (client_) {
            // Masks keep intermediaries from reading our frames as something else;
            // they need not be unpredictable, so a fast generator does.
            mask = static_cast<std::uint32_t>(maskBits_());
        }
        ws::AppendFrame(pending_, opcode, payload, mask);
        if (pending_.size() + inFlight_.size() > std::max(kMinSendBacklog, 4 * maxMessage_)) {
            // Ended from the loop: the caller is in the middle of sending.
            overflowed_ = true;
            pending_.clear();
            asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
                self->End(false, "the peer stopped reading (send backlog full)", /*linger=*/false);
            });
            return;
        }
        ScheduleFlush();
    }

    // Frames queued outside a batch of reads leave once the current handler
    // and those queued before it have run, together.
    void ScheduleFlush() {
        if (inBatch_ || writing_ || flushPosted_) {
            return;
        }
        flushPosted_ = true;
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            self->flushPosted_ = false;
            self->Flush();
        });
    }

    void Flush() {
        if (torndown_ || writing_ || pending_.empty()) {
            return;
        }
        writing_ = true;
        inFlight_.swap(pending_);
        pending_.clear();
        asio::async_write(
            stream_, asio::buffer(inFlight_),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnWritten(ec); });
    }

    void OnWritten(beast::error_code ec) {
        writing_ = false;
        inFlight_.clear();
        if (torndown_) {
            return;
        }
        if (ec) {
            End(false, ec.message(), /*linger=*/false);
            return Teardown();
        }
        if (!pending_.empty()) {
            return Flush();
        }
        if (ended_) {
            Teardown();  // the last words are out
        }
    }

    // --- ending -------------------------------------------------------------

    // Reports the end once. With `linger`, a write in flight (a close frame)
    // may finish before the socket closes.
    void End(bool orderly, const std::string& why, bool linger) {
        if (ended_) {
            if (!linger) {
                Teardown();
            }
            return;
        }
        ended_ = true;
        ClosedHandler onClosed = std::move(onClosed_);
        DropHandlers();
        if (linger && writing_) {
            ArmDeadline(kHandshakeTimeout, "");
        } else {
            Teardown();
        }
        if (onClosed) {
            onClosed(orderly, why);
        }
    }

    void DropHandlers() {
        onFrame_ = nullptr;
        onClosed_ = nullptr;
        done_ = nullptr;
        check_ = nullptr;
    }

    void Teardown() {
        if (torndown_) {
            return;
        }
        torndown_ = true;
        deadline_.cancel();
        if (resolver_) {
            resolver_->cancel();
        }
        beast::error_code ignored;
        Socket().shutdown(tcp::socket::shutdown_both, ignored);
        Socket().close(ignored);
    }

    // Ends the connection unless it gets on by then.
    void ArmDeadline(std::chrono::steady_clock::duration after, std::string why) {
        deadline_.expires_after(after);
        deadline_.async_wait([self = this->shared_from_this(), why = std::move(why)](beast::error_code ec) {
            if (ec) {
                return;
            }
            if (self->done_) {
                return self->Fail(why);
            }
            self->End(false, why.empty() ? "timed out" : why, /*linger=*/false);
        });
    }

    std::shared_ptr<ssl::context> tls_;  // outlives stream_, which refers to it
    Stream stream_;
    asio::steady_timer deadline_;
    bool client_;
    std::size_t maxMessage_;
    ws::FrameReader reader_;
    std::minstd_rand maskBits_{std::random_device{}()};
    std::optional<tcp::resolver> resolver_;
    std::optional<http::request_parser<http::string_body>> requestParser_;
    std::optional<http::response_parser<http::string_body>> responseParser_;
    // Holds the upgrade's leftovers first, then whatever the socket gave.
    beast::flat_buffer readBuffer_;
    std::string pending_;
    std::string inFlight_;
    std::string host_, hostHeader_, target_, key_;
    Done done_;
    UpgradeCheck check_;
    FrameHandler onFrame_;
    ClosedHandler onClosed_;
    bool inBatch_ = false;      // handing over what one read brought
    bool flushPosted_ = false;  // a flush waits for its turn
    bool writing_ = false;
    bool overflowed_ = false;
    bool closeSent_ = false;  // nothing but the close frame may follow
    bool ended_ = false;      // reported (or aborted): no callbacks from here on
    bool torndown_ = false;   // the socket is closed
};

}  // namespace

std::shared_ptr<WebSocketChannel> MakeClientChannel(asio::any_io_executor executor, std::shared_ptr<ssl::context> tls,
                                                    std::size_t maxMessage) {
    tcp::socket socket(executor);
    if (tls) {
        return std::make_shared<Channel<TlsStream>>(std::move(socket), std::move(tls), maxMessage, true);
    }
    return std::make_shared<Channel<PlainStream>>(std::move(socket), nullptr, maxMessage, true);
}

std::shared_ptr<WebSocketChannel> MakeServerChannel(tcp::socket socket, std::shared_ptr<ssl::context> tls,
                                                    std::size_t maxMessage) {
    if (tls) {
        return std::make_shared<Channel<TlsStream>>(std::move(socket), std::move(tls), maxMessage, false);
    }
    return std::make_shared<Channel<PlainStream>>(std::move(socket), nullptr, maxMessage, false);
}

}  // namespace net::detail
