#pragma once

// Told by a chat client how loading its kinds goes.

#include <cstdint>

class ChatSocketListener {
public:
    virtual ~ChatSocketListener() = default;
    // After every join answer, as its last step.
    virtual void onCharSocketJoinFinished() = 0;
    // The kind's namespace connected; its join follows.
    virtual void onLoadStart(std::uint8_t kind) = 0;
    // Loading of the kind ended, with a log or without one.
    virtual void onLoadEnd(std::uint8_t kind) = 0;
};
