/*
 * Builds the TLS contexts and ties each client connection's certificate check to the host it
 * dials. Peer verification in the client context only proves that a certificate chains to a
 * trusted root, so ExpectPeerName has to run on the SSL handle before its handshake. If the
 * handshake fails, DescribeTlsFailure reads the verification result from that same handle.
 */
#include "TlsContext.h"

#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <boost/asio/ip/address.hpp>

namespace net::detail {

namespace ssl = boost::asio::ssl;

base::Result<std::shared_ptr<ssl::context>> MakeClientTlsContext(const std::string& caFile) {
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    boost::system::error_code ec;
    context->set_default_verify_paths(ec);
    // The CA file adds to the system store rather than replacing it. If the default paths failed,
    // ec stays set and the check below reports it.
    if (!ec && !caFile.empty()) {
        context->load_verify_file(caFile, ec);
        if (ec) {
            return base::Error("cannot load CA file " + caFile + ": " + ec.message());
        }
    }
    if (ec) {
        return base::Error("cannot load the system trust store: " + ec.message());
    }
    context->set_verify_mode(ssl::verify_peer);
    return context;
}

base::Result<std::shared_ptr<ssl::context>> MakeServerTlsContext(const std::string& certificateFile,
                                                                 const std::string& privateKeyFile) {
    auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
    boost::system::error_code ec;
    context->use_certificate_chain_file(certificateFile, ec);
    if (ec) {
        return base::Error("cannot load certificate " + certificateFile + ": " + ec.message());
    }
    // Loaded after the certificate, so OpenSSL can reject a key that does not match it here.
    context->use_private_key_file(privateKeyFile, ssl::context::pem, ec);
    if (ec) {
        return base::Error("cannot load private key " + privateKeyFile + ": " + ec.message());
    }
    return context;
}

void ExpectPeerName(SSL* ssl, const std::string& host) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    boost::system::error_code notAnAddress;
    boost::asio::ip::make_address(host, notAnAddress);
    if (notAnAddress) {
        SSL_set_tlsext_host_name(ssl, host.c_str());
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    } else {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
    }
}

std::string DescribeTlsFailure(SSL* ssl, const boost::system::error_code& ec, const std::string& host) {
    // Without a handle, or when no certificate error was recorded, the message falls back to ec.
    const long verify = ssl ? SSL_get_verify_result(ssl) : X509_V_OK;
    if (verify != X509_V_OK) {
        return "untrusted certificate from " + host + ": " + X509_verify_cert_error_string(verify);
    }
    return "TLS handshake with " + host + " failed: " + ec.message();
}

}  // namespace net::detail
