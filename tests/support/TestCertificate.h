#pragma once

#include <string>

namespace support {

struct TestCertificate {
    std::string certificateFile; // PEM; also the CA file that trusts it
    std::string keyFile;         // PEM, unencrypted
};

// Makes a fresh self-signed certificate (a CA of its own, valid for a day,
// EC P-256) for the names "localhost", 127.0.0.1 and ::1, and writes it and
// its key into the directory as "cert.pem" and "key.pem". Throws on failure.
TestCertificate makeTestCertificate(const std::string& directory);

} // namespace support
