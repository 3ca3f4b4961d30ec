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
    net::HttpGet(io, resource, options, [done = std::move(done)](net::HttpResponse response) {
        if (response.status == 0) {
            engine::Log::Info("MyInternetRechability", "GetHtmlFromUri || no answer: " + response.error);
            done(std::string());
            return;
        }
        if (response.status >= kFirstGoodStatus && response.status <= kLastGoodStatus) {
            done(result);
            return;
        }
        done("unreachable: status " + std::to_string(response.status));
    });
}

}  // namespace LudoClassic
