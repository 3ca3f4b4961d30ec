#pragma once
// OpenSSL contexts for both sides: a client that trusts the system store plus
// an optional CA file and verifies the peer, and a server with its own
// certificate chain and key.

#include <memory>
#include <string>

#include <boost/asio/ssl/context.hpp>

#include "base/Result.h"

namespace net::detail {

// The context, or why the trust store or the CA file cannot be read.
base::Result<std::shared_ptr<boost::asio::ssl::context>> MakeClientTlsContext(const std::string& caFile);
// The context, or why the certificate chain or the key cannot be used.
base::Result<std::shared_ptr<boost::asio::ssl::context>> MakeServerTlsContext(const std::string& certificateFile,
                                                                              const std::string& privateKeyFile);

// Asks OpenSSL to check that the peer's certificate is issued for `host` (a
// name or an IP literal) and names the server we want (SNI).
void ExpectPeerName(SSL* ssl, const std::string& host);

// Why a TLS handshake failed, in words a person can act on: the certificate
// check's own reason when there is one.
std::string DescribeTlsFailure(SSL* ssl, const boost::system::error_code& ec, const std::string& host);

}  // namespace net::detail
