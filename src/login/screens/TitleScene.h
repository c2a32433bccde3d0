#pragma once

// The title screen, where the title link, fatal answers, bans, maintenance
// and lost connections return. Built so far: the scene holding the title
// layer with its two notice flags, and the tap anywhere that fades to the
// login screen (SceneTable's login entry) once; it shows nothing yet.

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class TitleScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "TitleScene";

    // A new scene (autoreleased) holding the title layer; the flags ask for
    // the maintenance or the ban notice first.
    static engine::Scene* scene(bool maintenanceFlg = false, bool banFlg = false);

    // Starts the login: the fade to the login screen, once.
    void startLogin();

    bool getMaintenanceFlg() const { return m_maintenanceFlg; }
    bool getBanFlg() const { return m_banFlg; }

private:
    TitleScene() = default;
    using Layer::init;
    bool init(bool maintenanceFlg, bool banFlg);
    const char* getDumpKind() const override { return "TitleScene"; }

    bool m_maintenanceFlg { false };
    bool m_banFlg { false };
    bool m_loginFlg { false };
};
