/*
 * Wraps JSON text in a Base64 envelope with an RSA tag, and opens such envelopes again. Outgoing
 * maps become JSON, and the text overload of createRSAValueMap builds the envelope that the JSON
 * and form-encoded variants then write out. Incoming envelopes take the opposite path in
 * createOriginalValueMap: decode, hash, verify, and parse last. The Base64 and MD5 helpers are
 * static and need no key; tagging and verifying go through m_rsa, whose key init loads, so those
 * calls need a helper obtained from create.
 */
#include "core/CryptoEx.h"

#include "core/RapidJsonEx.h"
#include "core/Str.h"

#include "engine/FileUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// The number of "=" at the end of a strict Base64 text; -1 when the text is
// not one. The alphabet is left to EVP_DecodeBlock, which refuses every other
// byte (white space inside the text too) but takes "=" anywhere and trims
// white space at both ends; decodeStrict's length check catches the trimming.
int strictPadding(std::string_view text)
{
    // EVP_DecodeBlock takes an int length, so a text too long for one is refused before
    // decodeStrict casts its size.
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return -1;
    }
    std::size_t letters = text.size();
    while (letters > 0 && text[letters - 1] == '=') {
        --letters;
    }
    const std::size_t padding = text.size() - letters;
    // A "=" left among the letters is not at the end: "QQ==" answers 2, while "Q=Q=" has one
    // trailing "=" and another inside, so it answers -1.
    if (padding > 2 || std::memchr(text.data(), '=', letters) != nullptr) {
        return -1;
    }
    return static_cast<int>(padding);
}

// Decodes text (strictPadding's answer: padding) into out, which has room
// for text.size() / 4 * 3 bytes; the decoded length, or -1.
int decodeStrict(std::string_view text, int padding, std::uint8_t* out)
{
    const std::size_t decodedMax = text.size() / 4 * 3;
    if (!text.empty()) {
        const int decoded
            = EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        // EVP_DecodeBlock counts padding as decoded zero bytes, so a good text gives the full size
        // here. "QQ==" decodes to 3 bytes, and taking off the padding of 2 leaves the 1 real byte.
        if (decoded != static_cast<int>(decodedMax)) {
            return -1;
        }
    }
    return static_cast<int>(decodedMax) - padding;
}

// A missing member and one that is not a string both read as the empty text, so callers have one
// case to test.
std::string memberText(const VariantMap& map, std::string_view key)
{
    const auto found = map.find(key);
    if (found == map.end()) {
        return {};
    }
    const std::string* text = found->second.getStringIf();
    return text ? *text : std::string();
}

// Moves the contents out of parsed. The array [5, 7] becomes {"0": 5, "1": 7}; a plain number or
// text gives the empty map.
VariantMap payloadOf(Variant parsed)
{
    if (VariantMap* map = parsed.getMapIf()) {
        return std::move(*map);
    }
    VariantMap out;
    if (VariantVector* vector = parsed.getVectorIf()) {
        out.reserve(vector->size());
        for (std::size_t i = 0; i < vector->size(); ++i) {
            out.emplace(std::to_string(i), std::move((*vector)[i]));
        }
    }
    return out;
}

} // namespace

CryptoEx* CryptoEx::create()
{
    auto* helper = new CryptoEx();
    return engine::autoreleaseIfInitialised(helper, helper->init());
}

bool CryptoEx::init()
{
    if (!Node::init()) {
        return false;
    }
    // An empty path means the key file was not found, and the Java layer is then not asked to load
    // it.
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kPublicKeyFile);
    return !path.empty() && m_rsa.loadPublicKey(path);
}

std::string CryptoEx::base64Encode(const void* bytes, std::size_t length)
{
    if (!bytes || length == 0) {
        return {};
    }
    std::string out;
    const auto* in = static_cast<const unsigned char*>(bytes);
    // EVP_EncodeBlock takes an int length: encode in slices of whole 3-byte groups.
    constexpr std::size_t kSlice = 3u << 20;
    // Slices before the last are multiples of 3 bytes and produce no "=", so the pieces join into
    // one valid Base64 text.
    for (std::size_t done = 0; done < length; done += kSlice) {
        const std::size_t n = std::min(kSlice, length - done);
        const std::size_t at = out.size();
        // The extra byte takes the NUL that EVP_EncodeBlock writes after its text, and the second
        // resize drops it. 5 bytes need 4 * 2 + 1 = 9, of which 8 stay.
        out.resize(at + 4 * ((n + 2) / 3) + 1);
        const int written
            = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at), in + done, static_cast<int>(n));
        out.resize(at + static_cast<std::size_t>(std::max(written, 0)));
    }
    return out;
}

int CryptoEx::base64Decode(const std::string& text, std::unique_ptr<std::uint8_t[]>& out)
{
    out.reset();
    const int padding = strictPadding(text);
    if (padding < 0) {
        return -1;
    }
    // The extra byte leaves room for the NUL even when there is no padding. An empty text
    // therefore still yields a buffer, with length 0, and out is set only once decoding has
    // succeeded.
    auto buffer = std::make_unique<std::uint8_t[]>(text.size() / 4 * 3 + 1);
    const int length = decodeStrict(text, padding, buffer.get());
    if (length < 0) {
        return -1;
    }
    buffer[static_cast<std::size_t>(length)] = 0;
    out = std::move(buffer);
    return length;
}

