#pragma once

// The pieces a socket's server splits its messages into: reading one from
// the engine client's event text, keeping them until their message is whole
// (within the waiting limits of net/InputLimits.h), and reading the joined
// message's envelope.
//
// Threads: main thread only, like the socket that owns them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// One piece {"key", "id", "max", "str"} of the event named `event`.
struct SocketPiece {
    std::string event;
    std::string key;
    std::uint8_t id { 0 };
    std::uint8_t max { 0 };
    std::string str;
};

class SocketPieceReader final {
public:
    // The text {"name", "args": [piece, ...]} whose first argument is the
    // piece's JSON text. False, with `out` unspecified, for anything else.
    // The numbers are taken modulo 256 (id 257 is id 1).
    static bool read(const std::string& text, SocketPiece& out);

    // A joined message's envelope {"data", "h"}, read in place (the text is
    // overwritten): both members must be non-empty texts, which data and tag
    // then view inside joined (each empty when it is not a text).
    enum class Envelope { NotJson, NotEnvelope, Read };
    static Envelope readEnvelope(std::string& joined, std::string_view& data, std::string_view& tag);

    SocketPieceReader() = delete;
};

class SocketPieceJoiner final {
public:
    // Stores the piece (a repeated id replaces the earlier one), dropping the
    // messages that waited longest while the limits are passed; answers
    // whether its message now has `max` pieces.
    bool add(SocketPiece piece);
    // The pieces of a message joined in id order; empty when it is not held.
    std::string joined(const std::string& event, const std::string& key) const;
    void erase(const std::string& event, const std::string& key);
    void clear();

    std::size_t messageCount() const { return m_messages.size(); }
    std::size_t byteCount() const { return m_bytes; }
    // Messages dropped for the limits since the joiner was made.
    std::size_t droppedCount() const { return m_dropped; }

private:
    struct Message {
        std::map<std::uint8_t, std::string> pieces;
        std::size_t bytes { 0 };
        std::uint64_t started { 0 };
    };
    using Id = std::pair<std::string, std::string>; // event, key

    void dropOldest();

    std::map<Id, Message> m_messages;
    std::size_t m_bytes { 0 };
    std::uint64_t m_sequence { 0 };
    std::size_t m_dropped { 0 };
};
