#pragma once
// One WebSocket connection, plain or over TLS, for either side: the client
// connects and upgrades, the server accepts and judges the upgrade request.
// Once started it reads messages into a callback and writes queued messages
// in order, gathering those queued in one turn of the event loop into one
// write. It reports its end once, and nothing after Abort().

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "net/Url.h"

namespace net::detail {

class WebSocketChannel {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;
    // Empty on success, otherwise why it failed.
    using Done = std::function<void(const std::string& error)>;
    // Null to accept the upgrade, otherwise the response that refuses it.
    using UpgradeCheck = std::function<std::optional<Response>(const Request&)>;
    using FrameHandler = std::function<void(std::string_view frame, bool binary)>;
    // `orderly`: a close handshake or the peer's end of stream, not an error.
    using ClosedHandler = std::function<void(bool orderly, const std::string& why)>;

    virtual ~WebSocketChannel() = default;

    // Client: resolve, connect, TLS (with host-name check), upgrade at `target`.
    virtual void Connect(const Url& url, const std::string& target, Done done) = 0;
    // Server: TLS, read the upgrade request within `timeout`, judge it, accept.
    virtual void Accept(UpgradeCheck check, std::chrono::milliseconds timeout, Done done) = 0;
    // Starts the read loop; `onClosed` runs once when the connection ends.
    virtual void Start(FrameHandler onFrame, ClosedHandler onClosed) = 0;
    virtual void Send(std::string frame) = 0;
    // Sends what is queued, then the close frame.
    virtual void Close() = 0;
    // Drops the connection at once; no callback runs afterwards.
    virtual void Abort() = 0;
    // "address:port" of the other side, for logs.
    virtual std::string Peer() const = 0;
};

std::shared_ptr<WebSocketChannel> MakeClientChannel(boost::asio::any_io_executor executor,
                                                    std::shared_ptr<boost::asio::ssl::context> tls,
                                                    std::size_t maxMessage);
std::shared_ptr<WebSocketChannel> MakeServerChannel(boost::asio::ip::tcp::socket socket,
                                                    std::shared_ptr<boost::asio::ssl::context> tls,
                                                    std::size_t maxMessage);

}  // namespace net::detail
