#pragma once

// The stage of the socket handlers' targets: the socket tests' rig (the
// target's key pair as the server's, the real-time host a silent peer, so
// sockets exist and never connect), the answers' account and database, and
// the server's messages fed to a socket's receive path sealed, as the server
// sends them. Input lines are "EVENT JSON": the payload of one message.

#include "core/SocketNameSpace.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Socket;
namespace engine {
class Node;
}

class FuzzSocketStage final {
public:
    // Once; a fresh socket registry on every call.
    static void stage();
    // The node that holds the sockets' watchdogs.
    static engine::Node* parent();
    // The server's two handshake messages.
    static void handshake(Socket* socket);
    // Every line of the input as a sealed message to the namespace's socket;
    // a frame after each, so that what a handler schedules runs too. The
    // socket is looked up for every line: a handler may close and drop it
    // (a refused match, a left battle), and the lines after that reach no one,
    // as the server's would not.
    static void feed(SocketNameSpace nameSpace, const std::uint8_t* data, std::size_t size);
    // One line "EVENT JSON" likewise; false once the namespace's socket is
    // gone (a line without a space is skipped).
    static bool feedLine(SocketNameSpace nameSpace, const std::string& line);
    // Drops the sockets and what the frame kept alive.
    static void clear();

    FuzzSocketStage() = delete;
};
