/*
 * Makes one asynchronous GET with a time limit and turns each outcome, good status, other status
 * or no answer, into a single call of `done` with a text.
 */
#include "LUDO/Script/Playing/MyInternetRechability.h"

#include <chrono>
#include <utility>

#include "engine/Log.h"
#include "net/HttpGet.h"

namespace LudoClassic {

void MyInternetRechability::GetHtmlFromUri(boost::asio::io_context& io, const std::string& resource,
                                           std::function<void(std::string)> done) {
    net::HttpGetOptions options;
    options.timeout = std::chrono::milliseconds(kFetchTimeoutMs);
    // `done` is moved into the handler, so it outlives this call; it must hold a callable.
    net::HttpGet(io, resource, options, [done = std::move(done)](net::HttpResult answer) {
        if (!answer) {
            engine::Log::Info("MyInternetRechability", "GetHtmlFromUri || no answer: " + answer.error().Message());
            done(std::string());
            return;
        }
        if (answer->status >= kFirstGoodStatus && answer->status <= kLastGoodStatus) {
            // `result` is read when the answer arrives, not when the fetch starts.
            done(result);
            return;
        }
        done("unreachable: status " + std::to_string(answer->status));
    });
}

}  // namespace LudoClassic
