#pragma once

// The player answers yes to every reconnect popup while this lives: the
// game's own resend after a lost answer, as the transport never resends a
// request by itself. The yes runs in the next frame, as a tap would.

#include "core/ServerResponse.h"

#include "engine/Director.h"

namespace support {

class ReconnectYes final {
public:
    ReconnectYes()
    {
        ServerResponse::setOnReconnectPopup([this](std::function<void()> onYes, std::function<void()>) {
            ++m_shown;
            engine::Director::getInstance()->performOnMainThread(std::move(onYes));
        });
    }
    ~ReconnectYes() { ServerResponse::setOnReconnectPopup(nullptr); }
    ReconnectYes(const ReconnectYes&) = delete;
    ReconnectYes& operator=(const ReconnectYes&) = delete;

    int shown() const { return m_shown; }

private:
    int m_shown { 0 };
};

} // namespace support
