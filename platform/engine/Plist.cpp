/*
 * Converts between property-list XML and Value trees. On reading, tinyxml2 builds a document,
 * parse picks out the single value element, and parseValue recurses through parseDict and
 * parseArray; the first false abandons the whole document, so a caller gets a complete tree or
 * nothing. On writing, toXml walks the Value once while Writer streams elements into an
 * XMLPrinter, and a failure part way makes toXml drop the unfinished output. Both directions count
 * depth from 1 at the root value against kMaxDepth, and both use the Base64 pair for data
 * elements.
 */
#include "engine/Plist.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine::plist {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// The four white-space characters of XML. std::isspace would accept more and depends on the
// locale.
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's buffer, so it must not outlive it.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// --- Reading ---------------------------------------------------------------

// The text of a leaf element: its text children joined, comments skipped.
// False when it holds anything else.
bool leafText(const XMLElement* element, std::string& out)
{
    // Cleared first so that a caller can reuse one string, as parseDict does with its key. After a
    // false, out may hold part of the text.
    out.clear();
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        // CDATA sections are text nodes too, so "12", a comment and CDATA "3" join to "123".
        if (const auto* text = child->ToText())
            out += text->Value();
        else if (!child->ToComment())
            return false;
    }
    return true;
}

bool leafIsEmpty(const XMLElement* element)
{
    std::string text;
    return leafText(element, text) && trim(text).empty();
}

// Accepts an optional sign and decimal digits only, then lets the size of the number choose the
// kind of Value. out changes only on success.
bool parseInteger(std::string_view text, Value& out)
{
    text = trim(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty())
        return false;
    // Checking every digit here keeps the double fallback below from accepting forms such as "1e5"
    // or "inf". It also refuses "+-5", because only one sign was removed.
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    // from_chars takes a minus sign but no plus sign.
    std::string_view signedText = text.front() == '+' ? digits : text;
    long long wide = 0;
    auto [ptr, ec] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), wide);
    if (ec == std::errc() && ptr == signedText.data() + signedText.size()) {
        // The cast chooses the kind: 2147483647 becomes an Int, 2147483648 a Double.
        if (wide >= INT32_MIN && wide <= INT32_MAX)
            out = Value(static_cast<int>(wide));
        else
            out = Value(static_cast<double>(wide));
        return true;
    }
    // More digits than 64 bits hold: the nearest double.
    double d = 0;
    auto result = std::from_chars(signedText.data(), signedText.data() + signedText.size(), d);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return false;
    // Hundreds of digits can exceed even a double. from_chars then leaves d unchanged, so strtod
    // supplies the infinity; it needs a terminated string, hence the copy.
    if (result.ec == std::errc::result_out_of_range)
        d = std::strtod(std::string(signedText).c_str(), nullptr);
    out = Value(d);
    return true;
}

bool parseReal(std::string_view text, Value& out)
{
    text = trim(text);
    // from_chars takes no plus sign, so it is removed here. Without the check for a following
    // minus, "+-1" would then pass as -1.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    if (text.empty())
        return false;
    double d = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole text must be consumed: "1.5x" stops at the x and fails. Text that is no number at
    // all stops at its start and fails here too.
    if (ptr != text.data() + text.size())
        return false;
    if (ec == std::errc::result_out_of_range)
        d = std::strtod(std::string(text).c_str(), nullptr); // ±infinity or ±0
    else if (ec != std::errc())
        return false;
    out = Value(d);
    return true;
}

bool parseValue(const XMLElement* element, int depth, Value& out);

// Expects keys and values in strict alternation. pendingKey only marks that a key is waiting; its
// text is in key, which stays intact during the nested parse because each recursion has its own.
bool parseDict(const XMLElement* element, int depth, Value& out)
{
    ValueMap map;
    const XMLElement* pendingKey = nullptr;
    std::string key;
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToComment())
            continue;
        const XMLElement* item = child->ToElement();
        // Indentation between elements does not end up here, since tinyxml2 drops text made only
        // of white space.
        if (!item)
            return false; // stray text
        if (!pendingKey) {
            if (std::strcmp(item->Name(), "key") != 0 || !leafText(item, key))
                return false; // a value without a key
            pendingKey = item;
            continue;
        }
        Value value;
        if (!parseValue(item, depth + 1, value))
            return false;
        map.insert_or_assign(key, std::move(value));
        pendingKey = nullptr;
    }
    // The loop can end right after a key, so this check is what refuses an odd number of elements.
    if (pendingKey)
        return false; // a key without a value
    out = Value(std::move(map));
    return true;
}

bool parseArray(const XMLElement* element, int depth, Value& out)
{
    ValueVector vector;
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToComment())
            continue;
        const XMLElement* item = child->ToElement();
        if (!item)
            return false;
        Value value;
        if (!parseValue(item, depth + 1, value))
            return false;
        vector.push_back(std::move(value));
    }
    out = Value(std::move(vector));
    return true;
}

