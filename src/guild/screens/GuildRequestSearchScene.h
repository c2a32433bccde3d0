#pragma once

// "ギルド検索": a part of a guild name and four stance conditions (battle,
// chat, facility, recruitment; 0 is "設定しない"), each picked on a drum
// roll, sent as they stand; the client checks nothing. The result list
// (GuildRequestSearchListScene) shows the hits as guild rows, each opening
// the guild's detail; its back button reopens the search with the same
// conditions, the name shown in the box as it is sent. A refused name shows
// the guild notice over the search; giving up on any other failure returns
// to the lobby. The back button returns to the non-member home.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"

#include "engine/Layer.h"

#include <array>
#include <cstdint>
#include <string>

class DrumRollMenu;
class GuildInfoTableLayer;
class MyScene;

struct GuildSearchConditions {
    std::string name;
    std::uint8_t battle { 0 };
    std::uint8_t chat { 0 };
    std::uint8_t equipment { 0 };
    std::uint8_t recruitment { 0 };
};

class GuildRequestSearchScene final : public engine::Layer, public MyEditBoxListener {
public:
    static constexpr int kEditBoxTag = 10;
    static constexpr int kSearchButtonTag = 11;
    // The condition rows' buttons: 21 battle, 22 chat, 23 facility, 24 recruitment.
    static constexpr int kFirstConditionTag = 21;

    // With ownStance the battle, chat and facility conditions are the
    // player's desired stances, the name empty and recruitment unset.
    static MyScene* scene(const GuildSearchConditions& conditions, bool ownStance);
    static GuildRequestSearchScene* create(const GuildSearchConditions& conditions, bool ownStance);

    void callbackSearch(engine::Ref* node);
    // Opens the picker of a stance kind (1 to 4); its confirm sets the
    // condition to the chosen position.
    void openPicker(std::uint8_t kind);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;

    const GuildSearchConditions& getConditions() const { return m_conditions; }
    DrumRollMenu* getPicker() const;
    engine::Node* getConditionButton(std::uint8_t kind) const;
    MyEditBox* getEditBox() const { return m_box; }

private:
    GuildRequestSearchScene() = default;
    using Layer::init;
    bool init(const GuildSearchConditions& conditions, bool ownStance);
    const char* getDumpKind() const override { return "GuildRequestSearchScene"; }
    std::uint8_t& condition(std::uint8_t kind);

    GuildSearchConditions m_conditions;
    // The option each row showed when the screen was built: the picker opens there.
    std::array<std::string, 4> m_builtNames;
    std::array<engine::Node*, 4> m_buttons {};
    MyEditBox* m_box { nullptr };
    engine::Node* m_frame { nullptr };
};

class GuildRequestSearchListScene final : public engine::Layer {
public:
    // The hits of the last search, kept for the way back with its conditions.
    static MyScene* scene(const GuildSearchConditions& conditions);
    static GuildRequestSearchListScene* create(const GuildSearchConditions& conditions);

    void callbackReturn();
    GuildInfoTableLayer* getList() const { return m_list; }

private:
    GuildRequestSearchListScene() = default;
    using Layer::init;
    bool init(const GuildSearchConditions& conditions);
    const char* getDumpKind() const override { return "GuildRequestSearchListScene"; }

    GuildSearchConditions m_conditions;
    GuildInfoTableLayer* m_list { nullptr };
};
