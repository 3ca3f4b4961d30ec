#include "WebSocketChannel.h"

#include <deque>
#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "CoalescingStream.h"
#include "TlsContext.h"

namespace net::detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

using PlainStream = CoalescingStream<beast::tcp_stream>;
using TlsStream = CoalescingStream<beast::ssl_stream<beast::tcp_stream>>;

// Upgrade requests are small; anything bigger is not a browser or a client of ours.
constexpr std::size_t kMaxUpgradeRequestBytes = 16 * 1024;
// How long a close handshake (and the client's upgrade) may take once started.
constexpr auto kCloseHandshakeTimeout = std::chrono::seconds(5);

template <class NextLayer>
class Channel final : public WebSocketChannel, public std::enable_shared_from_this<Channel<NextLayer>> {
 public:
  static constexpr bool kTls = std::is_same_v<NextLayer, TlsStream>;

  Channel(tcp::socket socket, std::shared_ptr<ssl::context> tls, std::size_t maxMessage)
      : tls_(std::move(tls)), ws_(MakeLayer(std::move(socket))) {
    ws_.read_message_max(maxMessage);
  }

  void Connect(const Url& url, const std::string& target, Done done) override {
    host_ = url.host;
    hostHeader_ = url.HostHeader();
    target_ = target;
    done_ = std::move(done);
    resolver_.emplace(ws_.get_executor());
    resolver_->async_resolve(url.host, url.port, [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
      self->OnResolved(ec, results);
    });
  }

