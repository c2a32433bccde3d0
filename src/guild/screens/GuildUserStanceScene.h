#pragma once

// "希望スタンス設定": a player in no guild says whether guilds may invite him
// and which battle, chat and facility stances he wishes for. Nothing is sent
// while the screen is open; whenever it leaves the running scene (its back,
// the footer, a scene pushed over it) the four values go to the server if
// one differs from the guild state, and the answer writes them there, also
// once the screen is gone. The back returns to the non-member home.
//
// Threads: main thread only.

#include "guild/requests/GuildUserStanceConnect.h"
#include "guild/screens/GuildUi.h"

#include "engine/Layer.h"

#include <array>
#include <cstdint>
#include <string>

class MyScene;

class GuildUserStanceScene final : public engine::Layer, public GuildUserStanceConnect {
public:
    static MyScene* scene();

    void callbackInviteFlg(engine::Ref* button);
    // The invitation wish shown on its two buttons.
    void changeInvite();
    // The picker of a stance row (0 battle, 1 chat, 2 facility), without the
    // not-set option, opened at what the row showed when the screen was
    // built; a pick sets the row to the option's position plus one.
    void openPicker(int row);
    void onExit() override;

    void onErrorUpdate(const std::int16_t& /*code*/) override {}
    void onFinishedUpdate() override {}

    std::uint8_t getInviteFlg() const { return m_values[0]; }
    std::uint8_t getStanceId(int row) const { return m_values[static_cast<std::size_t>(row + 1)]; }
    engine::Node* getStanceButton(int row) const { return m_buttons[static_cast<std::size_t>(row)]; }

private:
    GuildUserStanceScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildUserStanceScene"; }

    // The invitation wish, then the battle, chat and facility stances.
    std::array<std::uint8_t, 4> m_values {};
    std::array<std::string, 3> m_builtNames;
    std::array<engine::Node*, 3> m_buttons {};
    GuildUi::ChoicePair m_invite;
};
