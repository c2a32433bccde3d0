#pragma once

// The battle screen's debug controls, for accounts with the debug flag: five
// view-type buttons ("Non", "Sta", "Dmg", "Skl", "AI") at the bottom right
// that turn every guardian's debug panel to one page, and a stop button at
// the bottom left that pauses the battle under a layer ("stopLayer") whose
// long press removes it and lets the battle go on.

#include <functional>
#include <vector>

namespace engine {
class Node;
}
class GuardianBattleCharDebugView;

class GuardianBattleDebugButtons final {
public:
    static constexpr const char* kStopLayerName = "stopLayer";
    static constexpr const char* kViewTypeNames[] = { "Non", "Sta", "Dmg", "Skl", "AI" };

    // Adds the controls to `view` (of the battle's size). `stop` toggles the
    // battle's stop: it runs at the stop button's tap and again at the
    // layer's long press.
    static void add(engine::Node* view, std::vector<GuardianBattleCharDebugView*> panels, std::function<void()> stop);
    // The stop layer over `view`; its long press removes it and runs `stop`.
    static engine::Node* addStopLayer(engine::Node* view, const std::function<void()>& stop);
};
