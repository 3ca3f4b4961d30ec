/*
 * Fetches one URL with a single HTTP GET and hands a response or an error to a callback. HttpGet
 * parses the address and starts an HttpRequest over a plain or a TLS stream. That object runs
 * resolve, connect, handshake if any, write and read as a chain of asynchronous steps, and the
 * references held by the pending handlers keep it alive. Success, failure and the deadline all end
 * in Finish, which reports once.
 */
#include "net/HttpGet.h"

#include <memory>
#include <optional>
#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "TlsContext.h"
#include "net/Url.h"

namespace net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// One request from resolve to the last body byte, under one deadline.
template <class Stream>
class HttpRequest : public std::enable_shared_from_this<HttpRequest<Stream>> {
public:
    // Selects code at compile time: a plain tcp_stream has no handshake or native SSL handle, so
    // those calls must not be instantiated for it.
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    HttpRequest(asio::io_context& io, Url url, HttpGetOptions options, std::shared_ptr<ssl::context> tls,
                std::function<void(HttpResult)> done)
        : url_(std::move(url)),
          options_(std::move(options)),
          tls_(std::move(tls)),
          resolver_(io),
          stream_(MakeStream(io)),
          deadline_(io),
          done_(std::move(done)) {}

    // The request must already be owned by a shared_ptr, since shared_from_this needs one.
    void Start() {
        deadline_.expires_after(options_.timeout);
        deadline_.async_wait([self = this->shared_from_this()](const boost::system::error_code& ec) {
            // Cancelling the timer also runs this handler, with an error code, so only a real
            // expiry reports a timeout.
            if (!ec) {
                self->Finish("timed out after " + std::to_string(self->options_.timeout.count()) + " ms");
            }
        });
        resolver_.async_resolve(
            url_.host, url_.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                if (ec) {
                    return self->Finish("cannot resolve " + self->url_.host + ": " + ec.message());
                }
                beast::get_lowest_layer(self->stream_)
                    .async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
                        if (ec) {
                            return self->Finish("cannot connect to " + self->url_.HostHeader() + ": " + ec.message());
                        }
                        self->Secure();
                    });
            });
    }

private:
    // Runs in the constructor's initializer list, so tls_ must stay declared before stream_ to be
    // set when it is dereferenced here.
    Stream MakeStream(asio::io_context& io) {
        if constexpr (kTls) {
            return Stream(beast::tcp_stream(io), *tls_);
        } else {
            return Stream(io);
        }
    }

    void Secure() {
        if constexpr (kTls) {
            // Has to come before the handshake, which is where the peer's certificate is checked.
            detail::ExpectPeerName(stream_.native_handle(), url_.host);
            stream_.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec) {
                    return self->Finish(
                        detail::DescribeTlsFailure(self->stream_.native_handle(), ec, self->url_.HostHeader()));
                }
                self->Send();
            });
        } else {
            Send();
        }
    }

    // Version 11 is Beast's form of HTTP/1.1. The request, like the parser and the buffer, is a
    // member because the asynchronous calls refer to it until they complete.
    void Send() {
        request_ = {http::verb::get, url_.target, 11};
        request_.set(http::field::host, url_.HostHeader());
        request_.set(http::field::user_agent, "mgp-games");
        request_.set(http::field::connection, "close");
        http::async_write(stream_, request_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                return self->Finish("cannot send the request: " + ec.message());
            }
            // Set before reading starts; a larger body ends the read with http::error::body_limit,
            // which gets its own message below.
            self->parser_.body_limit(self->options_.maxBodyBytes);
            http::async_read(self->stream_, self->buffer_, self->parser_, [self](beast::error_code ec, std::size_t) {
                // Many servers end TLS without a close_notify; a complete response is still complete.
                if (ec == ssl::error::stream_truncated && self->parser_.is_done()) {
                    ec = {};
                }
                if (ec == http::error::body_limit) {
                    return self->Finish("response body larger than " + std::to_string(self->options_.maxBodyBytes) +
                                        " bytes");
                }
                if (ec) {
                    return self->Finish("cannot read the response: " + ec.message());
                }
                self->Finish(self->Answer());
            });
        });
    }

    void Finish(const std::string& error) { Finish(HttpResult(base::Error(error))); }

    // The first call wins. After a timeout, for example, closing the socket makes a pending read
    // complete with an error, and its own Finish then finds done_ empty and returns.
    void Finish(HttpResult result) {
        if (!done_) {
            return;
        }
        // Emptied before the callback runs, so a later call cannot report again; the local also
        // releases what the callback captured once this returns.
        auto done = std::move(done_);
        done_ = nullptr;
        deadline_.cancel();
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(stream_).socket().close(ignored);
        done(std::move(result));
    }

    // Any status counts as a response here, redirects and 404 included. The message is moved out
    // of the parser, so call this only once.
    HttpResponse Answer() {
        auto message = parser_.release();
        HttpResponse response;
        response.status = static_cast<int>(message.result_int());
        response.body = std::move(message.body());
        return response;
    }

    Url url_;
    HttpGetOptions options_;
    std::shared_ptr<ssl::context> tls_;  // outlives stream_, which refers to it
    tcp::resolver resolver_;
    Stream stream_;
    asio::steady_timer deadline_;
    http::request<http::empty_body> request_;
    http::response_parser<http::string_body> parser_;
    beast::flat_buffer buffer_;
    std::function<void(HttpResult)> done_;
};

// Posted instead of called, so that done does not run inside the HttpGet call itself when a
// request fails before it starts.
void Fail(asio::io_context& io, base::Error error, std::function<void(HttpResult)> done) {
    asio::post(io, [error = std::move(error), done = std::move(done)]() mutable { done(std::move(error)); });
}

}  // namespace

// Folds an unsuccessful status into the error path: when Ok() is false the body is dropped and the
// error names the status, as in "status 404".
base::Result<std::string> SuccessfulBody(HttpResult result) {
    if (!result)
        return std::move(result).error();
    if (!result->Ok())
        return base::Error("status " + std::to_string(result->status));
    return std::move(result->body);
}

// A ws or wss address is fetched like http or https, since Url::Parse accepts all four and only
// the secure flag decides the stream type.
void HttpGet(asio::io_context& io, const std::string& url, HttpGetOptions options,
             std::function<void(HttpResult)> done) {
    auto parsed = Url::Parse(url);
    if (!parsed) {
        return Fail(io, parsed.error(), std::move(done));
    }
    if (!parsed->secure) {
        std::make_shared<HttpRequest<beast::tcp_stream>>(io, std::move(*parsed), std::move(options), nullptr,
                                                         std::move(done))
            ->Start();
        return;
    }
    auto tls = detail::MakeClientTlsContext(options.caFile);
    if (!tls) {
        return Fail(io, tls.error(), std::move(done));
    }
    std::make_shared<HttpRequest<beast::ssl_stream<beast::tcp_stream>>>(io, std::move(*parsed), std::move(options),
                                                                        *std::move(tls), std::move(done))
        ->Start();
}

}  // namespace net
