#pragma once

// The master's popups for the guild's public profile: the recruitment type,
// whether outsiders may read the guild chat, and the four stances. Each
// edits a copy of the own guild's value and, at "閉じる", sends it only when
// it differs from the record (the answer writes the accepted value back),
// then closes; while the request runs "閉じる" is inert, and giving up on a
// failed request leads to the lobby.
//
// Threads: main thread only.

#include "guild/screens/GuildUi.h"

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <string>

class ConnectBase;
class DrumRollMenu;
class MyScene;
class PopupBase;
class TouchNode;

class GuildSettingPopup : public PopupBaseScene {
public:
    void callbackClose(engine::Ref* button);
    bool isSending() const;

protected:
    GuildSettingPopup() = default;
    using PopupBaseScene::init;
    // The frame with its title and its one "閉じる"; its base, none when the
    // frame cannot be made.
    engine::Node* initFrame(const std::string& title, float height);
    virtual bool isChanged() const = 0;
    virtual ConnectBase* makeRequest() const = 0;

private:
    engine::RefPtr<ConnectBase> m_request;
    bool m_closed { false };
};

class GuildRecruitmentPopup final : public GuildSettingPopup {
public:
    static constexpr int kCheckTag = 1;
    static MyScene* scene();
    // A tap on the button of that type.
    void callbackType(std::uint8_t type);
    std::uint8_t getChosenType() const { return m_type; }
    // The button of the type; none for a type without one.
    engine::Node* getButton(std::uint8_t type) const;

private:
    GuildRecruitmentPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildRecruitmentPopup"; }
    bool isChanged() const override;
    ConnectBase* makeRequest() const override;

    std::uint8_t m_type { 0 };
    engine::Node* m_base { nullptr };
};

class GuildChatSettingPopup final : public GuildSettingPopup {
public:
    static constexpr int kCheckTag = 1;
    static MyScene* scene();
    void callbackChatFlg(engine::Ref* node);
    std::uint8_t getChosenFlag() const { return m_flag; }
    // 0 "公開", 1 "非公開".
    engine::Node* getButton(int which) const { return m_choice.buttons[static_cast<std::size_t>(which)]; }

private:
    GuildChatSettingPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildChatSettingPopup"; }
    bool isChanged() const override;
    ConnectBase* makeRequest() const override;
    // The button of the choice shows the ticked box and ignores taps.
    void changeInvite();

    std::uint8_t m_flag { 0 };
    GuildUi::ChoicePair m_choice;
};

class GuildStancePopup final : public GuildSettingPopup {
public:
    static MyScene* scene();
    // The picker of the row (0 battle, 1 chat, 2 facility, 3 recruitment
    // level) over the popup, preselecting what the row showed when the
    // popup was built.
    void openPicker(int row);
    DrumRollMenu* getPicker() const;
    std::uint8_t getChosenId(int row) const { return m_ids[static_cast<std::size_t>(row)]; }
    engine::Node* getRowButton(int row) const { return m_buttons[static_cast<std::size_t>(row)]; }

private:
    GuildStancePopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildStancePopup"; }
    bool isChanged() const override;
    ConnectBase* makeRequest() const override;

    std::array<std::uint8_t, 4> m_ids {};
    std::array<std::string, 4> m_builtNames;
    std::array<engine::Node*, 4> m_buttons {};
};