// Dispatches on the element name, which alone decides the kind: "5" is an Int in an integer
// element and a Double in a real one. out is assigned only on the paths that return true.
bool parseValue(const XMLElement* element, int depth, Value& out)
{
    std::string_view name = element->Name();
    if (name == "dict" || name == "array") {
        // Only containers are checked. The 64th nested container is accepted and may hold leaves,
        // which are then at depth 65; a 65th container is refused. This also bounds the recursion.
        if (depth > kMaxDepth)
            return false;
        return name == "dict" ? parseDict(element, depth, out) : parseArray(element, depth, out);
    }
    if (name == "true" || name == "false") {
        if (!leafIsEmpty(element))
            return false;
        out = Value(name == "true");
        return true;
    }
    std::string text;
    if (!leafText(element, text))
        return false;
    if (name == "string") {
        out = Value(std::move(text));
        return true;
    }
    if (name == "integer")
        return parseInteger(text, out);
    if (name == "real")
        return parseReal(text, out);
    if (name == "date") {
        out = Value(std::string(trim(text)));
        return true;
    }
    if (name == "data") {
        auto bytes = decodeBase64(text);
        // Tests whether decoding succeeded, not whether there are bytes: an empty data element
        // gives an empty string.
        if (!bytes)
            return false;
        out = Value(std::move(*bytes));
        return true;
    }
    return false; // unknown element, or <key> outside a dict
}

// --- Writing ---------------------------------------------------------------

