#pragma once

// The scroll bar of a list: a yellow bar on a grey base whose length is the
// visible share of the content and which follows the offset each frame.
//
// Threads: main thread only.

#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"

namespace engine::ui {
class ScrollView;
}

class ScrollBar final : public engine::ProgressTimer {
public:
    static constexpr const char* kBarImage = "Telescopic/General/MountYellow.png";
    static constexpr float kWidth = 2.5f;

    static ScrollBar* create(engine::Sprite* sprite, engine::ui::ScrollView* view);
    // The base, anchored middle-right, holding the bar at its origin.
    static engine::Node* createBarNode(engine::ui::ScrollView* view, const engine::Size& size);
    static engine::Node* createBarNode(engine::ui::ScrollView* view, float height);
    static engine::Node* createBarNode(engine::ui::ScrollView* view);

    void update(float dt) override;

private:
    ScrollBar() = default;
    using ProgressTimer::init;
    bool init(engine::Sprite* sprite, engine::ui::ScrollView* view);
    const char* getDumpKind() const override { return "ScrollBar"; }

    engine::RefPtr<engine::ui::ScrollView> m_view;
};
