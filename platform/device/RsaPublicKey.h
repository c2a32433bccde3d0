#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace device {

// The server's RSA public key, as the Java layer holds it, over OpenSSL: the
// resource file "public_key.der" (a DER SubjectPublicKeyInfo), found through
// the search paths. The server holds the private half; the stand-in makes the
// pair at set-up, and no key is committed. The scheme, which the stand-in's
// envelope must keep (devserver/lib/envelope.js; the test NodeCryptoAgrees
// runs Node's side against this code):
// - request tag ("h" of every request and socket message): PKCS#1 v1.5
//   encryption with this key of the 32 ASCII bytes of the lower-case MD5 hex
//   digest of the JSON text; one block (256 bytes for 2048 bits), different
//   on every call since the padding is random. The server decrypts it and
//   compares it with the digest of the decoded "data".
// - answer tag ("h" of every answer and server message): a PKCS#1 v1.5
//   SHA-256 signature by the private half over the same kind of digest text,
//   checked by verify.
// Both interoperate with the openssl tool (dgst -sha256 -sign, pkeyutl
// -decrypt). Node 20 refuses PKCS#1 v1.5 padding in privateDecrypt
// (CVE-2023-46809), so the stand-in decrypts raw and strips the padding itself.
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
