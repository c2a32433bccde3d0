#pragma once

// The outcome of friend requests ("確認", "閉じる"): sent, or which of the
// five refusals the server gave; for "already friends" and "pending" the
// player's panel when he is among the candidates. Closing it pops itself and
// the scene under it (the request popup, or the caller's screen or popup the
// status request came from), whatever kind of caller opened it: a popup
// without a way out would hold the player.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>
#include <vector>

class FriendApplyEndPopup : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    // True exactly for the five request refusals.
    static bool checkErrorCode(std::int16_t code);
    // The text for the code; any other code reads as sent.
    static std::string makeMessage(std::int16_t code);

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(std::uint8_t kind, std::int16_t code, const std::vector<std::uint32_t>& ownIds,
        const std::vector<std::uint32_t>& avatarIds);
    virtual bool init(std::uint8_t kind, std::int16_t code, const std::vector<std::uint32_t>& ownIds,
        const std::vector<std::uint32_t>& avatarIds);

    virtual void callbackClose(engine::Ref* sender);
    std::uint8_t getSceneKind() const { return m_sceneKind; }

protected:
    using PopupBaseScene::init;
    FriendApplyEndPopup() = default;
    const char* getDumpKind() const override { return "FriendApplyEndPopup"; }

private:
    std::uint8_t m_sceneKind { 0 };
    bool m_closed { false };
};
