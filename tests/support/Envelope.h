#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device {
class RsaPublicKey;
}

namespace support {

// The signed envelope of devserver/lib/envelope.js, built from the
// device layer's RSA and OpenSSL's MD5 and Base64 for tests that talk to the
// stand-in server before the game's own CryptoEx exists.
//
//   client to server: {"data": Base64(json), "h": Base64(RSA-encrypt(md5hex(json)))}
//   server to client: {"data": Base64(json), "h": Base64(RSA-SHA256-signature(md5hex(json)))}

std::string md5Hex(std::string_view bytes);
std::string base64Encode(std::string_view bytes);
// Strict standard Base64 with padding; nothing for anything else.
std::optional<std::string> base64Decode(std::string_view text);

// The request body for the JSON text; empty when encryption fails.
std::string sealRequest(const std::string& json, const device::RsaPublicKey& key);

// An answer or server message taken apart.
struct OpenedEnvelope {
    bool wellFormed { false }; // a JSON object with Base64 texts "data" and "h"
    bool verified { false }; // "h" is the server's signature over md5hex(data)
    std::string json; // the decoded data
};
OpenedEnvelope openEnvelope(std::string_view body, const device::RsaPublicKey& key);

} // namespace support
