#include "core/SocketPieces.h"

#include "core/ServerResponse.h"
#include "core/Variant.h"

#include "net/InputLimits.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// In place and without recursion: a hostile nesting costs memory, not stack.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag;

// The few values of a piece or an envelope fit in a buffer on the stack; the
// default pool would take (and hand back) 64 KiB from the heap per parse.
using Pool = rapidjson::MemoryPoolAllocator<>;
using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, Pool>;
constexpr std::size_t kPoolBytes = 2048;

// A decoded string up to its first NUL, as the JSON reader hands strings on.
std::string_view textOf(const rapidjson::Value& value)
{
    const char* str = value.GetString();
    const std::size_t length = value.GetStringLength();
    const void* nul = std::memchr(str, '\0', length);
    return { str, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - str) : length };
}

// A member's scalar as the answer readers see it: numbers in the signed
// 32-bit range as integers, other numbers as doubles.
Variant scalarOf(const rapidjson::Value& value)
{
    if (value.IsString())
        return Variant(std::string(textOf(value)));
    if (value.IsInt())
        return Variant(static_cast<std::int32_t>(value.GetInt()));
    if (value.IsNumber())
        return Variant(value.GetDouble());
    if (value.IsBool())
        return Variant(value.GetBool());
    return {};
}

// The last member of that name, as the answer readers keep it.
const rapidjson::Value* memberOf(const rapidjson::Value& object, std::string_view name)
{
    const rapidjson::Value* found = nullptr;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        if (textOf(it->name) == name)
            found = &it->value;
    }
    return found;
}

std::uint8_t byteOf(const rapidjson::Value* value)
{
    return static_cast<std::uint8_t>(value ? ServerResponse::getIVal(scalarOf(*value), 0) : 0);
}

std::string textMemberOf(const rapidjson::Value* value)
{
    if (!value)
        return {};
    if (value->IsString())
        return std::string(textOf(*value));
    return ServerResponse::getString(scalarOf(*value), "");
}

} // namespace

bool SocketPieceReader::read(const std::string& text, SocketPiece& out)
{
    // One buffer for both levels: the event is decoded in place, then the
    // piece inside its first argument, which the first pass left decoded
    // and NUL-terminated in that buffer.
    std::string buffer = text;
    char poolBuffer[kPoolBytes];
    Pool pool(poolBuffer, sizeof poolBuffer);
    Document event(&pool);
    if (event.ParseInsitu<kParseFlags>(buffer.data()).HasParseError() || !event.IsObject())
        return false;
    const rapidjson::Value* name = memberOf(event, "name");
    const rapidjson::Value* args = memberOf(event, "args");
    if (!name || !name->IsString() || !args || !args->IsArray() || args->Empty() || !(*args)[0].IsString())
        return false;
    const rapidjson::Value& argument = (*args)[0];
    char* pieceText = const_cast<char*>(argument.GetString());
    // A piece holding a NUL is cut there, as every decoded string is.
    pieceText[textOf(argument).size()] = '\0';
    Document piece(&pool);
    if (piece.ParseInsitu<kParseFlags>(pieceText).HasParseError() || !piece.IsObject())
        return false;
    out.event = std::string(textOf(*name));
    out.key = textMemberOf(memberOf(piece, "key"));
    out.id = byteOf(memberOf(piece, "id"));
    out.max = byteOf(memberOf(piece, "max"));
    out.str = textMemberOf(memberOf(piece, "str"));
    return true;
}

SocketPieceReader::Envelope SocketPieceReader::readEnvelope(std::string& joined, std::string& data, std::string& tag)
{
    char poolBuffer[kPoolBytes];
    Pool pool(poolBuffer, sizeof poolBuffer);
    Document envelope(&pool);
    if (envelope.ParseInsitu<kParseFlags>(joined.data()).HasParseError())
        return Envelope::NotJson;
    if (!envelope.IsObject())
        return Envelope::NotEnvelope;
    auto text = [&envelope](std::string_view name) {
        const rapidjson::Value* value = memberOf(envelope, name);
        return value && value->IsString() ? std::string(textOf(*value)) : std::string();
    };
    data = text("data");
    tag = text("h");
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
    out.reserve(found->second.bytes);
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
