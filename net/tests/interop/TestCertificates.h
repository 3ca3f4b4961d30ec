#pragma once
// A throw-away certificate authority made with openssl at test time, and a
// server certificate it signs for "localhost" and 127.0.0.1 (and one for
// another name).

#include <string>

namespace net::test {

struct TestCertificates {
    std::string caFile;           // the CA certificate to trust
    std::string certificateFile;  // the server's chain
    std::string privateKeyFile;   // the server's key
    // Signed by the same CA, but for "elsewhere.test" only.
    std::string misnamedCertificateFile;
    std::string misnamedPrivateKeyFile;

    // Made once per test program, in a fresh folder under the system temp dir.
    static const TestCertificates& Get();
};

}  // namespace net::test
