/*
 * Turns addresses and Socket.IO packets into structures and back, without any I/O or shared state.
 * An address is split into host, port, namespace and query, from which the handshake target and
 * Host header are built. Incoming packets are first cut into type, namespace, acknowledgement id
 * and raw payload; the payload is parsed as JSON only by the functions that need its contents. The
 * encoders return whole Engine.IO frames, while parsePacket expects the text after the Engine.IO
 * type character.
 */
#include "net/detail/SioProtocol.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>

namespace net::detail::sio {
namespace {

// The caller may pass a null error when it doesn't want the reason.
bool fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

// Empty text is not a number. The cast matters because isdigit is undefined for negative char
// values.
bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string toJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool parseJson(std::string_view text, rapidjson::Document& document)
{
    // The length is passed along because a string_view need not end in a zero byte.
    document.Parse(text.data(), text.size());
    return !document.HasParseError();
}

std::string nspPrefix(const std::string& nsp)
{
    // The default namespace is left out of a packet: "/chat" gives "/chat,", while "/" and an
    // empty name give nothing.
    return nsp.empty() || nsp == "/" ? std::string() : nsp + ",";
}

} // namespace

std::optional<Address> parseAddress(std::string_view text, std::string* error)
{
    Address address;
    if (auto scheme = text.find("://"); scheme != std::string_view::npos) {
        auto name = text.substr(0, scheme);
        if (name == "wss" || name == "https")
            address.tls = true;
        else if (name != "ws" && name != "http") {
            fail(error, "unknown scheme");
            return std::nullopt;
        }
        text.remove_prefix(scheme + 3);
    }
    auto pathStart = text.find_first_of("/?");
    auto authority = text.substr(0, pathStart);
    // substr throws for a start of npos, so an address without path or query needs its own case.
    std::string_view rest = pathStart == std::string_view::npos ? std::string_view() : text.substr(pathStart);

    std::string_view port;
    if (authority.starts_with("[")) {
        auto close = authority.find(']');
        if (close == std::string_view::npos) {
            fail(error, "unclosed '[' in host");
            return std::nullopt;
        }
        // The brackets are stripped here and put back by hostHeader. In "[::1]:3000" the bracket
        // closes at 4, so 3 characters from 1 give "::1" and ":3000" remains.
        address.host = std::string(authority.substr(1, close - 1));
        auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                fail(error, "bad text after host");
                return std::nullopt;
            }
            port = after.substr(1);
        }
    } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        address.host = std::string(authority.substr(0, colon));
        port = authority.substr(colon + 1);
    } else {
        address.host = std::string(authority);
    }
    if (address.host.empty()) {
        fail(error, "no host");
        return std::nullopt;
    }
    if (port.empty() && authority.find(':') == std::string_view::npos)
        address.port = address.tls ? "443" : "80";
    else if (!allDigits(port) || port.size() > 5 || std::stoi(std::string(port)) > 65535) {
        fail(error, "bad port");
        return std::nullopt;
    } else
        address.port = std::string(port);

    auto query = rest.find('?');
    auto path = rest.substr(0, query);
    if (query != std::string_view::npos)
        address.query = std::string(rest.substr(query + 1));
    // Trailing slashes don't make another namespace: "/chat//" becomes "/chat". A single "/" is
    // kept, and an empty path becomes "/".
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    address.nsp = path.empty() ? std::string("/") : std::string(path);
    return address;
}

std::string handshakeTarget(const Address& address)
{
    // The path is the same for all namespaces; the namespace travels later in the CONNECT packet.
    // Only the address's query is added to the target.
    std::string target = "/socket.io/?EIO=4&transport=websocket";
    if (!address.query.empty())
        target += "&" + address.query;
    return target;
}

std::string hostHeader(const Address& address)
{
    // A colon in the host marks an IPv6 address, which needs brackets to set it apart from the
    // port: "::1" and "3000" give "[::1]:3000".
    bool v6 = address.host.find(':') != std::string::npos;
    return (v6 ? "[" + address.host + "]" : address.host) + ":" + address.port;
}

std::optional<OpenInfo> parseOpen(std::string_view json)
{
    rapidjson::Document document;
    if (!parseJson(json, document) || !document.IsObject())
        return std::nullopt;
    OpenInfo info;
    // Fields that are missing or of another type keep their defaults, so an empty object is
    // accepted. Only text that is not a JSON object, or a negative time, is refused.
    if (auto it = document.FindMember("sid"); it != document.MemberEnd() && it->value.IsString())
        info.sid = it->value.GetString();
    if (auto it = document.FindMember("pingInterval"); it != document.MemberEnd() && it->value.IsInt())
        info.pingInterval = it->value.GetInt();
    if (auto it = document.FindMember("pingTimeout"); it != document.MemberEnd() && it->value.IsInt())
        info.pingTimeout = it->value.GetInt();
    if (info.pingInterval < 0 || info.pingTimeout < 0)
        return std::nullopt;
    return info;
}

