// The piece reader against hostile event texts, and what it reads from
// well-formed ones. The join and its limits are tried through the socket
// (SocketTest).

#include "core/SocketPieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// Holds its own strings, so a result can be compared after the text and the piece it came from are
// gone.
struct Read {
    std::string event;
    std::string key;
    int id;
    int max;
    std::string str;
    bool operator==(const Read&) const = default;
};

std::optional<Read> readOf(const std::string& text)
{
    SocketPiece piece;
    // Nothing stands for a refusal, which keeps it apart from an accepted piece whose members are
    // all missing, such as { "e", "", 0, 0, "" }.
    if (!SocketPieceReader::read(text, piece))
        return std::nullopt;
    return Read { piece.event, piece.key, piece.id, piece.max, piece.str };
}

TEST(SocketPieceReaderTest, ReadsTheFirstArgumentsPieceAndRefusesEverythingElse)
{
    // A reader that recursed once for each bracket could exhaust the stack at 100000 levels. The
    // cases below want such text refused where the event or the piece is expected, but skipped
    // where it is the value of a member nobody reads.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        // Two levels of JSON: the event is an object, and its first argument is a string that
        // itself holds the piece's JSON. This is why quotes inside the piece carry a backslash,
        // and its own escapes two.
        std::string text;
        std::optional<Read> expected;
    };
    // Worked numbers: "258" gives 258 - 256 = 2, and -255.9 loses its fraction and gives -255 +
    // 256 = 1. 4294967297 gives 255, the low byte of the largest 32-bit int, and not the 1 that a
    // plain modulo would give. 1e400 is above the largest double and refuses the whole text, even
    // in a member nobody reads, while 1e-400 is just zero. In 0.0000000001e-2147483639 the ten
    // decimals lower the exponent to -2147483649, one below the smallest 32-bit int, and the
    // result must still be zero.
    const Case cases[] {
        { "a piece", R"({"name":"e","args":["{\"key\":\"k\",\"id\":1,\"max\":2,\"str\":\"ab\"}"]})",
            Read { "e", "k", 1, 2, "ab" } },
        { "later arguments are ignored", R"({"name":"e","args":["{\"id\":0}",5,{}]})", Read { "e", "", 0, 0, "" } },
        { "numbers modulo 256, texts and fractions as the answer readers take them",
            R"({"name":"e","args":["{\"key\":7,\"id\":\"258\",\"max\":-255.9,\"str\":\"\"}"]})",
            Read { "e", "7", 2, 1, "" } },
        { "beyond 32 bits, a double", R"({"name":"e","args":["{\"id\":4294967297,\"max\":1}"]})",
            Read { "e", "", 255, 1, "" } },
        { "the last of a repeated member", R"({"name":"a","name":"e","args":["{\"str\":\"x\",\"str\":\"y\"}"]})",
            Read { "e", "", 0, 0, "y" } },
        { "a string cut at its NUL", R"({"name":"e","args":["{\"str\":\"a\\u0000b\"}"]})",
            Read { "e", "", 0, 0, "a" } },
        { "a piece cut at a NUL of its own", R"({"name":"e","args":["{\"str\":\"a\"}\u0000garbage"]})",
            Read { "e", "", 0, 0, "a" } },
        { "empty", "", std::nullopt },
        { "not JSON", "name", std::nullopt },
        { "an array", "[]", std::nullopt },
        { "no name", R"({"args":["{}"]})", std::nullopt },
        { "a name that is not text", R"({"name":1,"args":["{}"]})", std::nullopt },
        { "no args", R"({"name":"e"})", std::nullopt },
        { "args an object", R"({"name":"e","args":{"0":"{}"}})", std::nullopt },
        { "args empty", R"({"name":"e","args":[]})", std::nullopt },
        { "first argument an object", R"({"name":"e","args":[{"id":0}]})", std::nullopt },
        { "piece not JSON", R"({"name":"e","args":["piece"]})", std::nullopt },
        { "piece an array", R"({"name":"e","args":["[1]"]})", std::nullopt },
        { "piece cut off", R"({"name":"e","args":["{\"str\":\"ab"]})", std::nullopt },
        { "a bad escape", R"({"name":"e","args":["\q"]})", std::nullopt },
        { "trailing text", R"({"name":"e","args":["{}"]} x)", std::nullopt },
        { "nested without end", deep, std::nullopt },
        { "a piece nested without end", R"({"name":"e","args":[")" + deep + R"("]})", std::nullopt },
        { "deep nesting in members nobody reads",
            R"({"x":)" + deep + R"(,"name":"e","args":["{\"y\":)" + deep + R"(,\"id\":3}",)" + deep + "]}",
            Read { "e", "", 3, 0, "" } },
        { "the last args counts", R"({"name":"e","args":["{\"id\":1}"],"args":["{\"id\":2}"]})", Read { "e", "", 2, 0, "" } },
        { "the last args counts, even when it is not a piece", R"({"name":"e","args":["{\"id\":1}"],"args":["x"]})",
            std::nullopt },
        { "the name after the args", R"({"args":["{\"id\":1}"],"name":"e"})", Read { "e", "", 1, 0, "" } },
        { "a first argument nested, then a text", R"({"name":"e","args":[["{}"],"{}"]})", std::nullopt },
        { "members inside the first argument are not the event's",
            R"({"args":[{"name":"e"},"{}"]})", std::nullopt },
        { "members of a nested object are not the piece's",
            R"({"name":"e","args":["{\"o\":{\"id\":9,\"str\":\"no\"},\"id\":1}"]})", Read { "e", "", 1, 0, "" } },
        { "an object or array member reads as none", R"({"name":"e","args":["{\"key\":[1],\"id\":{},\"str\":[\"s\"]}"]})",
            Read { "e", "", 0, 0, "" } },
        { "booleans and null as the answer readers take them",
            R"({"name":"e","args":["{\"key\":true,\"id\":true,\"max\":null,\"str\":false}"]})",
            Read { "e", "", 0, 0, "" } },
        { "a root array holding the members", R"([{"name":"e","args":["{}"]}])", std::nullopt },
        { "a number no double holds in the piece", R"({"name":"e","args":["{\"id\":1e400}"]})", std::nullopt },
        { "a number no double holds in the event", R"({"name":"e","n":-1e400,"args":["{}"]})", std::nullopt },
        { "an exponent that would overflow RapidJSON's own conversion",
            R"({"name":"e","args":["{\"id\":0.0000000001e-2147483639,\"max\":2}"]})", Read { "e", "", 0, 2, "" } },
        { "a tiny number is zero", R"({"name":"e","args":["{\"id\":1e-400,\"max\":2}"]})", Read { "e", "", 0, 2, "" } },
        { "escapes of both levels", R"({"name":"e\u0041","args":["{\"str\":\"a\\\/b\\u00e9\\n\"}"]})",
            Read { "eA", "", 0, 0, "a/b\xC3\xA9\n" } },
        { "a raw NUL ends the text", std::string(R"({"name":"e","args":["{}"]})") + '\0' + "garbage",
            Read { "e", "", 0, 0, "" } },
    };
    // The description goes into the failure message, since all cases share this one expectation.
    for (const Case& c : cases)
        EXPECT_EQ(readOf(c.text), c.expected) << c.what;
}

