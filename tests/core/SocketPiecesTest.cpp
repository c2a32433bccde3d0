// The piece reader against hostile event texts, and what it reads from
// well-formed ones. The join and its limits are tried through the socket
// (SocketTest).

#include "core/SocketPieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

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
    if (!SocketPieceReader::read(text, piece))
        return std::nullopt;
    return Read { piece.event, piece.key, piece.id, piece.max, piece.str };
}

TEST(SocketPieceReaderTest, ReadsTheFirstArgumentsPieceAndRefusesEverythingElse)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string text;
        std::optional<Read> expected;
    };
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(readOf(c.text), c.expected) << c.what;
}

} // namespace
