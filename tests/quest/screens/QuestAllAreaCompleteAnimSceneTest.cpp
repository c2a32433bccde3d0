// The congratulation after an event's last area: for the area-conquest kind
// its end pushes the all-cleared notice and the screen leaves once the
// notice has closed; another kind, or another section's end, does nothing.

#include "ui/UiTest.h"
#include "support/TempDir.h"

#include "quest/screens/QuestAllAreaCompleteAnimScene.h"

#include "data/Define.h"
#include "settings/Settings.h"
#include "ui/MyScene.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

#include <string>

namespace {

// Runs the congratulation screen on the packaged animation files and judges it by the depth of the
// scene stack and a count of notices. The fixture gives the area-conquest constant a value and
// registers a builder that counts each notice and returns a plain scene for it. A test pushes the
// screen with a kind, lets the animation play out, and pops the notice by hand to see the screen
// follow.
constexpr int kAggression = 37;

class QuestAllAreaCompleteAnimSceneTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Animations", "Images" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kAggression } });
        // The builder holds on to this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        QuestAllAreaCompleteAnimScene::setEndNoticeBuilder([this]() -> engine::Scene* {
            ++m_notices;
            return MyScene::create();
        });
        runScene();
    }
    void TearDown() override
    {
        QuestAllAreaCompleteAnimScene::setEndNoticeBuilder(nullptr);
        // The base tears down first, while the define values and the resource root are still in
        // place.
        UiTest::TearDown();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    QuestAllAreaCompleteAnimScene* push(std::uint8_t kind)
    {
        MyScene* scene = QuestAllAreaCompleteAnimScene::scene(kind);
        // EXPECT, since ASSERT can only be used in a function that returns void; the caller checks
        // the returned layer.
        EXPECT_TRUE(scene);
        director()->pushScene(scene);
        step();
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<QuestAllAreaCompleteAnimScene*>(child))
                return layer;
        }
        return nullptr;
    }

    int m_notices { 0 };

private:
    std::string m_oldRoot;
};

TEST_F(QuestAllAreaCompleteAnimSceneTest, TheEventsEndPushesTheNoticeAndLeavesAfterIt)
{
    QuestAllAreaCompleteAnimScene* screen = push(kAggression);
    ASSERT_TRUE(screen && screen->getAnim());
    step(150);
    EXPECT_EQ(m_notices, 1);
    // Three deep: the fixture's scene, the congratulation and the notice.
    ASSERT_EQ(director()->getSceneStackDepth(), 3u);
    step(30); // waits under the notice
    EXPECT_EQ(director()->getSceneStackDepth(), 3u);
    // Only the notice is popped here; the drop from 3 to 1 shows that the screen then left by
    // itself.
    director()->popScene();
    step(3);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(m_notices, 1);
}

TEST_F(QuestAllAreaCompleteAnimSceneTest, AnotherKindOrSectionDoesNothing)
{
    QuestAllAreaCompleteAnimScene* screen = push(kAggression);
    ASSERT_TRUE(screen);
    screen->onAnimSectionEnd(0, "other");
    step(3);
    EXPECT_EQ(m_notices, 0);
    director()->popScene();
    step();
    // One above the constant, so the same animation runs for as long but its end pushes nothing
    // and the screen stays.
    push(kAggression + 1);
    step(150);
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
}

} // namespace
