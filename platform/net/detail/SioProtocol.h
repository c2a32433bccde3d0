#pragma once

// Internal to platform/net: the text forms of Engine.IO 4 and Socket.IO 5
// packets as the Socket.IO client uses them, and the parsing of its addresses.
// Pure functions, no I/O.

#include <optional>
#include <string>
#include <string_view>

namespace net::detail::sio {

// "host:4001/lobby", "[::1]:4001/lobby?x=1", "ws://host/lobby", "wss://host:443/".
// A scheme is optional: none, "ws" and "http" mean plain, "wss" and "https" TLS.
// The port defaults to 80 (plain) or 443 (TLS); the namespace to "/".
struct Address {
    std::string host;  // without brackets
    std::string port;
    std::string nsp;   // "/lobby"
    std::string query; // without "?", added to the handshake's query
    bool tls = false;
};
std::optional<Address> parseAddress(std::string_view text, std::string* error = nullptr);

// The request target of the WebSocket upgrade.
std::string handshakeTarget(const Address& address);
// The Host header: "host:port", IPv6 in brackets.
std::string hostHeader(const Address& address);

// Engine.IO packet types, the first character of each text frame.
namespace eio {
constexpr char kOpen = '0';
constexpr char kClose = '1';
constexpr char kPing = '2';
constexpr char kPong = '3';
constexpr char kMessage = '4';
constexpr char kUpgrade = '5';
constexpr char kNoop = '6';
} // namespace eio

struct OpenInfo {
    std::string sid;
    int pingInterval = 25000; // ms
    int pingTimeout = 20000;  // ms
};
// The JSON after the open packet's type character.
std::optional<OpenInfo> parseOpen(std::string_view json);

// Socket.IO packet types.
enum class PacketType { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4, BinaryEvent = 5, BinaryAck = 6 };

struct Packet {
    PacketType type = PacketType::Event;
    std::string nsp = "/";
    int attachments = 0;
    std::optional<long long> ackId;
    std::string payload; // JSON text, may be empty
};
// The text after the Engine.IO message type ('4').
std::optional<Packet> parsePacket(std::string_view text);

// Whole Engine.IO text frames, message type included: "40/lobby,", "42/lobby,[...]".
std::string encodeConnect(const std::string& nsp);
std::string encodeDisconnect(const std::string& nsp);
std::string encodeEvent(const std::string& nsp, const std::string& event, const std::string& text);
std::string encodeAck(const std::string& nsp, long long id); // an acknowledgement without arguments

// An EVENT payload ["name", arg0, arg1, ...] as the client hands it over:
// name = "name", text = {"name":"name","args":[arg0,arg1,...]} (the arguments as
// JSON values, unchanged). Empty when the payload is not such an array.
struct EventText {
    std::string name;
    std::string text;
};
std::optional<EventText> eventText(std::string_view payload);
// {"name":name,"args":[arg]} with one text argument (the "disconnect" event).
std::string eventTextWithString(const std::string& name, const std::string& arg);

// The first argument of an EVENT payload as text: a string as it is, any other
// value as JSON, empty when there is none (the delegate's onMessage).
std::string firstArgumentText(std::string_view payload);

// The text of a CONNECT_ERROR payload: its "message" member, or the payload.
std::string connectErrorText(std::string_view payload);

} // namespace net::detail::sio
