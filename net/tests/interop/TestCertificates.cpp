/*
 * Drives the openssl command line to make a certificate authority and two server certificates
 * signed by it. Get makes them on its first call and hands out the same paths afterwards; the
 * files stay until the program ends.
 */
#include "TestCertificates.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace net::test {
namespace {

void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        throw std::runtime_error("failed: " + command);
    }
}

// Removes the folder when the test program ends.
struct Folder {
    std::filesystem::path path;
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TestCertificates Make() {
    // Static, so that the folder outlives this call and is removed at program exit. The process id
    // keeps test programs that run side by side apart.
    static const Folder folder{std::filesystem::temp_directory_path() / ("net-test-ca-" + std::to_string(getpid()))};
    const auto& dir = folder.path;
    std::filesystem::create_directories(dir);
    const std::string d = dir.string();
    // -nodes leaves the private keys unencrypted, so openssl does not stop to ask for a
    // passphrase.
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    Run("openssl req -x509 " + key + " -keyout " + d + "/ca.key -out " + d + "/ca.pem -days 2 -subj '/CN=net test CA'" +
        " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign");
    const auto sign = [&](const std::string& name, const std::string& altNames) {
        const std::string base = d + "/" + name;
        Run("openssl req " + key + " -keyout " + base + ".key -out " + base + ".csr -subj /CN=" + name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the signing command below reads it.
        std::ofstream(base + ".ext") << "subjectAltName=" << altNames
                                     << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        Run("openssl x509 -req -in " + base + ".csr -CA " + d + "/ca.pem -CAkey " + d +
            "/ca.key -CAcreateserial -out " + base + ".pem -days 2 -extfile " + base + ".ext");
    };
    sign("localhost", "DNS:localhost,IP:127.0.0.1");
    sign("elsewhere.test", "DNS:elsewhere.test");
    // The order must follow the fields of TestCertificates, since the values are matched by
    // position and all are strings.
    return {d + "/ca.pem", d + "/localhost.pem", d + "/localhost.key", d + "/elsewhere.test.pem",
            d + "/elsewhere.test.key"};
}

}  // namespace

const TestCertificates& TestCertificates::Get() {
    static const TestCertificates certificates = Make();
    return certificates;
}

}  // namespace net::test
