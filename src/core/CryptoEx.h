#pragma once

// The signed envelope of every request, answer and socket message:
// {"data": Base64 of the JSON text, "h": Base64 of the tag}. The request tag
// is the Java layer's RSA encryption of the lower-case MD5 hex digest of the
// JSON text; an answer is accepted only when the Java layer verifies its tag
// (the server's signature) against the MD5 hex digest of its decoded data.
// Base64 (standard alphabet, with padding) and MD5 are OpenSSL's; RSA goes
// through CryptoRSA to the Java layer.
//
// Threads: main thread only, like the Java calls it makes.

#include "core/Binary.h"
#include "core/CryptoRSA.h"
#include "core/Variant.h"

#include "engine/Node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CryptoEx : public engine::Node {
public:
    // The resource file of the server's public key, found through the search paths.
    static constexpr const char* kPublicKeyFile = "public_key.der";

    // A helper whose public key is loaded; nothing when the key file is not
    // found or the Java layer cannot load it.
    static CryptoEx* create();

    static std::string base64Encode(const void* bytes, std::size_t length);
    // The decoded length; out receives the bytes followed by a NUL byte.
    // Strict, since envelopes come from outside: -1 and no buffer for a
    // wrong alphabet, white space, a length not a multiple of 4, or "="
    // anywhere but at the end.
    static int base64Decode(const std::string& text, std::unique_ptr<std::uint8_t[]>& out);
    // The same into a text (whose buffer the caller may keep for the next
    // one); false and out empty for what the form above refuses.
    static bool base64Decode(std::string_view text, std::string& out);
    // 32 hexadecimal characters, lower case ("%02x") or upper case ("%02X").
    static std::string MD5ToString(const void* bytes, std::size_t length, bool lowerCase);

    // The Java layer's encryption; the null buffer on failure.
    Binary RSAEnc(const void* bytes, int length) const;
    // False without asking the Java side when the signature is not exactly
    // the key's block size (CryptoRSA::verify).
    bool RSAVerify(const void* data, int length, const void* signature, int signatureLength) const;

    // The envelope {"data", "h"} of a JSON text, or of a map first written as JSON.
    VariantMap createRSAValueMap(const std::string& json) const;
    VariantMap createRSAValueMap(const VariantMap& map) const;
    VariantMap createRSAValueMap(const IntKeyVariantMap& map) const;
    // The envelope as JSON text.
    std::string createRSAJson(const VariantMap& map) const;
    std::string createRSAJson(const IntKeyVariantMap& map) const;
    // The form-encoded variant: "h=" + URL-encoded tag + "&data=" + URL-encoded data.
    std::string createRSAString(const std::string& json) const;
    std::string createRSAString(const VariantMap& map) const;

    // {"data": Base64 of the JSON text}, without a tag, for local storage.
    static VariantMap encode(const VariantMap& map);
    // The map in the Base64 "data" member; empty when it is missing, does
    // not decode, or is not a JSON object.
    static VariantMap decode(const VariantMap& envelope);

    // The checked payload of a received envelope: its JSON object, or for a
    // JSON array a map keyed "0", "1", ...; the empty map when "data" or "h"
    // is missing or empty or does not decode, when the tag does not verify
    // (the payload is not parsed then), or when the data is neither.
    VariantMap createOriginalValueMap(const VariantMap& envelope) const;

protected:
    CryptoEx() = default;
    bool init() override;

private:
    CryptoRSA m_rsa;
};
