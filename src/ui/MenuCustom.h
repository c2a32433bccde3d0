#pragma once

// The engine's menu with a choice of swallowing, and a way for a scrolling
// container to cancel the item under the finger once the touch has become a
// scroll: the item is then not activated when the finger lifts.
//
// Threads: main thread only.

#include "engine/Menu.h"

#include <vector>

class MenuCustom final : public engine::Menu {
public:
    static MenuCustom* createWithArray(const std::vector<engine::MenuItem*>& items, bool swallow);

    void setMenuInMoving() { m_inMoving = true; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    const char* getDumpKind() const override { return "MenuCustom"; }

private:
    MenuCustom() = default;
    using Menu::initWithArray;
    bool initWithArray(const std::vector<engine::MenuItem*>& items, bool swallow);

    bool m_inMoving { false };
};