// Read needs both "data" and "h" as non-empty texts in an object. NotJson is for text that does
// not parse as a whole, such as a join with a piece missing; NotEnvelope is for valid JSON of
// another shape.
TEST(SocketPieceReaderTest, ReadsTheEnvelopeInPlace)
{
    using Envelope = SocketPieceReader::Envelope;
    struct Case {
        const char* what;
        std::string joined;
        Envelope expected;
        std::string data;
        std::string tag;
    };
    const Case cases[] {
        { "an envelope", R"({"data":"ZGF0YQ==","h":"dGFn"})", Envelope::Read, "ZGF0YQ==", "dGFn" },
        { "escapes decoded", R"({"h":"a\/b","data":"x\u0041"})", Envelope::Read, "xA", "a/b" },
        { "the last of a repeated member", R"({"data":"a","data":"b","h":"t"})", Envelope::Read, "b", "t" },
        { "other members ignored", R"({"o":{"data":"no"},"data":"d","x":[1,{"h":2}],"h":"t"})", Envelope::Read, "d",
            "t" },
        { "a text cut at its NUL", R"({"data":"d\u0000x","h":"t"})", Envelope::Read, "d", "t" },
        { "cut off", R"({"data":"d","h":"t")", Envelope::NotJson, "", "" },
        { "a later piece missing", R"({"data":"ZGF0)", Envelope::NotJson, "", "" },
        { "empty", "", Envelope::NotJson, "", "" },
        { "trailing text", R"({"data":"d","h":"t"} x)", Envelope::NotJson, "", "" },
        { "an array", R"([{"data":"d","h":"t"}])", Envelope::NotEnvelope, "", "" },
        { "a text", R"("data")", Envelope::NotEnvelope, "", "" },
        { "no tag", R"({"data":"d"})", Envelope::NotEnvelope, "d", "" },
        { "an empty tag", R"({"data":"d","h":""})", Envelope::NotEnvelope, "d", "" },
        { "a tag that is not text", R"({"data":"d","h":5})", Envelope::NotEnvelope, "d", "" },
        { "data that is not text", R"({"data":{"a":"b"},"h":"t"})", Envelope::NotEnvelope, "", "t" },
        { "a text that empties it", R"({"data":"\u0000d","h":"t"})", Envelope::NotEnvelope, "", "t" },
    };
    for (const Case& c : cases) {
        // The reader takes a text it may change, and the case is const, so each case reads from a
        // copy. The copy must live as long as the two views, which may point into it.
        std::string joined = c.joined;
        // Starting from a value no case expects shows that the reader sets both views on every
        // outcome, failures included.
        std::string_view data = "unset";
        std::string_view tag = "unset";
        const Envelope read = SocketPieceReader::readEnvelope(joined, data, tag);
        EXPECT_EQ(read, c.expected) << c.what;
        EXPECT_EQ(data, c.data) << c.what;
        EXPECT_EQ(tag, c.tag) << c.what;
    }
}

} // namespace
