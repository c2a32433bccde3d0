#pragma once

// One real-time connection per namespace. Built so far: the socket as the
// registry creates it, knowing its namespace and not connected.
//
// Threads: main thread only.

#include "core/SocketNameSpace.h"

#include "engine/Node.h"

#include <string>

class Socket : public engine::Node {
public:
    // Autoreleased.
    static Socket* create(SocketNameSpace nameSpace);
    // The namespace's path ("lobby", "battleWait", ...); empty for 0 and for
    // values above 17.
    static std::string getNameSpaceName(SocketNameSpace nameSpace);

    SocketNameSpace getNameSpace() const { return m_nameSpace; }

protected:
    Socket() = default;
    using Node::init;
    bool init(SocketNameSpace nameSpace);
    const char* getDumpKind() const override { return "Socket"; }

private:
    SocketNameSpace m_nameSpace { SocketNameSpace::None };
};
