#pragma once

// Internal to the engine and the animation loader: the field readers of the
// JSON formats they load from files that may be damaged or hostile. Not part
// of the engine's API; only the readers' own sources include it.

#include <rapidjson/fwd.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine::detail {

// Parses a whole document of at most `maxBytes` into `document`: iteratively,
// so that deeply nested input cannot exhaust the stack, and refusing text that
// is not valid UTF-8. Returns the problem met, empty when there is none.
std::string parseDocument(std::string_view json, std::size_t maxBytes, rapidjson::Document& document);

// Reads the fields of one JSON object, keeping the first problem met in
// `error` (as "<where>.<key> <what>"). Every reader answers false once there
// is one, so that callers can chain them and check once; a missing field is
// no problem and leaves the output as it was.
class JsonFields {
public:
    using Json = rapidjson::Value;

    JsonFields(const Json& object, std::string where, std::string& error);

    const Json* find(const char* key) const;
    bool has(const char* key) const { return find(key) != nullptr; }

    bool fail(const std::string& key, const std::string& what);
    bool ok() const { return m_error.empty(); }
    const std::string& where() const { return m_where; }

    // Refuses duplicate names and names in neither list, saying `unknown` of
    // them; names starting with "_" are comments.
    bool onlyKeys(std::span<const std::string_view> known, std::span<const std::string_view> alsoKnown,
        const std::string& unknown);

    // A finite number within [low, high].
    bool number(const char* key, float low, float high, float& out);
    bool boolean(const char* key, bool& out);
    // A string without NUL characters (and, when asked, not empty).
    bool text(const char* key, bool nonEmpty, std::string& out);

    // The element `value` of the field, read as number() reads a field.
    bool numberValue(const Json& value, const char* key, float low, float high, float& out);

private:
    const Json& m_object;
    std::string m_where;
    std::string& m_error;
};

} // namespace engine::detail
