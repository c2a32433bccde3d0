#pragma once

#include "platform/engine/DrawablesTest.h"

#include "engine/Scene.h"

#include <string>
#include <vector>

namespace uitest {

// A running scene in the test window (320x568 design points, two pixels a
// point), with the drawables' resource root, search path "Images" and pinned
// font; touches are injected through the view in screen coordinates.
class UiTest : public drawtest::DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        scene = runScene();
    }

    // A whole drag: down, moves in `steps` equal parts, up.
    static void drag(int id, const engine::Vec2& from, const engine::Vec2& to, int steps = 4, bool release = true)
    {
        touchBegan(id, from);
        for (int i = 1; i <= steps; ++i)
            touchMoved(id, from + (to - from) * (static_cast<float>(i) / steps));
        if (release)
            touchEnded(id, to);
    }
    static void tap(const engine::Vec2& at, int id = 1)
    {
        touchBegan(id, at);
        touchEnded(id, at);
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

} // namespace uitest
