/*
 * Parses JNI method signatures and checks values against them, and offers readable text and
 * forgiving typed reads for the same values. parse walks the signature once through readType and
 * keeps one Kind per argument plus one for the result; acceptsArguments and acceptsResult then
 * compare values with those kinds through accepts. Matching is by exact type, without numeric
 * conversion. The readers at the end never fail: they answer a default where the checks would
 * refuse.
 */
#include "device/JavaValue.h"

#include <cstdio>

namespace device {

// Reads one type at `at`; arrays other than byte[] count as objects.
bool JavaSignature::readType(std::string_view signature, std::size_t& at, Kind& kind, bool allowVoid)
{
    // On success `at` ends just past the type, which lets parse call this in a loop. After a
    // failure `at` and `kind` may already have changed and must not be used.
    if (at >= signature.size())
        return false;
    char c = signature[at++];
    switch (c) {
    case 'Z':
        kind = Kind::Boolean;
        return true;
    case 'B':
    case 'C':
    case 'S':
    case 'I':
        kind = Kind::Int;
        return true;
    case 'J':
        kind = Kind::Long;
        return true;
    case 'F':
        kind = Kind::Float;
        return true;
    case 'D':
        kind = Kind::Double;
        return true;
    case 'V':
        kind = Kind::Void;
        return allowVoid;
    case 'L': {
        auto end = signature.find(';', at);
        if (end == std::string_view::npos || end == at)
            return false;
        // Only this exact class becomes String. Any other class, java/lang/Object included,
        // becomes Object and so accepts null alone.
        kind = signature.substr(at, end - at) == "java/lang/String" ? Kind::String : Kind::Object;
        at = end + 1;
        return true;
    }
    case '[': {
        // Looks at the next letter before the recursion moves `at`. "[B" gives Bytes, while "[[B"
        // sees another bracket here and gives Object. Void is not allowed as an element, so "[V"
        // fails.
        bool byteArray = at < signature.size() && signature[at] == 'B';
        Kind element;
        if (!readType(signature, at, element, false))
            return false;
        kind = byteArray ? Kind::Bytes : Kind::Object;
        return true;
    }
    default:
        return false;
    }
}

bool JavaSignature::parse(std::string_view signature, JavaSignature& out)
{
    // Built apart and moved into `out` at the end, so a failed parse leaves the caller's object as
    // it was.
    JavaSignature parsed;
    if (signature.empty() || signature.front() != '(')
        return false;
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        Kind kind;
        if (!readType(signature, at, kind, false))
            return false;
        parsed.m_arguments.push_back(kind);
    }
    if (at >= signature.size())
        return false;
    ++at;
    // The result must use up the text. For "([B[B)Z" the arguments end at index 5, Z is read at 6,
    // and `at` becomes 7, the length; one more letter would make it fail.
    if (!readType(signature, at, parsed.m_result, true) || at != signature.size())
        return false;
    out = std::move(parsed);
    return true;
}

bool JavaSignature::accepts(Kind kind, const JavaValue& value)
{
    bool isNull = std::holds_alternative<std::monostate>(value);
    switch (kind) {
    case Kind::Boolean:
        return std::holds_alternative<bool>(value);
    case Kind::Int:
        return std::holds_alternative<std::int32_t>(value);
    case Kind::Long:
        return std::holds_alternative<std::int64_t>(value);
    case Kind::Float:
        return std::holds_alternative<float>(value);
    case Kind::Double:
        return std::holds_alternative<double>(value);
    case Kind::String:
        return isNull || std::holds_alternative<std::string>(value);
    case Kind::Bytes:
        return isNull || std::holds_alternative<JavaBytes>(value);
    case Kind::Object:
    case Kind::Void:
        return isNull;
    }
    return false;
}

bool JavaSignature::acceptsArguments(const JavaArgs& args) const
{
    if (args.size() != m_arguments.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Compares by position, and the size check above keeps both indexes in range.
        if (!accepts(m_arguments[i], args[i]))
            return false;
    }
    return true;
}

bool JavaSignature::acceptsResult(const JavaValue& result) const
{
    return accepts(m_result, result);
}

std::string toString(const JavaValue& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(float v) const { return format(v) + "F"; }
        std::string operator()(double v) const { return format(v); }
        std::string operator()(const std::string& v) const
        {
            std::string out = "\"";
            for (char c : v) {
                if (c == '"' || c == '\\')
                    out.push_back('\\');
                out.push_back(c);
            }
            return out + "\"";
        }
        std::string operator()(const JavaBytes& v) const { return "byte[" + std::to_string(v.size()) + "]"; }
        static std::string format(double v)
        {
            char buffer[32];
            // %g keeps six significant digits, so 1234567.0 reads as 1.23457e+06 and a double 2.0
            // reads as 2. The text is for people and does not always give the exact value back.
            std::snprintf(buffer, sizeof buffer, "%g", v);
            return buffer;
        }
    };
    return std::visit(Visitor {}, value);
}

std::string toString(const JavaArgs& args)
{
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ", ";
        out += toString(args[i]);
    }
    return out + ")";
}

namespace {
// Needs the exact alternative and returns a copy. A zero or empty answer may therefore mean a
// missing argument, another type, or a real zero or empty value.
template <typename T> T argumentAs(const JavaArgs& args, std::size_t index)
{
    if (index < args.size()) {
        if (const auto* value = std::get_if<T>(&args[index]))
            return *value;
    }
    return T {};
}
} // namespace

std::string stringArgument(const JavaArgs& args, std::size_t index)
{
    return argumentAs<std::string>(args, index);
}

bool isNullArgument(const JavaArgs& args, std::size_t index)
{
    // A missing argument is not a null one: this gives false past the end of the list, while
    // stringArgument gives the empty text for both.
    return index < args.size() && std::holds_alternative<std::monostate>(args[index]);
}

std::int32_t intArgument(const JavaArgs& args, std::size_t index)
{
    return argumentAs<std::int32_t>(args, index);
}

std::int64_t longArgument(const JavaArgs& args, std::size_t index)
{
    return argumentAs<std::int64_t>(args, index);
}

double doubleArgument(const JavaArgs& args, std::size_t index)
{
    // The one reader that takes two types: a float widens to double without loss. An int is not
    // converted and gives 0.0.
    if (index < args.size()) {
        if (const auto* d = std::get_if<double>(&args[index]))
            return *d;
        if (const auto* f = std::get_if<float>(&args[index]))
            return *f;
    }
    return 0.0;
}

JavaBytes bytesArgument(const JavaArgs& args, std::size_t index)
{
    return argumentAs<JavaBytes>(args, index);
}

} // namespace device
