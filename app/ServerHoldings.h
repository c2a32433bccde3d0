#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// What the stand-in server holds for one avatar at a moment: the answer of
// its control request "holdings" (devserver/lib/control.js), flattened to
// dotted keys ("avatar.money", "stones", "items.7.num", "equipment.11.lv"),
// each value as its text (an integral number in decimal). Screens are
// checked against it, never against numbers copied from fixtures.
class ServerHoldings final {
public:
    // Nothing, with why, for an answer that is not a JSON object saying "ok".
    static std::optional<ServerHoldings> parse(std::string_view json, std::string* error);
    // Asks the control surface (its plain-HTTP URL from the port file,
    // "http://127.0.0.1:PORT/_control/") and waits for the answer, at most
    // until the deadline: a test harness's read of its own local server, a
    // few milliseconds. Nothing, with why, for an unreachable server, a
    // stalled or oversized answer, an HTTP error or a body that is not holdings.
    static std::optional<ServerHoldings> fetch(const std::string& controlUrl, std::int64_t avatarId, std::string* error,
        std::chrono::milliseconds deadline = std::chrono::seconds(10));

    // The value under the key; nullptr when the server holds none.
    const std::string* value(const std::string& key) const;
    std::size_t size() const { return m_values.size(); }

    // A text with "{server:KEY}" places filled in from these holdings
    // ("{server:KEY|,}" in thousands with commas, "{server:KEY|N}" right
    // aligned in N places); nothing, with the key, when a key is not held.
    std::optional<std::string> fill(const std::string& text, std::string* missing) const;
    // Whether the text's places are well formed (a key, an optional "," or
    // width), and whether it has any.
    static bool placesWellFormed(const std::string& text, std::string* error);
    static bool hasPlaces(const std::string& text);

    void set(const std::string& key, std::string value) { m_values[key] = std::move(value); }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace host
