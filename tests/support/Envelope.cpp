/*
 * Seals requests and opens answers around one digest, the MD5 of the JSON text in hex. Only the
 * RSA step differs by direction: sealRequest encrypts the digest with the key, openEnvelope checks
 * a signature over it with the key. The functions share no state and report failure through an
 * empty string, nullopt or the flags of OpenedEnvelope.
 */
#include "support/Envelope.h"

#include "device/RsaPublicKey.h"

#include <openssl/evp.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <vector>

namespace support {

// Each byte gives two lowercase digits, high half first, so 0xA7 becomes "a7" and an MD5 digest 32
// characters. The case matters, since this text itself is what gets encrypted or verified. Empty
// if the digest cannot be made.
std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return {};
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string base64Encode(std::string_view bytes)
{
    // Four characters for each started group of three bytes: 5 bytes give 4 * ((5 + 2) / 3) = 8.
    // The NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    // At most two signs count as padding, so in "A===" one '=' is left over and the alphabet check
    // refuses it.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    // Checked by hand because EVP_DecodeBlock tolerates white space around the text.
    for (char c : text.substr(0, text.size() - padding)) {
        bool letter
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!letter)
            return std::nullopt;
    }
    // Room for the unpadded case. For "QQ==" that is 3 bytes, EVP_DecodeBlock reports 3, and
    // dropping the two padding bytes leaves "A".
    std::string out(3 * (text.size() / 4), '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::string sealRequest(const std::string& json, const device::RsaPublicKey& key)
{
    std::string digest = md5Hex(json);
    std::vector<std::uint8_t> tag = key.encrypt(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(digest.data()), digest.size()));
    if (tag.empty())
        return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("data");
    std::string data = base64Encode(json);
    writer.String(data.c_str(), static_cast<rapidjson::SizeType>(data.size()));
    writer.Key("h");
    std::string h = base64Encode(std::string_view(reinterpret_cast<const char*>(tag.data()), tag.size()));
    writer.String(h.c_str(), static_cast<rapidjson::SizeType>(h.size()));
    writer.EndObject();
    return buffer.GetString();
}

// When the structure or the Base64 is bad, both flags stay false and the json empty. Past that
// point json is filled even if the signature does not match, so callers must look at `verified` as
// well.
OpenedEnvelope openEnvelope(std::string_view body, const device::RsaPublicKey& key)
{
    OpenedEnvelope opened;
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("data") || !document.HasMember("h")
        || !document["data"].IsString() || !document["h"].IsString())
        return opened;
    auto data = base64Decode({ document["data"].GetString(), document["data"].GetStringLength() });
    auto tag = base64Decode({ document["h"].GetString(), document["h"].GetStringLength() });
    if (!data || !tag)
        return opened;
    opened.wellFormed = true;
    opened.json = *data;
    // The digest covers the decoded bytes exactly as received, not the Base64 text and not a
    // rewritten form of the JSON.
    std::string digest = md5Hex(*data);
    opened.verified
        = key.verify(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(digest.data()), digest.size()),
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(tag->data()), tag->size()));
    return opened;
}

} // namespace support
