#pragma once

// The screen that plays a power-up's staging at the centre and, when the
// staging reports its end, opens the power-up result over it with the base
// item's state before the request.
//
// Threads: main thread only.

#include "equip/data/EquipPowerupBeforeBaseData.h"

#include "engine/Layer.h"

#include <functional>

class EquipPowerupAnim;
class MyScene;

class EquipPowerupAnimPlayScene final : public engine::Layer {
public:
    // Opens the result over the given layer; installed by the result's
    // feature. Without one the staging's end keeps this screen.
    using ResultOpener = std::function<void(engine::Node* below, const EquipPowerupBeforeBaseData& before)>;
    static void setResultOpener(ResultOpener opener);

    // A scene without music; nullptr without a staging node or when the
    // layer cannot be made. An opener given here serves this staging in
    // place of the installed one (the equipment lesson's own result).
    static MyScene* scene(EquipPowerupAnim* anim, const EquipPowerupBeforeBaseData& before, ResultOpener opener = nullptr);

    void endCallback(engine::Node* sender);

    EquipPowerupAnim* getAnim() const { return m_anim; }
    const EquipPowerupBeforeBaseData& getBefore() const { return m_before; }

private:
    EquipPowerupAnimPlayScene() = default;
    using engine::Layer::init;
    bool init(EquipPowerupAnim* anim, const EquipPowerupBeforeBaseData& before);
    const char* getDumpKind() const override { return "EquipPowerupAnimPlayScene"; }

    EquipPowerupBeforeBaseData m_before;
    ResultOpener m_opener;
    EquipPowerupAnim* m_anim { nullptr }; // a child
    bool m_ended { false };
};
