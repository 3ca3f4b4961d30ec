/*
 * Splits a URL into its security flag, host, port and request target, and rebuilds the Host header
 * from the stored parts. Parse narrows views over the caller's text, copies the pieces into the
 * result and returns an error at the first part it cannot accept. IPv6 hosts are stored without
 * brackets, which HostHeader puts back.
 */
#include "net/Url.h"

#include <algorithm>
#include <cctype>

namespace net {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool ValidPort(std::string_view port) {
    // Limiting the text to five digits before std::stoi rules out overflow, signs and spaces.
    // "65536" gets past this test but fails the range check below.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    const int value = std::stoi(std::string(port));
    return value > 0 && value <= 65535;
}

}  // namespace

base::Result<Url> Url::Parse(std::string_view text) {
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        return base::Error("URL without a scheme: " + std::string(text));
    }
    Url url;
    const std::string scheme = Lower(text.substr(0, schemeEnd));
    if (scheme == "https" || scheme == "wss") {
        url.secure = true;
    } else if (scheme != "http" && scheme != "ws") {
        return base::Error("unsupported URL scheme: " + scheme);
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    const std::size_t pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view target = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
    if (const std::size_t fragment = target.find('#'); fragment != std::string_view::npos) {
        target = target.substr(0, fragment);
    }
    if (authority.find('@') != std::string_view::npos) {
        return base::Error("user information in URLs is not supported");
    }
    std::string_view port;
    // Colons inside brackets belong to the address, so the port is sought only after the closing
    // one: "[::1]:8080" gives host "::1" and port "8080".
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return base::Error("unterminated IPv6 address in URL");
        }
        url.host.assign(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') {
                return base::Error("malformed URL authority");
            }
            port = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        url.host.assign(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
        }
    }
    if (url.host.empty()) {
        return base::Error("URL without a host: " + std::string(text));
    }
    if (port.empty()) {
        url.port = url.secure ? "443" : "80";
    } else if (ValidPort(port)) {
        url.port.assign(port);
    } else {
        return base::Error("bad port in URL: " + std::string(port));
    }
    url.target.assign(target);
    // A request target must start with a slash, so "?x=1" becomes "/?x=1" and an empty target
    // becomes "/".
    if (url.target.empty() || url.target[0] == '?') {
        url.target.insert(url.target.begin(), '/');
    }
    return url;
}

std::string Url::HostHeader() const {
    const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    // The port is left out when it is the scheme's default: a secure URL gives "h" for 443 but
    // "h:8443" for 8443.
    const bool defaultPort = port == (secure ? "443" : "80");
    return defaultPort ? name : name + ":" + port;
}

}  // namespace net
