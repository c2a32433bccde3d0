#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace device {

using JavaBytes = std::vector<std::uint8_t>;

// One argument or result of a Java call, by the Java type it stands for:
// null (also a void result and any object other than a string or a byte
// array), boolean, int (and byte, char, short), long, float, double, String,
// byte[].
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaBytes>;
using JavaArgs = std::vector<JavaValue>;

// A Java method or native by its class path, name and JNI signature, as the
// game's bridge names it: { "velmora/app/MainActivity", "openURL", "(Ljava/lang/String;)V" }.
struct MethodId {
    std::string_view className;
    std::string_view name;
    std::string_view signature;
};

// What a Java method does with its arguments; its result must fit the
// signature's return type (std::monostate for void).
using JavaFunction = std::function<JavaValue(const JavaArgs& args)>;

// The shape of a JNI signature: the argument types and the return type, each
// as one of the JavaValue alternatives' indexes. Null is accepted wherever a
// String or an object is expected, as in Java.
class JavaSignature final {
public:
    // Fails on anything that is not a well-formed method signature.
    static bool parse(std::string_view signature, JavaSignature& out);

    bool acceptsArguments(const JavaArgs& args) const;
    bool acceptsResult(const JavaValue& result) const;

private:
    enum class Kind { Boolean, Int, Long, Float, Double, String, Bytes, Object, Void };
    static bool readType(std::string_view signature, std::size_t& at, Kind& kind, bool allowVoid);
    static bool accepts(Kind kind, const JavaValue& value);

    std::vector<Kind> m_arguments;
    Kind m_result { Kind::Void };
};

// Readable forms for records and logs: null, true, 5, 5L, 1.5F, 1.5, "text"
// (quotes and backslashes escaped), byte[3].
std::string toString(const JavaValue& value);
std::string toString(const JavaArgs& args);

// Typed reads of an argument list; a missing or differently typed argument
// gives the default.
std::string stringArgument(const JavaArgs& args, std::size_t index);
bool isNullArgument(const JavaArgs& args, std::size_t index);
std::int32_t intArgument(const JavaArgs& args, std::size_t index);
std::int64_t longArgument(const JavaArgs& args, std::size_t index);
double doubleArgument(const JavaArgs& args, std::size_t index);
JavaBytes bytesArgument(const JavaArgs& args, std::size_t index);

} // namespace device
