#include "data/SqlJson.h"

#include "core/RapidJsonEx.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <sqlite3.h>

#include <cstring>

namespace sqljson {

namespace {

// Counts the nesting and refuses what RapidJsonEx::parseJson refuses.
struct DepthCheck : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCheck> {
    int depth = 0;
    bool StartObject() { return ++depth <= RapidJsonEx::kMaxDepth; }
    bool EndObject(rapidjson::SizeType) { return --depth >= 0; }
    bool StartArray() { return ++depth <= RapidJsonEx::kMaxDepth; }
    bool EndArray(rapidjson::SizeType) { return --depth >= 0; }
};

// The grammar check. Numbers are handed over as their text
// (kParseNumbersAsStringsFlag): RapidJSON 1.1.0's own number conversion can
// read past its tables on some long exponents (see RapidJsonEx.cpp); the
// grammar is checked all the same. Iterative: deep nesting cannot overflow
// the stack.
bool wellFormed(std::string_view text)
{
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        return false; // the stream would end there
    }
    rapidjson::MemoryStream stream(text.data(), text.size());
    DepthCheck handler;
    rapidjson::Reader reader;
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    return !reader.Parse<kFlags>(stream, handler).IsError();
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void jsonFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1) {
        sqlite3_result_error(context, "wrong number of arguments to function json()", -1);
        return;
    }
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_BLOB:
        sqlite3_result_error(context, "JSON cannot hold BLOB values", -1);
        return;
    default:
        break;
    }
    const unsigned char* text = sqlite3_value_text(argv[0]);
    const int length = sqlite3_value_bytes(argv[0]);
    if (text == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    std::optional<std::string> out;
    try {
        out = minify(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!out) {
        sqlite3_result_error(context, "malformed JSON", -1);
        return;
    }
    sqlite3_result_text64(context, out->data(), out->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

std::optional<std::string> minify(std::string_view text)
{
    if (!wellFormed(text)) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\') {
                // The text is well-formed: an escape is followed by one more byte.
                out.push_back(text[++i]);
            } else if (c == '"') {
                inString = false;
            }
        } else if (!isJsonSpace(c)) {
            out.push_back(c);
            inString = c == '"';
        }
    }
    return out;
}

bool registerFunctions(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "json", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jsonFunction,
               nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace sqljson
