// The chapter list: newest world first with the count of the newest world's
// chapters, the clear marks (complete, cleared with its successor open, the
// newest with its NEW badge), a tap that opens the stage map of the world's
// newest area and one at the end of a drag that opens nothing.

#include "quest/screens/QuestMapTestEnv.h"

#include "quest/screens/QuestStageSelectScene.h"
#include "quest/screens/WorldSelectScene.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"

#include "ui/MyScene.h"
#include "ui/NewIcon.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <string>
#include <vector>

namespace {

using namespace quest_map_test;

// Drives the chapter list in a running director and reads back what it shows. A test opens the
// scene, finds the list layer among the scene's children, takes a row's banner from the table and
// reads the marks hung on that banner. Both lookups can return null, so tests assert the pointers
// before using them. Quests a test needs are added before the scene is opened. The director's
// running scene is the shared state: the tap test compares it before and after the touch.
class WorldSelectSceneTest : public QuestMapTestEnv {
protected:
    WorldSelectScene* open()
    {
        MyScene* scene = WorldSelectScene::scene(false);
        director()->replaceScene(scene);
        step();
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<WorldSelectScene*>(child))
                return layer;
        }
        return nullptr;
    }
    // The banner of row i, as the table made it.
    static engine::Node* banner(WorldSelectScene* list, int row)
    {
        // A row without a cell, or a cell without children, gives null; marks() dereferences its
        // argument, so check the banner first.
        engine::ui::TableViewCell* cell = list->getTableView()->cellAtIndex(row);
        return cell && !cell->getChildren().empty() ? cell->getChildren().front() : nullptr;
    }
    static std::vector<std::string> marks(engine::Node* node)
    {
        // The names come out in child order, which the comparisons depend on. Sprites from other
        // folders are skipped, so extra artwork on a banner doesn't disturb the expected marks.
        std::vector<std::string> names;
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<NewIcon*>(child))
                names.push_back("NEW");
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->getTexture())
                continue;
            const std::string& path = sprite->getTexture()->getPath();
            // Only the file name is kept: "Parts/Quest/QuestClearIcon.png" becomes
            // "QuestClearIcon.png".
            if (path.find("Parts/Quest/") != std::string::npos)
                names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }
};

TEST_F(WorldSelectSceneTest, TheCountReadsTheWorldsOverTheNewestWorldsChapters)
{
    WorldModel only;
    // The first number is the length of the list and the second is world_max, so one world with a
    // world_max of 7 reads "[1/7]"; an empty list has no world to ask and reads 0 for both.
    only.world_max = 7;
    EXPECT_EQ(WorldSelectScene::countText({ only }), "[1/7]");
    EXPECT_EQ(WorldSelectScene::countText({}), "[0/0]");
    WorldSelectScene* list = open();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getCellNum(), 3u);
    // Newest does not mean highest id here: world 2 leads although world 3 is in the list too.
    EXPECT_EQ(list->getWorlds().front().world_id, 2u); // newest first
    EXPECT_EQ(WorldSelectScene::countText(list->getWorlds()), "[3/3]");
}

TEST_F(WorldSelectSceneTest, TheHeaderAndFooterStandAtTheScreensEdgesWithTheStripUnderTheHeader)
{
    WorldSelectScene* list = open();
    ASSERT_TRUE(list);
    const engine::Size visible = director()->getVisibleSize();
    HeaderEx* header = nullptr;
    Footer* footer = nullptr;
    for (engine::Node* child : list->getChildren()) {
        // The first match is kept, and later children cannot replace it.
        header = header ? header : dynamic_cast<HeaderEx*>(child);
        footer = footer ? footer : dynamic_cast<Footer*>(child);
    }
    ASSERT_TRUE(header && footer);
    EXPECT_FLOAT_EQ(header->getBoundingBox().getMaxY(), visible.height);
    EXPECT_FLOAT_EQ(header->getBoundingBox().getMidX(), visible.width / 2);
    EXPECT_FLOAT_EQ(footer->getBoundingBox().getMinY(), 0);
    EXPECT_FLOAT_EQ(footer->getBoundingBox().getMidX(), visible.width / 2);
    // The list fills what lies between the footer and the strip.
    EXPECT_FLOAT_EQ(list->getTableView()->getPositionY(), footer->getBoundingBox().getMaxY());
}

TEST_F(WorldSelectSceneTest, ClearMarksByCompletionAndTheSuccessorsBeingOpen)
{
    // The rows come out as worlds 2, 1, 3, so the expected marks below are not in the order of
    // these calls.
    addQuest(1, 111, 11, 1, kNormal, 1, 0, 0); // world 1: all cleared, one not complete
    addQuest(2, 311, 31, 3, kNormal, 1, 1, 0); // world 3: complete
    addQuest(3, 211, 21, 2, kNormal, 0, 0, 0); // world 2: not cleared, no successor
    WorldSelectScene* list = open();
    ASSERT_TRUE(list);
    ASSERT_TRUE(banner(list, 0) && banner(list, 1) && banner(list, 2));
    EXPECT_EQ(marks(banner(list, 0)), std::vector<std::string> { "NEW" });
    EXPECT_EQ(marks(banner(list, 1)), (std::vector<std::string> { "QuestClearIcon.png", "QuestQuestionIcon.png" }));
    EXPECT_EQ(marks(banner(list, 2)), std::vector<std::string> { "QuestCompleteIcon.png" });
}

TEST_F(WorldSelectSceneTest, ATapOpensTheWorldsNewestAreaButNotAtTheEndOfADrag)
{
    std::vector<std::string> sounds;
    TouchSePlayer::setOnPlaySe([&](const std::string& path) { sounds.push_back(path); });
    WorldSelectScene* list = open();
    ASSERT_TRUE(list);
    engine::Scene* before = director()->getRunningScene();
    // The drag flag alone decides: the same banner is touched twice, first with the flag set and
    // then without it.
    list->setDragging(true);
    list->touchCallBack(banner(list, 0));
    step();
    EXPECT_EQ(director()->getRunningScene(), before);
    EXPECT_TRUE(sounds.empty());

    list->setDragging(false);
    list->touchCallBack(banner(list, 0));
    step(2);
    QuestStageSelectScene* map = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren()) {
        if (auto* layer = dynamic_cast<QuestStageSelectScene*>(child))
            map = layer;
    }
    ASSERT_TRUE(map);
    // Area 22 belongs to world 2, the world of row 0.
    EXPECT_EQ(map->getCurrentArea().area_id, 22u);
    // One sound in total, since the touch during the drag added none.
    EXPECT_EQ(sounds.size(), 1u);
}

} // namespace