// Whether the bytes are UTF-8 of characters that XML 1.0 allows, with no
// carriage return (which XML reads back as a line feed).
bool isXmlSafeText(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            // Refusing NUL here matters to leaf as well, which passes text to the printer as a C
            // string and would cut it at the first NUL.
            if (c < 0x20 && c != '\t' && c != '\n')
                return false;
            ++p;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        // The lead byte gives the sequence length and the top bits of the code point. For C3 A9, c
        // & 0x1f is 3, and the loop below makes (3 << 6) | 0x29 = 233.
        if ((c & 0xe0) == 0xc0) {
            length = 2;
            code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            length = 3;
            code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a truncated
        // sequence.
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        // Smallest code point that needs each length, indexed by length, so entries 0 and 1 are
        // never used. It refuses overlong forms: C0 80 decodes to 0, below 0x80.
        static constexpr std::uint32_t kMinimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (code < kMinimum[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe
            || code == 0xffff)
            return false;
        p += length;
    }
    return true;
}

bool isWhiteSpaceOnly(std::string_view text)
{
    // Empty text needs no CDATA, because leaf writes no text node for it.
    if (text.empty())
        return false;
    for (char c : text)
        if (!isXmlSpace(c))
            return false;
    return true;
}

// Instantiated for float and double so that each gets its own shortest digits: 0.1f gives "0.1",
// while widened to double it would give "0.10000000149011612". Infinities and NaN come out as
// words that from_chars reads back.
template <class F>
std::string realText(F value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

class Writer {
public:
    explicit Writer(tinyxml2::XMLPrinter& printer)
        : m_printer(printer)
    {
    }

    // Writes v and everything below it. On false the elements opened so far stay open, so the
    // printer's content must be discarded.
    bool value(const Value& v, int depth)
    {
        switch (v.getType()) {
        // Reached for null vector elements, which keep their place so that later indices do not
        // shift. Null map entries are skipped below, and toXml refuses a null root.
        case Value::Type::Null: return leaf("string", "");
        case Value::Type::Byte:
        case Value::Type::Int: return leaf("integer", std::to_string(v.asInt()));
        case Value::Type::Float: return leaf("real", realText(v.asFloat()));
        case Value::Type::Double: return leaf("real", realText(v.asDouble()));
        case Value::Type::Bool:
            m_printer.OpenElement(v.asBool() ? "true" : "false");
            m_printer.CloseElement();
            return true;
        case Value::Type::String: return string(v.asString());
        case Value::Type::Vector: {
            if (depth > kMaxDepth)
                return false;
            m_printer.OpenElement("array");
            for (const auto& item : v.asValueVector())
                if (!value(item, depth + 1))
                    return false;
            m_printer.CloseElement();
            return true;
        }
        case Value::Type::Map: {
            if (depth > kMaxDepth)
                return false;
            m_printer.OpenElement("dict");
            for (const auto& [key, item] : v.asValueMap()) {
                // The test comes before the key is written; otherwise the dict would hold a key
                // without a value, which parseDict refuses.
                if (item.isNull())
                    continue;
                // this-> is needed because the loop variable key hides the method. An unsafe key
                // fails the whole document, as a key has no data form to fall back on.
                if (!this->key(key) || !value(item, depth + 1))
                    return false;
            }
            m_printer.CloseElement();
            return true;
        }
        case Value::Type::IntKeyMap: {
            if (depth > kMaxDepth)
                return false;
            m_printer.OpenElement("dict");
            for (const auto& [key, item] : v.asIntKeyMap()) {
                if (item.isNull())
                    continue;
                if (!this->key(std::to_string(key)) || !value(item, depth + 1))
                    return false;
            }
            m_printer.CloseElement();
            return true;
        }
        }
        return false;
    }

private:
    bool leaf(const char* name, const std::string& text, bool cdata = false)
    {
        m_printer.OpenElement(name);
        if (!text.empty())
            m_printer.PushText(text.c_str(), cdata);
        m_printer.CloseElement();
        return true;
    }

    // Control characters other than tab and line feed, a carriage return
    // (XML reads it back as a line feed) and bytes that are not UTF-8 cannot
    // go into <string>; <data> reads back as the same String. White space
    // alone goes in CDATA because tinyxml2 drops white-space text.
    bool string(const std::string& text)
    {
        if (!isXmlSafeText(text))
            return leaf("data", encodeBase64(text));
        // CDATA is used for white space only, so the text can never contain the "]]>" that would
        // end the section early.
        return leaf("string", text, isWhiteSpaceOnly(text));
    }

    bool key(const std::string& text)
    {
        if (!isXmlSafeText(text))
            return false;
        return leaf("key", text, isWhiteSpaceOnly(text));
    }

    tinyxml2::XMLPrinter& m_printer;
};

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::optional<Value> parse(std::string_view xml)
{
    // Entities are decoded, and white space around other text is kept so that strings survive
    // exactly. The nodes belong to document, which must live until parseValue has built the Value.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (xml.empty() || document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    const XMLElement* root = nullptr;
    for (const XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        // The XML declaration, comments and the DOCTYPE, which tinyxml2 reports as an unknown
        // node, may surround the root.
        if (node->ToDeclaration() || node->ToComment() || node->ToUnknown())
            continue;
        const XMLElement* element = node->ToElement();
        if (!element || root)
            return std::nullopt; // text, or a second top-level element
        root = element;
    }
    if (!root)
        return std::nullopt;

    const XMLElement* valueElement = nullptr;
    std::string_view rootName = root->Name();
    if (rootName == "plist") {
        for (const XMLNode* node = root->FirstChild(); node; node = node->NextSibling()) {
            if (node->ToComment())
                continue;
            const XMLElement* element = node->ToElement();
            if (!element || valueElement)
                return std::nullopt;
            valueElement = element;
        }
        if (!valueElement)
            return std::nullopt;
    } else if (rootName == "dict" || rootName == "array") {
        valueElement = root;
    } else {
        return std::nullopt;
    }

    Value value;
    // The plist element itself does not count towards the depth.
    if (!parseValue(valueElement, 1, value))
        return std::nullopt;
    return value;
}

// A malformed document, another kind of root and an empty dict all look the same here; use parse
// to tell them apart.
ValueMap parseMap(std::string_view xml)
{
    auto value = parse(xml);
    if (!value || value->getType() != Value::Type::Map)
        return {};
    return std::move(value->asValueMap());
}

ValueVector parseVector(std::string_view xml)
{
    auto value = parse(xml);
    if (!value || value->getType() != Value::Type::Vector)
        return {};
    return std::move(value->asValueVector());
}

std::optional<std::string> toXml(const Value& root)
{
    if (root.isNull())
        return std::nullopt;
    // No file makes the printer write to memory, and false selects indented output instead of
    // compact.
    tinyxml2::XMLPrinter printer(nullptr, false);
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    Writer writer(printer);
    if (!writer.value(root, 1))
        return std::nullopt;
    printer.CloseElement();
    // CStrSize counts the terminating NUL, which is left out of the string.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

std::string encodeBase64(std::string_view bytes)
{
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Unsigned bytes keep values above 0x7F from being sign-extended into the neighbouring bits of
    // v.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8) | p[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    if (n - i == 1) {
        // One byte fills two symbols, the second padded with zero bits: 0x4D gives indices 19 and
        // 16, so "TQ==".
        std::uint32_t v = std::uint32_t(p[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (n - i == 2) {
        std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    std::string symbols;
    symbols.reserve(text.size());
    size_t padding = 0;
    for (char c : text) {
        if (isXmlSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0)
            return std::nullopt; // data after padding
        symbols.push_back(c);
    }
    // Padding may be missing, but if present it must complete a group of four: "TQ" and "TQ=="
    // pass, "TQ=" does not. A single leftover symbol carries only 6 bits, too few for a byte.
    if (padding > 2 || (padding > 0 && (symbols.size() + padding) % 4 != 0) || symbols.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    out.reserve(symbols.size() / 4 * 3 + 2);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : symbols) {
        const char* at = std::strchr(kAlphabet, c);
        // strchr also finds the terminator of kAlphabet, so a NUL in the input needs its own test.
        if (!at || c == '\0')
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(at - kAlphabet);
        bits += 6;
        // At most 6 bits are pending after each step, so each symbol yields at most one byte. For
        // "TQ", (19 << 6) | 16 = 1232 holds 12 bits, and 1232 >> 4 = 77 is the byte; the last 4
        // bits are dropped. Older bits shifted off the top of buffer were already written.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

} // namespace engine::plist
