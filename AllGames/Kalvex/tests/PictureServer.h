#pragma once
// Pictures over HTTP on loopback for the avatar tests: each path answers with
// its status and body, as often as it is asked; any other path is a 404. It
// runs on the test's io_context, so the scene's frames serve it, and it stops
// with the test. The bodies are in the tests' own picture format (below).

#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "engine/render/Image.h"

namespace Kalvex::testing {

class PictureServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    PictureServer(boost::asio::io_context& io, std::map<std::string, Answer> answers)
        : acceptor_(io, {boost::asio::ip::make_address("127.0.0.1"), 0}), answers_(std::move(answers)) {
        Accept();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
    }

private:
    struct Exchange {
        explicit Exchange(boost::asio::ip::tcp::socket socket) : peer(std::move(socket)) {}
        boost::asio::ip::tcp::socket peer;
        boost::asio::streambuf request;
        std::string reply;
    };

    void Accept() {
        acceptor_.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket peer) {
            if (ec)
                return;
            Serve(std::make_shared<Exchange>(std::move(peer)));
            Accept();
        });
    }

    void Serve(const std::shared_ptr<Exchange>& exchange) {
        boost::asio::async_read_until(
            exchange->peer, exchange->request, "\r\n\r\n", [this, exchange](boost::system::error_code ec, std::size_t) {
                if (ec)
                    return;
                // "GET /path HTTP/1.1": the path is the second word.
                std::istream lines(&exchange->request);
                std::string method;
                std::string path;
                lines >> method >> path;
                const auto found = answers_.find(path);
                const Answer answer = found != answers_.end() ? found->second : Answer{404, "no such picture"};
                exchange->reply =
                    "HTTP/1.1 " + std::to_string(answer.status) +
                    " Answer\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(answer.body.size()) +
                    "\r\nConnection: close\r\n\r\n" + answer.body;
                boost::asio::async_write(exchange->peer, boost::asio::buffer(exchange->reply),
                                         [exchange](boost::system::error_code, std::size_t) {});
            });
    }

    boost::asio::ip::tcp::acceptor acceptor_;
    std::map<std::string, Answer> answers_;
};

// The tests' picture format: "PIC" and a width, a square of that size, so
// that a picture tells by its width which body it came from.
inline std::optional<engine::render::Image> DecodeTestPicture(const std::string& bytes) {
    if (!bytes.starts_with("PIC"))
        return std::nullopt;
    const int size = std::stoi(bytes.substr(3));
    return engine::render::Image(size, size);
}

}  // namespace Kalvex::testing
