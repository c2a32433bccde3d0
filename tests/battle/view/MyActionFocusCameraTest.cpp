// The skill camera's moves: from where the camera was to the goal, in a
// straight line, following a moving node through its parent's coordinates.

#include "battle/view/MyActionFocusCamera.h"

#include "ui/KitTest.h"

#include "engine/Camera.h"

#include <gtest/gtest.h>

namespace {

// Sets up a camera at (10, 20, 300) and a node, rig, at (100, 200) under a parent at (50, 0). The
// parent's offset keeps the two coordinate spaces apart: in the scene the rig is at (150, 200), so
// a goal taken from its own position alone would miss x by 50.
class MyActionFocusCameraTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        camera = engine::Camera::create();
        scene->addChild(camera);
        camera->setPosition3D(engine::Vec3(10, 20, 300));
        parent = engine::Node::create();
        parent->setPosition(engine::Vec2(50, 0));
        scene->addChild(parent);
        rig = engine::Node::create();
        rig->setPosition(engine::Vec2(100, 200));
        parent->addChild(rig);
    }
    // Besides the position, this checks that the look-at point has the camera's own x and y and a
    // z of 0, so a move that shifted the camera without its target, and so tilted the view, would
    // fail.
    static void expectAt(const engine::Camera* camera, const engine::Vec3& at)
    {
        const engine::Vec3 position = camera->getPosition3D();
        EXPECT_NEAR(position.x, at.x, 1e-3);
        EXPECT_NEAR(position.y, at.y, 1e-3);
        EXPECT_NEAR(position.z, at.z, 1e-3);
        EXPECT_NEAR(camera->getLookAtTarget().x, at.x, 1e-3);
        EXPECT_NEAR(camera->getLookAtTarget().y, at.y, 1e-3);
        EXPECT_FLOAT_EQ(camera->getLookAtTarget().z, 0.0f);
    }

    engine::Camera* camera = nullptr;
    engine::Node* parent = nullptr;
    engine::Node* rig = nullptr;
};

TEST_F(MyActionFocusCameraTest, EachMoveStartsWhereTheCameraWasAndEndsExactlyAtItsGoal)
{
    const float window = director()->getWinSize().height;
    // The zoom out ends at this depth and the zoom in at this depth divided by its factor: were it
    // 1000, a factor of 1.4 would end at about 714.3. The plain focus keeps the camera's own 300.
    const float defaultEye = window / 1.1566f;
    struct Case {
        const char* name;
        engine::ActionInterval* action;
        engine::Vec3 goal;
    };
    const Case cases[] = {
        { "zoom in", MyActionFocusCameraZoomIn::create(0.15f, rig, 1.4f), { 150, 200, defaultEye / 1.4f } },
        { "focus", MyActionFocusCamera::create(0.5f, rig), { 150, 200, 300 } },
        { "zoom out", MyActionFocusCameraZoomOut::create(0.15f, rig),
            { director()->getWinSize().width * 0.5f, window * 0.5f, defaultEye } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.action, nullptr);
        // The previous case left the camera at its goal, so it is put back before startWithTarget,
        // which is where a move takes its start.
        camera->setPosition3D(engine::Vec3(10, 20, 300));
        c.action->startWithTarget(camera);
        c.action->update(0);
        expectAt(camera, engine::Vec3(10, 20, 300));
        // update takes the fraction of the move, not seconds. Halfway the plain focus is at (80,
        // 110, 300).
        c.action->update(0.5f);
        expectAt(camera, engine::Vec3((10 + c.goal.x) / 2, (20 + c.goal.y) / 2, (300 + c.goal.z) / 2));
        c.action->update(1);
        expectAt(camera, c.goal);
    }
    // A node without a parent is taken in its own coordinates.
    engine::Node* alone = engine::Node::create();
    alone->setPosition(engine::Vec2(7, 9));
    MyActionFocusCamera* focus = MyActionFocusCamera::create(1, alone);
    camera->setPosition3D(engine::Vec3(0, 0, 100));
    focus->startWithTarget(camera);
    focus->update(1);
    expectAt(camera, engine::Vec3(7, 9, 100));
}

TEST_F(MyActionFocusCameraTest, TheGoalFollowsAMovingNodeAndNoNodeMakesNoAction)
{
    camera->runAction(MyActionFocusCamera::create(0.5f, rig));
    step(10);
    // The parent's origin is (50, 0) in the scene. A goal fixed when the action started would end
    // at (150, 200) instead.
    rig->setPosition(engine::Vec2(0, 0));
    step(30);
    expectAt(camera, engine::Vec3(50, 0, 300));

    EXPECT_EQ(MyActionFocusCamera::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(MyActionFocusCameraZoomIn::create(0.15f, nullptr, 1.4f), nullptr);
    EXPECT_EQ(MyActionFocusCameraZoomOut::create(0.15f, nullptr), nullptr);
    // The factor divides the depth, so 0 leaves no goal and create answers null.
    EXPECT_EQ(MyActionFocusCameraZoomIn::create(0.15f, rig, 0), nullptr);
}

} // namespace
