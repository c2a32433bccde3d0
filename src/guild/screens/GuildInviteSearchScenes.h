#pragma once

// "メンバー勧誘": the master looks for players to invite, by a typed player id
// or by the three stances (battle, chat, facility; 0 is "設定しない"), and
// ticks any number of the players found. The candidate list's back reopens
// the search with the same id and stances (the id shown in the box, as it
// is sent); "更新" repeats the last search, and a list built empty repeats
// it once at once. The ticks are kept per row of the whole list, so every
// row ticks its own player whatever the list's length. The search's back
// returns to the master menu; giving up on a failed search leads to the
// lobby, a guild error code shows the guild notice.
//
// Threads: main thread only.

#include "guild/screens/GuildScreenFrame.h"

#include "ui/MyEditBox.h"

#include "engine/Layer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GuildInfoTableLayer;
class MyScene;
class TouchNode;

struct GuildInviteConditions {
    std::string idText;
    std::uint8_t battle { 0 };
    std::uint8_t chat { 0 };
    std::uint8_t equipment { 0 };
};

class GuildInviteSearchScene final : public engine::Layer, public MyEditBoxListener {
public:
    static constexpr int kEditBoxTag = 10;
    static constexpr int kIdSearchTag = 11;
    static constexpr int kStanceSearchTag = 12;

    // With ownStance the stances are the own guild's and the id empty.
    static MyScene* scene(const GuildInviteConditions& conditions, bool ownStance);

    void callbackSearchId(engine::Ref* node);
    void callbackSearchStance(engine::Ref* node);
    // The picker of a stance kind (1 to 3), opened at the option the row
    // showed when the screen was built; a pick sets the kind's stance to its
    // position.
    void openPicker(std::uint8_t kind);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;

    const GuildInviteConditions& getConditions() const { return m_conditions; }
    engine::Node* getStanceButton(std::uint8_t kind) const;
    MyEditBox* getEditBox() const { return m_box; }

private:
    GuildInviteSearchScene() = default;
    using Layer::init;
    bool init(const GuildInviteConditions& conditions, bool ownStance);
    const char* getDumpKind() const override { return "GuildInviteSearchScene"; }
    std::uint8_t& stance(std::uint8_t kind);

    GuildInviteConditions m_conditions;
    std::array<std::string, 3> m_builtNames;
    std::array<engine::Node*, 3> m_buttons {};
    MyEditBox* m_box { nullptr };
};

class GuildInviteSearchListScene final : public engine::Layer {
public:
    static constexpr int kCoverTag = 1;

    // The players of the last search; the conditions kept for the way back.
    static MyScene* scene(const GuildInviteConditions& conditions);

    void callbackReturn();
    // Repeats the last search as the list records it, then reload.
    void connectUpdate();
    void reload();
    // A row's tap (ignored while an avatar's detail is opening): its tick flips.
    void callbackRow(std::size_t row);
    void callbackInvite(engine::Ref* node);
    // Whether a row is ticked; the invite button answers only then, else a
    // cover (kCoverTag) lies on it.
    bool isCheck();

    const std::vector<bool>& getTicks() const { return m_ticks; }
    GuildInfoTableLayer* getList() const { return m_list; }
    bool isInviteEnabled() const { return m_inviteEnabled; }

private:
    GuildInviteSearchListScene() = default;
    using Layer::init;
    bool init(const GuildInviteConditions& conditions);
    const char* getDumpKind() const override { return "GuildInviteSearchListScene"; }
    void buildList();

    GuildInviteConditions m_conditions;
    std::vector<bool> m_ticks;
    GuildInfoTableLayer* m_list { nullptr };
    engine::Node* m_inviteButton { nullptr };
    TouchNode* m_inviteTouch { nullptr };
    bool m_inviteEnabled { false };
    GuildScreenFrame::Parts m_frame;
};
