#pragma once

// "ギルド結成": the guild name typed into a box (up to two characters over
// the longest name, so the server, not the box, refuses a long one) and the
// found button, which sends the name as typed. On success the end popup
// tells the player, and its close restarts the guild entry, which finds
// the new guild. A refused name shows the guild error notice over the
// screen, which keeps the typed name; giving up on any other failure returns
// to the lobby. The back button returns to the non-member home.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

#include "ui/MyEditBox.h"

#include "engine/Layer.h"

#include <string>

class MyScene;

class GuildFormScene final : public engine::Layer, public MyEditBoxListener {
public:
    static constexpr int kEditBoxTag = 10;
    static constexpr int kFormButtonTag = 11;

    static MyScene* scene();
    static GuildFormScene* create();

    void callbackForm(engine::Ref* node);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    const std::string& getGuildName() const { return m_guildName; }

private:
    GuildFormScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildFormScene"; }
    std::string m_guildName;
};

class GuildFormEndPopup final : public NoticePopup {
public:
    static MyScene* scene();
    void callbackYes(engine::Ref* button) override;

private:
    GuildFormEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildFormEndPopup"; }
    bool m_closed { false };
};
