#pragma once

// Whether other players see the own birthday: two choice buttons, the chosen
// one checked and untouchable. Closing sends the change only when the choice
// differs from the avatar's setting; a failed send leaves for the lobby.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

namespace engine {
class MenuItemSprite;
}

class MyStatusBirthDaySettingPopup final : public PopupBaseScene {
public:
    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene();
    bool init() override;

    void buttonViewSetting();
    void callbackView(bool shown);
    void callbackClose(engine::Ref* sender);

    bool getChosen() const { return m_chosen; }
    engine::MenuItemSprite* getShowButton() const { return m_show; }
    engine::MenuItemSprite* getHideButton() const { return m_hide; }

private:
    using PopupBaseScene::init;
    MyStatusBirthDaySettingPopup() = default;
    const char* getDumpKind() const override { return "MyStatusBirthDaySettingPopup"; }

    bool m_current { false };
    bool m_chosen { false };
    bool m_closing { false };
    engine::MenuItemSprite* m_show { nullptr };
    engine::MenuItemSprite* m_hide { nullptr };
};
