#pragma once

// The picture of a chat stamp, for the kit's widgets that show one. The
// chat feature installs the source at start-up; without it (or when it
// answers nothing) a transparent 67 x 67 sprite stands in, so callers can
// always place the answer.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

namespace engine {
class Sprite;
}

class ChatStampImage final {
public:
    using Source = std::function<engine::Sprite*(std::uint32_t stampId)>;

    static void setSource(Source source);
    // Never null.
    static engine::Sprite* getStampImg(std::uint32_t stampId);

private:
    ChatStampImage() = delete;
};
