#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace device {

// The server's RSA public key, as the Java layer holds it, over OpenSSL. The
// scheme it serves is written down in platform/device/README.md: the request
// tag is the PKCS#1 v1.5 encryption of a digest text; the answer tag is a
// PKCS#1 v1.5 signature with SHA-256, checked by verify.
//
// Threads: a loaded key never changes, so one object may be used from any
// number of threads at once; every operation makes its own OpenSSL context.
class RsaPublicKey final {
public:
    // A DER-encoded SubjectPublicKeyInfo holding an RSA key. Nothing, with the
    // reason in `error`, when the file is missing or unreadable, or its bytes
    // are not exactly one such key.
    static std::unique_ptr<RsaPublicKey> loadFromFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<RsaPublicKey> loadFromDer(std::span<const std::uint8_t> der, std::string* error = nullptr);

    // The modulus length in bytes: the length of every ciphertext and signature.
    int blockSize() const;

    // PKCS#1 v1.5 encryption; empty when the input is longer than
    // blockSize() - 11 bytes or OpenSSL fails.
    std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t> plain) const;

    // Whether `signature` is the PKCS#1 v1.5 SHA-256 signature over `data` by
    // the private half. A signature of another length than blockSize() is false.
    bool verify(std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature) const;

    ~RsaPublicKey();
    RsaPublicKey(const RsaPublicKey&) = delete;
    RsaPublicKey& operator=(const RsaPublicKey&) = delete;

private:
    struct Key;
    explicit RsaPublicKey(std::unique_ptr<Key> key);
    std::unique_ptr<Key> m_key;
};

} // namespace device
