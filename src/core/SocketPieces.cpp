// The texts of a message are long runs of Base64: RapidJSON's SSE2 scan
// copies them sixteen bytes at a time (every x86-64 processor has SSE2), for
// this file's readers only (their handler types and flags are this file's
// own, so no other file shares the functions it changes). Its aligned loads
// read up to 15 bytes past the end of a text; the buffers it reads keep that
// much room after their text.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif

#include "core/SocketPieces.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/Variant.h"

#include "net/InputLimits.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cstring>

// Each level of a message (the event text, the piece in its first argument,
// the joined envelope) is read once, in place, by RapidJSON's reader with a
// handler that keeps only the few members it looks for: views into the
// decoded text, and the scalars. No value tree is built. Iterative: a
// hostile nesting in a member nobody reads costs memory, not stack. Numbers
// are read by RapidJsonEx's rules.

namespace {

// Room after a text for the SSE2 scan's reads.
constexpr std::size_t kScanRoom = 16;

constexpr unsigned kParseFlags
    = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

using rapidjson::SizeType;

// A decoded string up to its first NUL, as the JSON reader hands strings on.
std::string_view textOf(const char* str, SizeType length)
{
    const void* nul = std::memchr(str, '\0', length);
    return { str, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - str) : length };
}

// The last value of a member of the root object.
struct Member {
    bool present { false };
    bool isText { false };
    std::string_view text; // when isText
    Variant scalar; // a number or a boolean; none for null and containers
    // An array, and whether its first element is a text (then in `first`).
    bool isArray { false };
    bool firstIsText { false };
    std::string_view first;

    // The member as the answer readers see a scalar.
    Variant value() const { return isText ? Variant(text) : scalar; }
    std::string textValue() const { return isText ? std::string(text) : ServerResponse::getString(scalar, ""); }
};

// Reader events into the members named, of a root that is an object.
template <std::size_t N>
class MemberPicker : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MemberPicker<N>> {
public:
    explicit MemberPicker(const std::array<std::string_view, N>& names)
        : m_names(names)
    {
    }

    bool rootIsObject() const { return m_rootIsObject; }
    const Member& member(std::size_t i) const { return m_members[i]; }

    bool Null() { return scalar(Variant()); }
    bool Bool(bool value) { return scalar(Variant(value)); }
    bool RawNumber(const char* str, SizeType length, bool)
    {
        Variant number;
        return RapidJsonEx::readNumber({ str, length }, number) && scalar(std::move(number));
    }
    bool String(const char* str, SizeType length, bool)
    {
        if (Member* member = valueOfMember()) {
            member->isText = true;
            member->text = textOf(str, length);
        } else if (Member* array = firstElement()) {
            array->firstIsText = true;
            array->first = textOf(str, length);
        }
        return true;
    }
    bool Key(const char* str, SizeType length, bool)
    {
        if (m_depth == 1 && m_rootIsObject) {
            const std::string_view name = textOf(str, length);
            const auto found = std::find(m_names.begin(), m_names.end(), name);
            m_current = found == m_names.end() ? kNone : static_cast<std::size_t>(found - m_names.begin());
        }
        return true;
    }
    bool StartObject()
    {
        if (m_depth == 0)
            m_rootIsObject = true;
        else
            container(false);
        ++m_depth;
        return true;
    }
    bool StartArray()
    {
        if (m_depth != 0)
            container(true);
        ++m_depth;
        return true;
    }
    bool EndObject(SizeType) { return end(); }
    bool EndArray(SizeType) { return end(); }

private:
    static constexpr std::size_t kNone = N;

    // The member whose value this event is (fresh), if it is one looked for.
    Member* valueOfMember()
    {
        if (m_depth != 1 || m_current == kNone)
            return nullptr;
        Member& member = m_members[m_current];
        member = Member();
        member.present = true;
        m_current = kNone;
        return &member;
    }
    // The array member whose first element this event is.
    Member* firstElement()
    {
        if (m_depth != 2 || m_array == kNone || m_arrayElements++ != 0)
            return nullptr;
        return &m_members[m_array];
    }
    bool scalar(Variant&& value)
    {
        if (Member* member = valueOfMember())
            member->scalar = std::move(value);
        else
            firstElement();
        return true;
    }
    void container(bool isArray)
    {
        const std::size_t current = m_current;
        if (Member* member = valueOfMember()) {
            member->isArray = isArray;
            if (isArray) {
                m_array = current;
                m_arrayElements = 0;
            }
        } else {
            firstElement();
        }
    }
    bool end()
    {
        --m_depth;
        if (m_depth == 1)
            m_array = kNone;
        return true;
    }

    const std::array<std::string_view, N>& m_names;
    std::array<Member, N> m_members;
    std::size_t m_current { kNone };
    std::size_t m_array { kNone };
    std::size_t m_arrayElements { 0 };
    std::size_t m_depth { 0 };
    bool m_rootIsObject { false };
};

