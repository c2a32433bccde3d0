#pragma once

// Conversions between Variant values and JSON text.
//
// Reading (RapidJSON's reader, kept out of this header): an integer in the
// signed 32-bit range is an integer, any other number a double (a huge one
// refuses the text, a tiny one is zero); strings keep their bytes (no UTF-8
// check) up to a decoded NUL character; an object's members keep the text's
// order, an empty name is dropped and a repeated name's last member wins.
// Trailing NUL bytes are padding; a NUL with anything after it, or nesting
// deeper than kMaxDepth, refuses the text.
//
// Writing, the form the server expects, with no white space:
//   byte, integer     decimal ("%d")
//   float, double     printf "%f" (1.5 gives 1.500000)
//   boolean, none     "" (the empty JSON string; flags travel as 0 and 1)
//   string, map key   quoted; the quote, the backslash and the control
//                     characters escaped (\b \t \n \f \r, others \u00XX)
//   vector            an object keyed "0", "1", ... in order ("{}" when empty)
//   map               {"key":value,...} in the map's iteration order
//   int-key map       {"12":value,...}

#include "core/Variant.h"

#include <string>
#include <string_view>

class RapidJsonEx final {
public:
    // Deepest nesting of arrays and objects that parseJson accepts.
    static constexpr int kMaxDepth = 512;

    // True and out filled when the whole text is one JSON value; false and
    // out unchanged otherwise. Never throws.
    static bool parseJson(const std::string& text, Variant& out);
    // The same, decoding the strings inside text itself (its content is
    // unspecified afterwards): for a text that is parsed once and dropped,
    // it spares the copy.
    static bool parseJsonInPlace(std::string& text, Variant& out);

    // One JSON number's text (as the JSON grammar has it) into out by the
    // reading rules above; false, out unchanged, for a magnitude no double
    // holds. For readers of RapidJSON's events that keep only a few values.
    static bool readNumber(std::string_view text, Variant& out);

    // JSON text of a vector, a map or an int-key map; a Variant of any
    // other kind gives "{}".
    static std::string createJson(const Variant& value);
    static std::string createJson(const VariantVector& value);
    static std::string createJson(const VariantMap& value);
    static std::string createJson(const IntKeyVariantMap& value);

    // Appends getJson(value) to out (for writers that build larger texts).
    static void appendJson(std::string& out, const Variant& value);

    // Backspace, tab, line feed, form feed and carriage return become \b \t
    // \n \f \r; the quote, the slash and the backslash get a backslash in
    // front; every other byte is copied unchanged (no \u escapes).
    static std::string escapeJsonString(const std::string& text);
    // The text as the writer puts it between the quotes of a JSON string:
    // only the quote, the backslash and the control characters escaped (the
    // slash and every other byte unchanged), so that it stays valid JSON.
    static std::string escapeJsonSpecials(const std::string& text);

    // An SQL value for the database: "''" when the key is missing or its
    // value read as text (ServerResponse::getString with an empty default:
    // a string as it is, a byte or an integer in decimal, a float or a
    // double in the "%f" form, every other kind empty) is empty; otherwise
    // "json('" + that text with every "'" doubled (Database::escapeString)
    // + "')", a value that the database stores through json().
    static std::string makeJsonStr(const VariantMap& map, const std::string& key);
};

// JSON text of any value by the writer's rules above (a plain string gives
// its quoted form, a boolean "").
std::string getJson(const Variant& value);

// The value as a key text: integer in decimal, float and double in the "%f"
// form, string as it is, every other kind (byte included) the empty text.
std::string getKey(const Variant& value);
