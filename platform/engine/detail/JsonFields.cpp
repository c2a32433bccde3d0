/*
 * Parses JSON text into a document, then checks its fields one at a time and copies a value out
 * once its type and range have passed. The readers that look up a key share one error string,
 * owned by the caller, and an empty string means success. After the first problem they return
 * false and leave their outputs alone. parseDocument stands apart and returns its problem as text.
 */
#include "engine/detail/JsonFields.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::detail {

std::string parseDocument(std::string_view json, std::size_t maxBytes, rapidjson::Document& document)
{
    // Checked before parsing, so oversized input costs no parsing work. A text of exactly maxBytes
    // is accepted.
    if (json.size() > maxBytes)
        return "the document is larger than " + std::to_string(maxBytes) + " bytes";
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (document.HasParseError())
        return std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at offset "
            + std::to_string(document.GetErrorOffset());
    return {};
}

JsonFields::JsonFields(const Json& object, std::string where, std::string& error)
    : m_object(object)
    , m_where(std::move(where))
    , m_error(error)
{
}

// FindMember needs a JSON object, so the caller must check that before making a reader. The
// pointer refers into the document and lasts no longer than it. A JSON null counts as found, not
// as missing.
const JsonFields::Json* JsonFields::find(const char* key) const
{
    auto it = m_object.FindMember(key);
    return it == m_object.MemberEnd() ? nullptr : &it->value;
}

bool JsonFields::fail(const std::string& key, const std::string& what)
{
    // With where "root" and key "tag" this gives "root.tag must be an integer". An empty key drops
    // the dot as well.
    if (m_error.empty())
        m_error = m_where + (key.empty() ? std::string() : "." + key) + " " + what;
    return false;
}

bool JsonFields::onlyKeys(
    std::span<const std::string_view> known, std::span<const std::string_view> alsoKnown, const std::string& unknown)
{
    std::set<std::string_view> seen;
    for (auto it = m_object.MemberBegin(); it != m_object.MemberEnd(); ++it) {
        std::string_view name(it->name.GetString(), it->name.GetStringLength());
        // Tested before the underscore rule, so a repeated comment name is refused too. Lookups by
        // key could see just one of two equal names.
        if (!seen.insert(name).second)
            return fail(std::string(name), "appears twice");
        if (!name.empty() && name.front() == '_')
            continue;
        if (std::find(known.begin(), known.end(), name) == known.end()
            && std::find(alsoKnown.begin(), alsoKnown.end(), name) == alsoKnown.end())
            return fail(std::string(name), unknown);
    }
    return ok();
}

bool JsonFields::number(const char* key, float low, float high, float& out)
{
    const Json* value = find(key);
    if (!ok() || !value)
        return ok();
    return numberValue(*value, key, low, high, out);
}

bool JsonFields::boolean(const char* key, bool& out)
{
    const Json* value = find(key);
    if (!ok() || !value)
        return ok();
    if (!value->IsBool())
        return fail(key, "must be true or false");
    out = value->GetBool();
    return true;
}

bool JsonFields::text(const char* key, bool nonEmpty, std::string& out)
{
    const Json* value = find(key);
    if (!ok() || !value)
        return ok();
    if (!value->IsString())
        return fail(key, "must be a string");
    std::string s(value->GetString(), value->GetStringLength());
    if (nonEmpty && s.empty())
        return fail(key, "must not be empty");
    // A JSON escape can put a NUL inside a string, and code that takes it as a C string would stop
    // there.
    if (s.find('\0') != std::string::npos)
        return fail(key, "must not hold a NUL character");
    out = std::move(s);
    return true;
}

bool JsonFields::numberValue(const Json& value, const char* key, float low, float high, float& out)
{
    if (!value.IsNumber())
        return fail(key, "must be a number");
    double v = value.GetDouble();
    // Compared as double before narrowing: with a high of 1, the value 1.00000001 is refused
    // although it would round to 1 as a float.
    if (!std::isfinite(v) || v < low || v > high)
        return fail(key, "is out of range");
    out = static_cast<float>(v);
    return true;
}

} // namespace engine::detail
