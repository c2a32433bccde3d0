#pragma once

// The menu: a popup layer the footer's menu button adds over the running
// screen (named "MenuTopScene", one below the top z order). Three framed
// sections (information, functions, other) in a scrolling list above the
// footer, whose second row slides in and which stays above the menu. It
// pushes news, help, options, status, the transfer password, the owned
// stones, the external links and the return-to-title question over itself,
// and leaves for the letters and the weekly ranking. Marks on the buttons
// follow the per-feature tutorial flags and the unread letters; the back
// key closes the menu.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"
#include "ui/SceneTable.h"
#include "ui/TutorialBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class Footer;
class KeyBoardBase;
class ListenerManager;
class MyScene;

class MenuTopScene : public PopupBaseScene, public TutorialBaseScene {
public:
    static constexpr const char* kName = "MenuTopScene";
    // The popup base's dimming layer, kept on one menu of a screen only.
    static constexpr const char* kMaskName = PopViewScene::kMaskName;
    static constexpr int kLocalZ = 2147483646;
    static constexpr int kFooterZ = 2147483647;
    static constexpr int kStatusCautionTag = 100;
    static constexpr float kSectionWidth = 300;
    static constexpr float kButtonWidth = 130;
    static constexpr float kButtonHeight = 55;

    enum Button : std::uint8_t {
        News = 1,
        Help,
        Letter,
        WeekRanking,
        Option,
        Status,
        DataTransfer,
        OwnedStones,
        ExternalLinks,
        BackToTitle,
    };

    // Adds a new menu to the layer (without one, the running scene's screen
    // layer); the footer is the one it belongs to, or null to make its own.
    static MenuTopScene* addNowScene(engine::Node* layer, Footer* footer);
    static void removeMenuTopScene(engine::Node* layer);
    static MenuTopScene* create(Footer* footer);

    // The footer closes the menu with its animation.
    void callBackPopScene();
    void runButton(Button button);

    engine::Node* getButton(Button button) const;
    Footer* getFooter() const { return m_footer; }

    // The footer lets go of the menu, which holds no reference to it.
    void cleanup() override;

protected:
    MenuTopScene() = default;
    using PopupBaseScene::init;
    bool init(Footer* footer);
    const char* getDumpKind() const override { return "MenuTopScene"; }
    // A menu that puts a footer of its own in place of the one it made.
    void setFooter(Footer* footer) { m_footer = footer; }

private:
    engine::Node* makeSection(const char* heading, float height, std::initializer_list<Button> buttons);
    engine::Node* makeButton(Button button);
    void addMarks(Button button, engine::Node* node);
    // Removes the menu, then fades to the screen; nothing while the screen has no builder.
    void leaveFor(SceneTable::Screen screen);

    // The screen's (a sibling) or the menu's own (a child).
    Footer* m_footer { nullptr };
    ListenerManager* m_listeners { nullptr };
    KeyBoardBase* m_keys { nullptr };
    engine::Node* m_buttons[BackToTitle + 1] {};
};

// "確認": the question before the return to the title. "はい" frees the
// cached images and replaces every scene with the title through the iris;
// "いいえ" pops it.
class MenuReturnTitleCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    MenuReturnTitleCheckPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MenuReturnTitleCheckPopup"; }
};