// Traced example: 2/chat,17["move","e4"] gives an Event in "/chat" with ackId 17 and payload
// ["move","e4"]. The payload is not checked here.
std::optional<Packet> parsePacket(std::string_view text)
{
    if (text.empty() || text[0] < '0' || text[0] > '6')
        return std::nullopt;
    Packet packet;
    packet.type = static_cast<PacketType>(text[0] - '0');
    size_t i = 1;
    if (packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck) {
        auto dash = text.find('-', i);
        if (dash == std::string_view::npos || !allDigits(text.substr(i, dash - i)))
            return std::nullopt;
        packet.attachments = std::stoi(std::string(text.substr(i, dash - i)));
        i = dash + 1;
    }
    if (i < text.size() && text[i] == '/') {
        // A packet without payload may leave out the comma, so the namespace then runs to the end
        // of the text.
        auto comma = text.find(',', i);
        if (comma == std::string_view::npos) {
            packet.nsp = std::string(text.substr(i));
            i = text.size();
        } else {
            packet.nsp = std::string(text.substr(i, comma - i));
            i = comma + 1;
        }
    }
    size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    if (digits > i) {
        // Up to 18 digits always fit a long long, so stoll can't go out of range.
        if (digits - i > 18)
            return std::nullopt;
        packet.ackId = std::stoll(std::string(text.substr(i, digits - i)));
        i = digits;
    }
    packet.payload = std::string(text.substr(i));
    return packet;
}

std::string encodeConnect(const std::string& nsp)
{
    // The 4 is the Engine.IO message type and the 0 the Socket.IO CONNECT type; "/chat" gives
    // "40/chat,".
    return std::string("40") + nspPrefix(nsp);
}

std::string encodeDisconnect(const std::string& nsp)
{
    return std::string("41") + nspPrefix(nsp);
}

std::string encodeEvent(const std::string& nsp, const std::string& event, const std::string& text)
{
    // Building the array with the JSON library takes care of escaping quotes and control
    // characters. Event "say" with text "hi" in the default namespace gives 42["say","hi"].
    rapidjson::Document array(rapidjson::kArrayType);
    auto& allocator = array.GetAllocator();
    array.PushBack(rapidjson::Value(event.data(), static_cast<rapidjson::SizeType>(event.size()), allocator), allocator);
    array.PushBack(rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
    return std::string("42") + nspPrefix(nsp) + toJson(array);
}

std::string encodeAck(const std::string& nsp, long long id)
{
    return std::string("43") + nspPrefix(nsp) + std::to_string(id) + "[]";
}

// Reshapes the payload array into an object: ["move","e4",5] gives the name "move" and the text
// {"name":"move","args":["e4",5]}. An array that is empty or doesn't start with a string gives no
// result.
std::optional<EventText> eventText(std::string_view payload)
{
    rapidjson::Document document;
    if (!parseJson(payload, document) || !document.IsArray() || document.Empty() || !document[0].IsString())
        return std::nullopt;
    auto& allocator = document.GetAllocator();
    EventText result;
    result.name = std::string(document[0].GetString(), document[0].GetStringLength());
    rapidjson::Value args(rapidjson::kArrayType);
    // RapidJSON moves values on assignment and PushBack, so the elements are copied explicitly and
    // the document stays whole for the name below.
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i)
        args.PushBack(rapidjson::Value(document[i], allocator), allocator);
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("name", rapidjson::Value(document[0], allocator), allocator);
    object.AddMember("args", args, allocator);
    result.text = toJson(object);
    return result;
}

// Gives the same form as eventText for a single string argument: "say" and "hi" become
// {"name":"say","args":["hi"]}.
std::string eventTextWithString(const std::string& name, const std::string& arg)
{
    rapidjson::Document object(rapidjson::kObjectType);
    auto& allocator = object.GetAllocator();
    rapidjson::Value args(rapidjson::kArrayType);
    args.PushBack(rapidjson::Value(arg.data(), static_cast<rapidjson::SizeType>(arg.size()), allocator), allocator);
    object.AddMember("name", rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator), allocator);
    object.AddMember("args", args, allocator);
    return toJson(object);
}

std::string firstArgumentText(std::string_view payload)
{
    rapidjson::Document document;
    if (!parseJson(payload, document) || !document.IsArray() || document.Size() < 2)
        return {};
    const auto& first = document[1];
    // A string is returned without its quotes and anything else as JSON, so ["message",{"a":1}]
    // gives {"a":1}.
    if (first.IsString())
        return std::string(first.GetString(), first.GetStringLength());
    return toJson(first);
}

std::string connectErrorText(std::string_view payload)
{
    rapidjson::Document document;
    // Tries the object's "message", then a plain JSON string. Any other payload is returned as it
    // came, so {"code":3} is shown whole.
    if (parseJson(payload, document)) {
        if (document.IsObject()) {
            if (auto it = document.FindMember("message"); it != document.MemberEnd() && it->value.IsString())
                return std::string(it->value.GetString(), it->value.GetStringLength());
        }
        if (document.IsString())
            return std::string(document.GetString(), document.GetStringLength());
    }
    return payload.empty() ? std::string("connect error") : std::string(payload);
}

} // namespace net::detail::sio
