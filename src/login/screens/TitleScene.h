#pragma once

// The title screen's layer (Part 0.4). Only its entry point is here yet: the
// scene holding an empty title layer named "TitleScene", with the two notice
// flags; the title's own work builds the screen, its music and back key.

#include "engine/Layer.h"
#include "engine/Scene.h"

class TitleScene : public engine::Layer {
public:
    static constexpr const char* kName = "TitleScene";

    // A new scene holding the title layer; the flags say whether the
    // maintenance notice or the ban notice is shown first.
    static engine::Scene* scene(bool mainteFlg, bool banFlg);
    static engine::Scene* scene() { return scene(false, false); }

    static TitleScene* create(bool mainteFlg, bool banFlg);

    bool getMainteFlg() const { return m_mainteFlg; }
    bool getBanFlg() const { return m_banFlg; }

protected:
    TitleScene() = default;
    using engine::Layer::init;
    bool init(bool mainteFlg, bool banFlg);

private:
    bool m_mainteFlg { false };
    bool m_banFlg { false };
};
