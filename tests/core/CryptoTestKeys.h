#pragma once

// A key pair for the envelope tests, made at run time with the openssl tool
// (no key is committed), and the server's half of the scheme over it: the
// answer tag (a PKCS#1 v1.5 SHA-256 signature of the MD5 hex digest) and the
// decryption of a request tag.

#include "core/Variant.h"

#include "support/Envelope.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace coretest {

using Bytes = std::vector<std::uint8_t>;

class CryptoTestKeys final {
public:
    // The program's one key pair (made on first use).
    static const CryptoTestKeys& get();
    // A second pair, for tags that some other key made.
    static const CryptoTestKeys& other();

    bool ready() const { return m_ready; }
    // The folder holding "public_key.der", for the search paths.
    std::string publicKeyDir() const { return m_dir.path(); }
    std::string publicKeyFile() const { return m_dir.path() + "public_key.der"; }

    Bytes sign(const std::string& digest) const;
    // The plain text of a request tag; empty when it does not decrypt.
    std::string decrypt(const Bytes& tag) const;

    // The server's answer envelope of a JSON text: {"data", "h"}.
    VariantMap sealAnswer(const std::string& json) const;

private:
    explicit CryptoTestKeys(const std::string& label);

    support::TempDir m_dir;
    bool m_ready { false };
};

// The lower-case MD5 hex digest, as the game's CryptoEx::MD5ToString makes it.
using support::md5Hex;
std::string base64(const Bytes& bytes);
std::string base64(const std::string& text);
// Strict decoding of a Base64 text the test itself made.
Bytes unbase64(const std::string& text);

} // namespace coretest