  void Accept(UpgradeCheck check, std::chrono::milliseconds timeout, Done done) override {
    check_ = std::move(check);
    done_ = std::move(done);
    beast::get_lowest_layer(ws_).expires_after(timeout);
    if constexpr (kTls) {
      Tls().async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) {
          return self->Fail("TLS handshake failed: " + ec.message());
        }
        self->ReadUpgrade();
      });
    } else {
      ReadUpgrade();
    }
  }

  void Start(FrameHandler onFrame, ClosedHandler onClosed) override {
    onFrame_ = std::move(onFrame);
    onClosed_ = std::move(onClosed);
    Read();
  }

  void Send(std::string frame) override {
    if (aborted_ || closing_) {
      return;
    }
    queue_.push_back(std::move(frame));
    if (queue_.size() == 1) {
      Write();
    }
  }

  void Close() override {
    if (aborted_ || closing_) {
      return;
    }
    closing_ = true;
    if (queue_.empty()) {
      SendCloseFrame();
    }
  }

  void Abort() override {
    if (aborted_) {
      return;
    }
    aborted_ = true;
    onFrame_ = nullptr;
    onClosed_ = nullptr;
    done_ = nullptr;
    if (resolver_) {
      resolver_->cancel();
    }
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
  }

  std::string Peer() const override {
    beast::error_code ec;
    const auto endpoint = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec);
    if (ec) {
      return "unknown peer";
    }
    return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
  }

 private:
  auto& Tls() { return ws_.next_layer().next_layer(); }

  NextLayer MakeLayer(tcp::socket socket) {
    if constexpr (kTls) {
      return NextLayer(beast::tcp_stream(std::move(socket)), *tls_);
    } else {
      return NextLayer(std::move(socket));
    }
  }

  void OnResolved(beast::error_code ec, const tcp::resolver::results_type& results) {
    if (ec) {
      return Fail("cannot resolve " + host_ + ": " + ec.message());
    }
    beast::get_lowest_layer(ws_).async_connect(results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
      self->OnConnected(ec);
    });
  }

  void OnConnected(beast::error_code ec) {
    if (ec) {
      return Fail("cannot connect to " + hostHeader_ + ": " + ec.message());
    }
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
    if constexpr (kTls) {
      ExpectPeerName(Tls().native_handle(), host_);
      Tls().async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) {
          return self->Fail(DescribeTlsFailure(self->Tls().native_handle(), ec, self->hostHeader_));
        }
        self->Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    websocket::stream_base::timeout timeouts{kCloseHandshakeTimeout, websocket::stream_base::none(), false};
    ws_.set_option(timeouts);
    // Masks only keep intermediaries from reading our frames as something
    // else; they need not be unpredictable, and the fast generator is cheaper.
    ws_.secure_prng(false);
    ws_.async_handshake(hostHeader_, target_, [self = this->shared_from_this()](beast::error_code ec) {
      if (ec) {
        return self->Fail("WebSocket upgrade at " + self->hostHeader_ + self->target_ + " failed: " + ec.message());
      }
      self->Succeed();
    });
  }

  void ReadUpgrade() {
    parser_.emplace();
    parser_->header_limit(kMaxUpgradeRequestBytes);
    parser_->body_limit(kMaxUpgradeRequestBytes);
    http::async_read(ws_.next_layer(), buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnUpgradeRequest(ec); });
  }

  void OnUpgradeRequest(beast::error_code ec) {
    if (ec) {
      return Fail("no upgrade request: " + ec.message());
    }
    Request request = parser_->release();
    UpgradeCheck check = std::move(check_);
    check_ = nullptr;
    std::optional<Response> refusal = check(request);
    if (refusal) {
      auto response = std::make_shared<Response>(std::move(*refusal));
      response->keep_alive(false);
      response->prepare_payload();
      // Below the gathering layer, so that the answer is out before we close.
      http::async_write(ws_.next_layer().next_layer(), *response, [self = this->shared_from_this(), response](beast::error_code, std::size_t) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        self->Fail("upgrade refused with HTTP " + std::to_string(response->result_int()));
      });
      return;
    }
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeouts{kCloseHandshakeTimeout, websocket::stream_base::none(), false};
    ws_.set_option(timeouts);
    auto held = std::make_shared<Request>(std::move(request));
    ws_.async_accept(*held, [self = this->shared_from_this(), held](beast::error_code ec) {
      if (ec) {
        return self->Fail("WebSocket accept failed: " + ec.message());
      }
      self->Succeed();
    });
  }

  void Succeed() {
    if (aborted_) {
      return;
    }
    ws_.text(true);
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) {
      done({});
    }
  }

  void Fail(const std::string& error) {
    if (aborted_) {
      return;
    }
    Done done = std::move(done_);
    Abort();
    if (done) {
      done(error.empty() ? "connection failed" : error);
    }
  }

  void Read() {
    ws_.async_read(readBuffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (aborted_) {
      return;
    }
    if (ec) {
      return Finish(ec);
    }
    const auto data = readBuffer_.cdata();
    const std::string_view frame(static_cast<const char*>(data.data()), data.size());
    if (onFrame_) {
      // The handler may Abort() us, which clears onFrame_: run it from a local
      // (moved, not copied: this runs once per frame) and put it back after.
      auto self = this->shared_from_this();
      FrameHandler handler = std::move(onFrame_);
      onFrame_ = nullptr;
      handler(frame, !ws_.got_text());
      if (!aborted_) {
        onFrame_ = std::move(handler);
      }
    }
    readBuffer_.consume(readBuffer_.size());
    if (!aborted_) {
      Read();
    }
  }

  void Write() {
    ws_.async_write(asio::buffer(queue_.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->OnWritten(ec);
    });
  }

  void OnWritten(beast::error_code ec) {
    if (aborted_) {
      return;
    }
    if (ec) {
      return Finish(ec);
    }
    queue_.pop_front();
    if (!queue_.empty()) {
      Write();
    } else if (closing_) {
      SendCloseFrame();
    }
  }

  void SendCloseFrame() {
    ws_.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code ec) {
      // The read loop sees the peer's close frame and reports the end; a
      // failed close has nothing left to wait for.
      if (ec) {
        self->Finish(ec);
      }
    });
  }

  void Finish(beast::error_code ec) {
    if (aborted_) {
      return;
    }
    ClosedHandler onClosed = std::move(onClosed_);
    Abort();
    if (onClosed) {
      onClosed(ec);
    }
  }

  std::shared_ptr<ssl::context> tls_;  // outlives ws_, which refers to it
  websocket::stream<NextLayer> ws_;
  std::optional<tcp::resolver> resolver_;
  std::optional<http::request_parser<http::string_body>> parser_;
  beast::flat_buffer buffer_;
  beast::flat_buffer readBuffer_;
  std::deque<std::string> queue_;
  std::string host_, hostHeader_, target_;
  Done done_;
  UpgradeCheck check_;
  FrameHandler onFrame_;
  ClosedHandler onClosed_;
  bool closing_ = false;
  bool aborted_ = false;
};

}  // namespace

std::shared_ptr<WebSocketChannel> MakeClientChannel(asio::any_io_executor executor, std::shared_ptr<ssl::context> tls,
                                                    std::size_t maxMessage) {
  tcp::socket socket(executor);
  if (tls) {
    return std::make_shared<Channel<TlsStream>>(std::move(socket), std::move(tls), maxMessage);
  }
  return std::make_shared<Channel<PlainStream>>(std::move(socket), nullptr, maxMessage);
}

std::shared_ptr<WebSocketChannel> MakeServerChannel(tcp::socket socket, std::shared_ptr<ssl::context> tls,
                                                    std::size_t maxMessage) {
  if (tls) {
    return std::make_shared<Channel<TlsStream>>(std::move(socket), std::move(tls), maxMessage);
  }
  return std::make_shared<Channel<PlainStream>>(std::move(socket), nullptr, maxMessage);
}

bool IsOrderlyClose(const boost::system::error_code& ec) {
  return ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::connection_reset ||
         ec == ssl::error::stream_truncated;
}

}  // namespace net::detail