bool CryptoEx::base64Decode(std::string_view text, std::string& out)
{
    out.clear();
    const int padding = strictPadding(text);
    if (padding < 0) {
        return false;
    }
    // decodeStrict also writes the zero bytes that stand for padding, so the text is first sized
    // for them and cut afterwards: "QQ==" needs 3 bytes here and ends with 1.
    out.resize(text.size() / 4 * 3);
    const int length = decodeStrict(text, padding, reinterpret_cast<std::uint8_t*>(out.data()));
    out.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return length >= 0;
}

std::string CryptoEx::MD5ToString(const void* bytes, std::size_t length, bool lowerCase)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    static const unsigned char kNothing = 0;
    // Null bytes count as empty input and give the digest of nothing. The empty text is the answer
    // only when EVP_Digest fails.
    if (EVP_Digest(bytes ? bytes : &kNothing, bytes ? length : 0, digest, &digestLength, EVP_md5(), nullptr) != 1) {
        return {};
    }
    const char* hex = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(2 * digestLength);
    for (unsigned int i = 0; i < digestLength; ++i) {
        // The high half of the byte comes first, so 0x3f is written as "3f" in lower case.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

Binary CryptoEx::RSAEnc(const void* bytes, int length) const
{
    return m_rsa.encrypt(bytes, length);
}

bool CryptoEx::RSAVerify(const void* data, int length, const void* signature, int signatureLength) const
{
    return m_rsa.verify(data, length, signature, signatureLength);
}

VariantMap CryptoEx::createRSAValueMap(const std::string& json) const
{
    // The tag covers the 32 hex characters, neither the 16 raw digest bytes nor the Base64 text.
    // Changing the case or the form of the digest changes what the receiver has to compare.
    const std::string digest = MD5ToString(json.data(), json.size(), true);
    const Binary tag = RSAEnc(digest.data(), static_cast<int>(digest.size()));
    VariantMap envelope;
    envelope.reserve(2);
    envelope.emplace("data", base64Encode(json.data(), json.size()));
    envelope.emplace("h", base64Encode(tag.data(), static_cast<std::size_t>(tag.length())));
    return envelope;
}

VariantMap CryptoEx::createRSAValueMap(const VariantMap& map) const
{
    return createRSAValueMap(RapidJsonEx::createJson(map));
}

VariantMap CryptoEx::createRSAValueMap(const IntKeyVariantMap& map) const
{
    return createRSAValueMap(RapidJsonEx::createJson(map));
}

std::string CryptoEx::createRSAJson(const VariantMap& map) const
{
    return RapidJsonEx::createJson(createRSAValueMap(map));
}

std::string CryptoEx::createRSAJson(const IntKeyVariantMap& map) const
{
    return RapidJsonEx::createJson(createRSAValueMap(map));
}

std::string CryptoEx::createRSAString(const std::string& json) const
{
    const VariantMap envelope = createRSAValueMap(json);
    // Base64 uses "+", "/" and "=", which have meanings of their own in form data, so both values
    // are URL-encoded.
    return "h=" + Str::urlEncode(memberText(envelope, "h")) + "&data=" + Str::urlEncode(memberText(envelope, "data"));
}

std::string CryptoEx::createRSAString(const VariantMap& map) const
{
    return createRSAString(RapidJsonEx::createJson(map));
}

VariantMap CryptoEx::encode(const VariantMap& map)
{
    const std::string json = RapidJsonEx::createJson(map);
    VariantMap envelope;
    envelope.emplace("data", base64Encode(json.data(), json.size()));
    return envelope;
}

// Reads back what encode writes and looks at no tag. A JSON array gives the empty map here,
// whereas createOriginalValueMap turns it into a map keyed by index.
VariantMap CryptoEx::decode(const VariantMap& envelope)
{
    const auto found = envelope.find("data");
    if (found == envelope.end() || !found->second.isString()) {
        return {};
    }
    std::unique_ptr<std::uint8_t[]> bytes;
    const int length = base64Decode(found->second.getString(), bytes);
    if (length < 0) {
        return {};
    }
    Variant parsed;
    if (!RapidJsonEx::parseJson(std::string(reinterpret_cast<const char*>(bytes.get()), length), parsed)) {
        return {};
    }
    VariantMap* map = parsed.getMapIf();
    return map ? std::move(*map) : VariantMap();
}

VariantMap CryptoEx::createOriginalValueMap(const VariantMap& envelope) const
{
    const std::string data = memberText(envelope, "data");
    const std::string tag = memberText(envelope, "h");
    if (data.empty() || tag.empty()) {
        return {};
    }
    std::unique_ptr<std::uint8_t[]> bytes;
    std::unique_ptr<std::uint8_t[]> signature;
    const int length = base64Decode(data, bytes);
    const int signatureLength = base64Decode(tag, signature);
    if (length < 0 || signatureLength < 0) {
        return {};
    }
    // The digest is taken over the decoded bytes exactly as received. Hashing JSON that was parsed
    // and written again could differ in spacing or key order, and the tag would no longer match.
    const std::string digest = MD5ToString(bytes.get(), static_cast<std::size_t>(length), true);
    if (!RSAVerify(digest.data(), static_cast<int>(digest.size()), signature.get(), signatureLength)) {
        return {};
    }
    Variant parsed;
    if (!RapidJsonEx::parseJson(std::string(reinterpret_cast<const char*>(bytes.get()), length), parsed)) {
        return {};
    }
    return payloadOf(std::move(parsed));
}
