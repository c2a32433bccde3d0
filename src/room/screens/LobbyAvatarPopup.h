#pragma once

// The menu that opens when the player touches another player's avatar in a
// room: the avatar's panel and five entries (status, Nice, friend request,
// guild, partner request). The guild and partner entries are greyed unless
// both players have the feature and their guild or partner states allow
// the request. The owner's action gets the chosen entry's code, or −1 when
// the menu is closed without a choice.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

enum class LobbyAvatarPopupProc : std::int8_t {
    Close = -1,
    Status = 0,
    Nice = 1,
    Friend = 2,
    Guild = 3,
    Partner = 4,
};

class LobbyAvatarPopup final : public PopupBaseScene {
public:
    static constexpr int kEntries = 5;
    static constexpr int kLocalZ = 2147483647;
    static constexpr const char* kRowName = "avatar_menu_row";

    // What the menu shows and decides on: the touched avatar (as the room
    // knows it) and the player's own states.
    struct Facts {
        std::uint32_t avatarId { 0 };
        std::any appearance;
        std::uint8_t equipKind { 0 };
        std::uint16_t rank { 0 };
        std::string name;
        std::uint32_t totalPower { 0 };
        bool guildUnlocked { false };
        bool inGuild { false };
        bool partnerUnlocked { false };
        bool hasPartner { false };
        bool ownGuildUnlocked { false };
        bool ownInGuild { false };
        bool ownGuildMaster { false };
        bool ownPartnerUnlocked { false };
        bool ownHasPartner { false };
    };
    using Action = std::function<void(std::int8_t code)>;

    static LobbyAvatarPopup* create(const Facts& facts, Action action);

    // The guild entry's text for the player's own state.
    static std::string guildText(bool ownInGuild);
    static bool canGuild(const Facts& facts);
    static bool canPartner(const Facts& facts);

    // The entry rows in code order; a row that cannot be used has no touch.
    const std::array<engine::Node*, kEntries>& getRows() const { return m_rows; }
    bool isRowEnabled(int code) const;
    void choose(std::int8_t code);

private:
    LobbyAvatarPopup() = default;
    using PopupBaseScene::init;
    bool init(const Facts& facts, Action action);
    const char* getDumpKind() const override { return "LobbyAvatarPopup"; }

    Action m_action;
    std::array<engine::Node*, kEntries> m_rows {};
    std::array<bool, kEntries> m_enabled {};
};
