/*
 * Loads an RSA public key and uses it to encrypt short inputs and check signatures through
 * OpenSSL's EVP interface. loadFromFile only gathers bytes and hands them to loadFromDer, where
 * all checks of the key itself are made, so an existing object holds a usable key and its size.
 * Failures after an OpenSSL call go through fail, which empties the thread's error queue.
 */
#include "device/RsaPublicKey.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <fstream>

namespace device {

namespace {

// A DER public key is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;
// PKCS#1 v1.5 encryption padding takes at least 11 bytes of the block.
constexpr std::size_t kPkcs1Overhead = 11;

// These deleters let unique_ptr free OpenSSL objects on every return path.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Returns false so that verify can return it directly; the loaders ignore the result and return
// null themselves.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    // Leave no OpenSSL errors behind for the next user of this thread.
    ERR_clear_error();
    return false;
}

} // namespace

// Defined here so that the header needs no OpenSSL types. For the same reason the destructor is
// defaulted in this file, where Key is complete.
struct RsaPublicKey::Key {
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey;
    int size { 0 };
};

RsaPublicKey::RsaPublicKey(std::unique_ptr<Key> key)
    : m_key(std::move(key))
{
}

RsaPublicKey::~RsaPublicKey() = default;

std::unique_ptr<RsaPublicKey> RsaPublicKey::loadFromFile(const std::string& path, std::string* error)
{
    if (path.empty()) {
        fail(error, "no key file path");
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        fail(error, "cannot open the key file " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> der;
    char chunk[4096];
    // The last read usually comes up short and fails, yet still delivers bytes, hence the gcount
    // test. A file of 5000 bytes gives 4096, then 904, then 0, which ends the loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        der.insert(der.end(), chunk, chunk + file.gcount());
        if (der.size() > kMaxKeyFileBytes) {
            fail(error, "the key file " + path + " is too large to be a public key");
            return nullptr;
        }
    }
    // Tells a read error from the plain end of the file, which also stops the loop.
    if (file.bad()) {
        fail(error, "cannot read the key file " + path);
        return nullptr;
    }
    return loadFromDer(der, error);
}

std::unique_ptr<RsaPublicKey> RsaPublicKey::loadFromDer(std::span<const std::uint8_t> der, std::string* error)
{
    if (der.empty()) {
        fail(error, "the key is empty");
        return nullptr;
    }
    if (der.size() > kMaxKeyFileBytes) {
        fail(error, "the key is too large to be a public key");
        return nullptr;
    }
    const unsigned char* at = der.data();
    // d2i_PUBKEY moves `at` past what it parsed, which the check for trailing bytes below relies
    // on. The size limit above keeps the cast to long in range.
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey(d2i_PUBKEY(nullptr, &at, static_cast<long>(der.size())));
    if (!pkey) {
        fail(error, "the key is not a DER SubjectPublicKeyInfo");
        return nullptr;
    }
    if (at != der.data() + der.size()) {
        fail(error, "the key has bytes after its end");
        return nullptr;
    }
    if (EVP_PKEY_get_base_id(pkey.get()) != EVP_PKEY_RSA) {
        fail(error, "the key is not an RSA key");
        return nullptr;
    }
    int size = EVP_PKEY_get_size(pkey.get());
    // Keeps the subtraction in encrypt from wrapping below zero and leaves room for at least one
    // byte of input.
    if (size <= static_cast<int>(kPkcs1Overhead)) {
        fail(error, "the RSA key is too small");
        return nullptr;
    }
    auto key = std::make_unique<Key>();
    key->pkey = std::move(pkey);
    key->size = size;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<RsaPublicKey>(new RsaPublicKey(std::move(key)));
}

int RsaPublicKey::blockSize() const
{
    return m_key->size;
}

std::vector<std::uint8_t> RsaPublicKey::encrypt(std::span<const std::uint8_t> plain) const
{
    // With a 256-byte block the longest input is 245 bytes.
    if (plain.size() > static_cast<std::size_t>(m_key->size) - kPkcs1Overhead)
        return {};
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(m_key->pkey.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        fail(nullptr, {});
        return {};
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(m_key->size));
    // Goes in as the room in `out` and comes back as the bytes written.
    std::size_t length = out.size();
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, plain.data(), plain.size()) <= 0) {
        fail(nullptr, {});
        return {};
    }
    out.resize(length);
    return out;
}

bool RsaPublicKey::verify(std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature) const
{
    if (signature.size() != static_cast<std::size_t>(m_key->size))
        return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pkeyCtx = nullptr; // owned by ctx
    // The order matters: pkeyCtx is null until the init call fills it, and || stops before the
    // padding call if init fails.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), &pkeyCtx, EVP_sha256(), nullptr, m_key->pkey.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(pkeyCtx, RSA_PKCS1_PADDING) <= 0)
        return fail(nullptr, {});
    // Only 1 means a match; 0 and negative results both count as a refusal.
    if (EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size()) != 1)
        return fail(nullptr, {});
    return true;
}

} // namespace device
