/*
 * Plays the server's side of the envelope with OpenSSL directly, so that CryptoEx is not tested
 * against itself. A key pair is made in a folder of its own, and sign() and decrypt() read the
 * private key from there on each call. sealAnswer() chains the helpers: MD5 text of the JSON,
 * signature over it, then Base64 of both parts. Failures come back as empty values and not as
 * exceptions.
 */
#include "CryptoTestKeys.h"

#include "support/TestKeys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace coretest {

namespace {

// This deleter and the two below let the early returns in sign() and decrypt() free their OpenSSL
// objects.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

// Gives null when the file is missing or does not parse. The folder must end in a separator, since
// the name is simply appended.
std::unique_ptr<EVP_PKEY, KeyFree> privateKey(const std::string& dir)
{
    std::FILE* file = std::fopen((dir + "key.pem").c_str(), "r");
    if (!file) {
        return nullptr;
    }
    EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    return std::unique_ptr<EVP_PKEY, KeyFree>(key);
}

} // namespace

const CryptoTestKeys& CryptoTestKeys::get()
{
    // Made on the first call and kept until the program ends, so the slow key generation runs once
    // per label.
    static const CryptoTestKeys keys("core-keys");
    return keys;
}

const CryptoTestKeys& CryptoTestKeys::other()
{
    // A second, unrelated pair: its signatures are well formed but must not verify under the key
    // from get().
    static const CryptoTestKeys keys("core-other-keys");
    return keys;
}

CryptoTestKeys::CryptoTestKeys(const std::string& label)
    : m_dir(label)
{
    m_ready = support::makeRsaKeyPair(m_dir.path());
}

Bytes CryptoTestKeys::sign(const std::string& digest) const
{
    auto key = privateKey(m_dir.path());
    std::unique_ptr<EVP_MD_CTX, MdContextFree> context(EVP_MD_CTX_new());
    std::size_t length = 0;
    // The first EVP_DigestSign call has no buffer and just reports the largest size. The digest
    // text is hashed again with SHA-256 as part of signing.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1
        || EVP_DigestSign(
               context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(digest.data()), digest.size())
            != 1) {
        return {};
    }
    Bytes signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(digest.data()),
            digest.size())
        != 1) {
        return {};
    }
    // The second call may write less than the size reported before, so the result is cut to the
    // real length.
    signature.resize(length);
    return signature;
}

std::string CryptoTestKeys::decrypt(const Bytes& tag) const
{
    auto key = privateKey(m_dir.path());
    if (!key) {
        return {};
    }
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::size_t length = 0;
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1
        || EVP_PKEY_decrypt(context.get(), nullptr, &length, tag.data(), tag.size()) != 1) {
        return {};
    }
    std::string plain(length, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, tag.data(), tag.size())
        != 1) {
        return {};
    }
    // The size asked for first is an upper bound, up to the whole RSA block. For a request tag, 32
    // characters of digest text remain.
    plain.resize(length);
    return plain;
}

VariantMap CryptoTestKeys::sealAnswer(const std::string& json) const
{
    VariantMap envelope;
    envelope.emplace("data", base64(json));
    // The signature covers the digest of the plain JSON, not of its Base64 form.
    envelope.emplace("h", base64(sign(md5Hex(json))));
    return envelope;
}

std::string base64(const Bytes& bytes)
{
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes: 2 bytes need 4 + 1 = 5.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length
        = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string base64(const std::string& text)
{
    return base64(Bytes(text.begin(), text.end()));
}

Bytes unbase64(const std::string& text)
{
    Bytes out(text.size() / 4 * 3 + 1);
    const int length = EVP_DecodeBlock(
        out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) {
        return {};
    }
    // EVP_DecodeBlock counts padding as decoded zero bytes. For "e30=" it returns 3, and taking
    // off one '=' leaves the 2 bytes of "{}".
    std::size_t padding = 0;
    while (padding < text.size() && padding < 2 && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

} // namespace coretest
