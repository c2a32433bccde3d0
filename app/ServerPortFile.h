#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// What the host takes from the stand-in server's port file (written from
// devserver/lib/app.js's port information).
struct ServerPortFile {
    // Nothing, with the reason in `error`, when the file cannot be read, is not
    // JSON, or lacks a member the host needs.
    static std::optional<ServerPortFile> load(const std::string& path, std::string* error);
    static std::optional<ServerPortFile> parse(std::string_view json, std::string* error);

    std::string apiHost; // "127.0.0.1:<port>"
    std::string downloadHost; // "127.0.0.1:<port>"
    std::string realtimeHost; // "127.0.0.1"
    int realtimePort { 0 };
    bool tls { false };
    std::string caFile; // empty without TLS
    std::string publicKeyDir; // holds "public_key.der"
    // The control surface's plain-HTTP URL ("http://127.0.0.1:<port>/_control/"),
    // empty when the file names none.
    std::string controlUrl;
};

} // namespace host
