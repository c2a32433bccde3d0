#pragma once

// The title screen, where the splash, fatal answers, bans, maintenance and
// lost connections lead: the animated title, the avatar id and app version,
// the support menu button, a tap anywhere that starts the login, and the
// quit question on the back key. Built for a maintenance or ban answer it
// pushes that notice once it has appeared.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;
class TitleAnim;
class TouchNode;

namespace engine {
class Label;
class Sprite;
}

class TitleScene final : public engine::Layer, public TouchSimple {
public:
    static constexpr const char* kLayerName = "TitleScene";
    static constexpr const char* kMenuImage = "Parts/Title/Menu.png";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kTapSe = "Se/General/ButtonYes.ogg";
    static constexpr const char* kIdLabelName = "title_id";
    static constexpr const char* kVersionLabelName = "title_version";

    // A scene with the title music holding a new title layer; the flags ask
    // for the maintenance or the ban notice first (maintenance wins). The
    // scene's back key asks before quitting.
    static MyScene* scene(bool maintenanceFlg = false, bool banFlg = false);
    // Ends a tutorial run that came back to the title: the tutorial installs
    // it at start-up, as it stands above the login.
    static void setTutorialEnd(std::function<void()> end);
    static TitleScene* create(bool maintenanceFlg, bool banFlg);

    // "ID : " and the id in groups of three, "---" for no avatar yet.
    static std::string idText(std::uint32_t avatarId);

    // The fade to the login screen, once.
    void startLogin();
    void supportMenuCallback();
    void popupEnd();

    // The notice the title was built for.
    bool getMaintenanceFlg() const { return m_builtForMaintenance; }
    bool getBanFlg() const { return m_builtForBan; }
    bool getStartedFlg() const { return m_startedFlg; }
    bool isTapEnabled() const { return hasTouchListener(); }
    TitleAnim* getTitleAnim() const { return m_titleAnim; }
    engine::Sprite* getMenuButton() const { return m_menuButton; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    TitleScene() = default;
    using Layer::init;
    bool init(bool maintenanceFlg, bool banFlg);
    void onEnterTransitionDidFinish() override;
    const char* getDumpKind() const override { return "TitleScene"; }
    engine::Label* addInfoLabel(const std::string& text, float size, float x, float y, bool alignRight);

    TitleAnim* m_titleAnim { nullptr };
    engine::Sprite* m_menuButton { nullptr };
    bool m_mainteFlg { false };
    bool m_banFlg { false };
    bool m_startedFlg { false };
    bool m_builtForMaintenance { false };
    bool m_builtForBan { false };
    bool m_loginFlg { false };
};