// Parses the NUL-terminated text in place into picker; false for text that
// is not JSON.
template <std::size_t N>
bool pick(char* text, MemberPicker<N>& picker)
{
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(text);
    return !reader.Parse<kParseFlags>(stream, picker).IsError();
}

std::uint8_t byteOf(const Member& member)
{
    return static_cast<std::uint8_t>(member.present ? ServerResponse::getIVal(member.value(), 0) : 0);
}

} // namespace

namespace {

// read(), in buffer.
bool readPiece(std::string& buffer, const std::string& text, SocketPiece& out)
{
    // One buffer for both levels: the event is decoded in place, then the
    // piece inside its first argument, which the first pass left decoded in
    // that buffer.
    buffer.reserve(text.size() + kScanRoom);
    buffer.assign(text);
    static constexpr std::array<std::string_view, 2> kEvent { "name", "args" };
    MemberPicker<2> event(kEvent);
    if (!pick(buffer.data(), event) || !event.rootIsObject())
        return false;
    const Member& name = event.member(0);
    const Member& args = event.member(1);
    if (!name.isText || !args.isArray || !args.firstIsText)
        return false;
    // A piece holding a NUL is cut there, as every decoded string is; the
    // argument lies decoded inside the buffer.
    char* pieceText = buffer.data() + (args.first.data() - buffer.data());
    pieceText[args.first.size()] = '\0';
    static constexpr std::array<std::string_view, 4> kPiece { "key", "id", "max", "str" };
    MemberPicker<4> piece(kPiece);
    if (!pick(pieceText, piece) || !piece.rootIsObject())
        return false;
    out.event = std::string(name.text);
    out.key = piece.member(0).textValue();
    out.id = byteOf(piece.member(1));
    out.max = byteOf(piece.member(2));
    out.str = piece.member(3).textValue();
    return true;
}

} // namespace

bool SocketPieceReader::read(const std::string& text, SocketPiece& out)
{
    // Each thread keeps the buffer for the next event, up to kKeptBytes.
    constexpr std::size_t kKeptBytes = 1u << 20;
    thread_local std::string buffer;
    const bool read = readPiece(buffer, text, out);
    if (buffer.capacity() > kKeptBytes)
        std::string().swap(buffer);
    return read;
}

SocketPieceReader::Envelope SocketPieceReader::readEnvelope(
    std::string& joined, std::string_view& data, std::string_view& tag)
{
    data = {};
    tag = {};
    // The joiner's texts have the scan's room already.
    if (joined.capacity() < joined.size() + kScanRoom)
        joined.reserve(joined.size() + kScanRoom);
    static constexpr std::array<std::string_view, 2> kEnvelope { "data", "h" };
    MemberPicker<2> envelope(kEnvelope);
    if (!pick(joined.data(), envelope))
        return Envelope::NotJson;
    if (!envelope.rootIsObject())
        return Envelope::NotEnvelope;
    data = envelope.member(0).isText ? envelope.member(0).text : std::string_view();
    tag = envelope.member(1).isText ? envelope.member(1).text : std::string_view();
    return data.empty() || tag.empty() ? Envelope::NotEnvelope : Envelope::Read;
}
bool SocketPieceJoiner::add(SocketPiece piece)
{
    Message& message = m_messages[Id(std::move(piece.event), std::move(piece.key))];
    if (message.pieces.empty())
        message.started = ++m_sequence;
    std::string& slot = message.pieces[piece.id];
    m_bytes += piece.str.size();
    m_bytes -= slot.size();
    message.bytes += piece.str.size();
    message.bytes -= slot.size();
    slot = std::move(piece.str);
    const bool complete = message.pieces.size() >= piece.max;
    const std::uint64_t started = message.started;
    while (m_messages.size() > net::limits::kSocketWaitingMessages || m_bytes > net::limits::kSocketWaitingBytes)
        dropOldest();
    // The message itself may have been the one dropped.
    return complete
        && std::any_of(m_messages.begin(), m_messages.end(), [&](const auto& entry) { return entry.second.started == started; });
}

void SocketPieceJoiner::dropOldest()
{
    auto oldest = std::min_element(m_messages.begin(), m_messages.end(),
        [](const auto& a, const auto& b) { return a.second.started < b.second.started; });
    m_bytes -= oldest->second.bytes;
    m_messages.erase(oldest);
    ++m_dropped;
}

std::string SocketPieceJoiner::joined(const std::string& event, const std::string& key) const
{
    const auto found = m_messages.find(Id(event, key));
    if (found == m_messages.end())
        return {};
    std::string out;
    out.reserve(found->second.bytes + kScanRoom);
    for (const auto& [id, text] : found->second.pieces)
        out += text;
    return out;
}

void SocketPieceJoiner::erase(const std::string& event, const std::string& key)
{
    const auto found = m_messages.find(Id(event, key));
    if (found == m_messages.end())
        return;
    m_bytes -= found->second.bytes;
    m_messages.erase(found);
}

void SocketPieceJoiner::clear()
{
    m_messages.clear();
    m_bytes = 0;
}
