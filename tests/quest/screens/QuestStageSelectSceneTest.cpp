// The stage map: its placement, the flicks and arrows between areas (with
// the area-change block and the wrap at both ends), a world of one area,
// the difficulty's wrap and save, the balloons and clear marks, the reward
// road (held while the reward screen is on top, the area reward's treasure
// popup of the start-up openers among them, then into the next world,
// the end-of-main-quest notice or the next area), the invitation balloon
// and the cooperation button.

#include "quest/screens/QuestMapTestEnv.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/screens/MainQuestDedEndPopup.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "quest/screens/WorldSelectScene.h"
#include "reward/screens/RewardTreasureAnim.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/BubbleNodeLayer.h"

#include "startup/GameStartup.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/AnimBase.h"
#include "ui/PopupBaseScene.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <string>
#include <vector>

namespace {

using namespace quest_map_test;

// Runs the stage map on a small set of worlds, areas and stages and checks what it shows, saves
// and opens. A test first writes the quests, the saved difficulty or the lesson state it needs,
// then adds a map with open() and runs steps until the map has reacted. What the map opens is
// mostly read from m_opened, the list of texts kept by the test environment, and otherwise from
// the director's scene stack. Timing matters throughout: an area change blocks further changes
// until the map has arrived, so tests let it settle between actions.
class QuestStageSelectSceneTest : public QuestMapTestEnv {
protected:
    // Runs no step itself, so a test can still look at the map as it is before the first one.
    // Where the map must be usable, settle() or step() has to follow.
    QuestStageSelectScene* open(std::uint32_t world, std::uint32_t area, const RewardModel& reward = RewardModel())
    {
        QuestStageSelectScene* map = QuestStageSelectScene::create(world, area, false, reward, false);
        EXPECT_TRUE(map);
        m_scene->addChild(map);
        return map;
    }
    // Until the map is usable (arrows, flick reading, the stages dropped in).
    void settle() { step(90); }
    // A reward for the newest area, cleared on one of its two difficulties.
    void rewardTheNewestArea()
    {
        RewardModel reward;
        reward.reward_num = 2;
        // Stage 221 is cleared on normal but not on hard, so the area as a whole still counts as
        // open. The quests are written before the map is made.
        addQuest(1, 221, 22, 2, kNormal, 1, 0, 0);
        addQuest(2, 221, 22, 2, kHard, 0, 0, 0);
        open(2, 22, reward);
        step(30);
    }

    // Stage items carry their stage id as tag, inside the first menu of the stage layer. Gives
    // null if the layer, the menu or the item is missing. Look the item up again after a change of
    // area or difficulty rather than keeping the pointer.
    static engine::MenuItemSprite* stageItem(QuestStageSelectScene* map, int stageId)
    {
        engine::Node* layer = map->getChildByTag(QuestStageSelectScene::kTagStageLayer);
        if (!layer)
            return nullptr;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                return dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(stageId));
        }
        return nullptr;
    }
    // File names of the direct child sprites, in child order. Labels and sprites without a texture
    // are left out, so an empty result means no picture at all.
    static std::vector<std::string> pictures(engine::Node* node)
    {
        std::vector<std::string> names;
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->getTexture())
                continue;
            const std::string& path = sprite->getTexture()->getPath();
            // Cuts the folders off. For a path without a slash, rfind gives npos and adding 1
            // wraps to 0, which keeps the whole path.
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }
    // Needs an item whose normal image is a textured sprite; the balloon is that image itself,
    // while the clear marks are its children.
    static std::string balloonOf(engine::MenuItemSprite* item)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        const std::string& path = sprite->getTexture()->getPath();
        return path.substr(path.rfind('/') + 1);
    }
    // Presses and moves but does not lift the finger. A test that wants the flick to end calls
    // touchEnded itself; without it the map goes on reading the held finger.
    void flick(const engine::Vec2& by)
    {
        const engine::Vec2 start(160, 300);
        touchBegan(1, start);
        touchMoved(1, start + by);
        step();
    }
};

TEST_F(QuestStageSelectSceneTest, PlacesTheMapAtTheAreaAndRemembersIt)
{
    // Area 12 lies at 300, 400 on the map, and half of each goes into the position. On a screen
    // 320 wide x comes to 0 - 150 = -150.
    QuestStageSelectScene* map = open(1, 12);
    settle();
    const engine::Vec2 expected = QuestStageSelectScene::mapPosition(map->getCurrentArea(), 
        map->getHeader()->getContentSize().height, true);
    const engine::Size visible = director()->getVisibleSize();
    // x = (w - 320) / 2 - 300 / 2, y = h - header + 400 / 2
    EXPECT_FLOAT_EQ(expected.x, (visible.width - 320) * 0.5f - 150);
    EXPECT_FLOAT_EQ(expected.y, visible.height - map->getHeader()->getContentSize().height + 200);
    // mapPosition() was compared with the sums written out above first, so this is more than the
    // map agreeing with its own function.
    EXPECT_EQ(map->getMap()->getPosition(), expected);
    EXPECT_EQ(map->getCurrentArea().area_id, 12u);
    EXPECT_EQ(QuestData::getLastAreaViewData().area_id, 12u);
    ASSERT_TRUE(stageItem(map, 121));
    EXPECT_FLOAT_EQ(stageItem(map, 121)->getPositionY(), QuestStageSelectScene::kRowHeights[0]);
}

TEST_F(QuestStageSelectSceneTest, TheHeaderAndFooterStandAtTheScreensEdges)
{
    QuestStageSelectScene* map = open(1, 12);
    settle();
    const engine::Size visible = director()->getVisibleSize();
    const engine::Rect header = map->getHeader()->getBoundingBox();
    const engine::Rect footer = map->getFooter()->getBoundingBox();
    // Compares the edges of the boxes and not the positions, so the check holds whatever anchor
    // points the header and footer use.
    EXPECT_FLOAT_EQ(header.getMaxY(), visible.height);
    EXPECT_FLOAT_EQ(header.getMidX(), visible.width / 2);
    EXPECT_FLOAT_EQ(footer.getMinY(), 0);
    EXPECT_FLOAT_EQ(footer.getMidX(), visible.width / 2);
}

TEST_F(QuestStageSelectSceneTest, AnAreaIdOutsideTheWorldShowsItsFirstArea)
{
    // Area 21 belongs to world 2. World 1 holds 11, 12 and 13, so the map falls back to 11 rather
    // than failing.
    QuestStageSelectScene* map = open(1, 21);
    EXPECT_EQ(map->getCurrentArea().area_id, 11u);
}

TEST_F(QuestStageSelectSceneTest, FlicksChangeTheAreaOnlyWhenHorizontalEnough)
{
    struct Case {
        engine::Vec2 by;
        std::uint32_t area;
    };
    // Moving 20 to the left with 10 upwards is enough for the next area, and 20 to the right goes
    // back from 11 round to 13. With 25 upwards the same 20 is too steep, and 19 is too short even
    // when level.
    for (const Case& c : { Case { { -20, 10 }, 12 }, Case { { -20, 25 }, 11 }, Case { { 20, 10 }, 13 },
             Case { { -19, 0 }, 11 } }) {
        SCOPED_TRACE(std::to_string(c.by.x) + "," + std::to_string(c.by.y));
        QuestStageSelectScene* map = open(1, 11);
        settle();
        // Without this check, the cases that expect area 11 would also pass on a map that does not
        // read flicks yet.
        ASSERT_TRUE(map->getArrowsFlg());
        flick(c.by);
        EXPECT_EQ(map->getCurrentArea().area_id, c.area);
        // Lifting the finger and removing the map gives the next case a fresh map at area 11 with
        // no touch left over.
        touchEnded(1, engine::Vec2(160, 300) + c.by);
        step();
        map->removeFromParent();
    }
}

TEST_F(QuestStageSelectSceneTest, AHeldFlickMovesOnOnlyAfterTheDropInEnded)
{
    QuestStageSelectScene* map = open(1, 11);
    settle();
    flick({ -30, 0 });
    EXPECT_EQ(map->getCurrentArea().area_id, 12u);
    EXPECT_TRUE(map->getAreaChangeFlg());
    step(10);
    EXPECT_EQ(map->getCurrentArea().area_id, 12u); // blocked while the map moves
    // The arrows go through the same block as the flicks: while the area-change flag is set, the
    // call changes nothing.
    map->areaChange(QuestStageSelectScene::kTagRightArrow);
    EXPECT_EQ(map->getCurrentArea().area_id, 12u);
    step(60);
    EXPECT_EQ(map->getCurrentArea().area_id, 13u); // the finger stayed: the next one follows
}

TEST_F(QuestStageSelectSceneTest, TheArrowsWrapAtBothEnds)
{
    QuestStageSelectScene* map = open(1, 13);
    settle();
    map->areaChange(QuestStageSelectScene::kTagRightArrow);
    EXPECT_EQ(map->getCurrentArea().area_id, 11u);
    // The first change has to finish before the second, which would otherwise be blocked and leave
    // the map at 11.
    settle();
    map->areaChange(QuestStageSelectScene::kTagLeftArrow);
    EXPECT_EQ(map->getCurrentArea().area_id, 13u);
}

TEST_F(QuestStageSelectSceneTest, AWorldOfOneAreaHasNoArrowsButKeepsTheFlickLayer)
{
    QuestStageSelectScene* map = open(3, 31);
    settle();
    EXPECT_FALSE(map->getChildByTag(QuestStageSelectScene::kTagRightArrow));
    EXPECT_FALSE(map->getChildByTag(QuestStageSelectScene::kTagLeftArrow));
    EXPECT_TRUE(map->getChildByTag(QuestStageSelectScene::kTagFlickLayer));
    // 40 is well over the distance that changes the area in a larger world, so it is the single
    // area that keeps the map at 31.
    flick({ -40, 0 });
    EXPECT_EQ(map->getCurrentArea().area_id, 31u);
}

TEST_F(QuestStageSelectSceneTest, DifficultyWrapsFromTheLastToTheFirstAndIsSaved)
{
    // Saved before the map is made, because the map starts from the saved difficulty. From the
    // last one, the first change wraps to easy.
    QuestData::lastSelectDifficulty(kMax);
    QuestStageSelectScene* map = open(1, 11);
    settle();
    EXPECT_EQ(balloonOf(stageItem(map, 111)), "SelectBalloonYellow.png"); // an id without its own look
    map->callBackDifficultyChange();
    step(3);
    EXPECT_EQ(map->getDifficulty(), kEasy);
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kEasy);
    struct Case {
        int difficulty;
        const char* balloon;
    };
    // One map runs through these cases and each call moves one difficulty on from easy, so the
    // order of the cases matters.
    for (const Case& c : { Case { kNormal, "SelectBalloonYellow.png" }, Case { kHard, "SelectBalloonRed.png" },
             Case { kVeryHard, "SelectBalloonPurple.png" } }) {
        map->callBackDifficultyChange();
        step(3);
        EXPECT_EQ(map->getDifficulty(), c.difficulty);
        ASSERT_TRUE(stageItem(map, 111));
        EXPECT_EQ(balloonOf(stageItem(map, 111)), c.balloon);
    }
}

TEST_F(QuestStageSelectSceneTest, ClearMarksFollowTheStagesClearState)
{
    // The quests below are on normal, so the map has to open on normal to show their marks.
    QuestData::lastSelectDifficulty(kNormal);
    addQuest(1, 111, 11, 1, kNormal, 1, 0, 0); // cleared, one of flag 0 not completed: state 1
    addQuest(2, 112, 11, 1, kNormal, 1, 1, 0); // state 2
    addQuest(3, 113, 11, 1, kNormal, 0, 0, 0); // never cleared: state 0
    QuestStageSelectScene* map = open(1, 11);
    settle();
    const std::vector<std::string> one = pictures(stageItem(map, 111)->getNormalImage());
    const std::vector<std::string> two = pictures(stageItem(map, 112)->getNormalImage());
    const std::vector<std::string> none = pictures(stageItem(map, 113)->getNormalImage());
    // State 1 has both marks, the clear icon before the question icon, since pictures() keeps the
    // order of the children.
    EXPECT_EQ(one, (std::vector<std::string> { "QuestClearIcon.png", "QuestQuestionIcon.png" }));
    EXPECT_EQ(two, std::vector<std::string> { "QuestCompleteIcon.png" });
    EXPECT_TRUE(none.empty());
}

TEST_F(QuestStageSelectSceneTest, TheDominationFrameShowsTheAreasBonusByItsCategory)
{
    // Written before the map is made, so that the map reads the area with its bonus.
    ASSERT_TRUE(Database::getInstance()->execQuery(
        "update quest_area_data set domination_bonus = '{\"reward_id\": 2, \"reward_num\": 3}' where area_id = 12"));
    QuestStageSelectScene* map = open(1, 12);
    settle();
    engine::Node* frame = map->getChildByTag(QuestStageSelectScene::kTagDomination);
    ASSERT_TRUE(frame);
    // Searches the node and everything below it. A lambda cannot call itself by name, so it is
    // handed itself as the first argument. The whole text must match: a label reading "x3" would
    // not count as "3".
    const auto holds = [](const auto& self, engine::Node* node, const std::string& text) -> bool {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
            return true;
        for (engine::Node* child : node->getChildren())
            if (self(self, child, text))
                return true;
        return false;
    };
    EXPECT_TRUE(holds(holds, frame, "3")) << "the gold of category 2, with its bare amount";
}

TEST_F(QuestStageSelectSceneTest, WithARewardTheStagesWaitUnlabelledAndTheRewardComesFirst)
{
    RewardModel reward;
    reward.reward_num = 1;
    int rewardSceneShown = 0;
    // Puts a real scene on top of the map, which the checks of the stack depth rely on. It counts
    // its calls in a local variable, so it must not be called after this test.
    m_rewardScene = [&]() -> engine::Scene* {
        ++rewardSceneShown;
        return MyScene::create();
    };
    addQuest(1, 131, 13, 1, kNormal, 0, 0, 0); // the area is not cleared on every difficulty
    // Area 13 is the last of world 1 and the newest area is in world 2, so the way on leads
    // through the chapter list and not through a move of the map.
    QuestStageSelectScene* map = open(1, 13, reward);
    engine::Label* name = nullptr;
    for (engine::Node* child : stageItem(map, 131)->getNormalImage()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "s131")
            name = label;
    }
    ASSERT_TRUE(name);
    // Read before the first step: the label is already there with its text, but fully transparent.
    EXPECT_EQ(name->getOpacity(), 0);
    // Nothing is opened after four steps and the reward is after eight, so the wait before it ends
    // somewhere in between.
    step(4);
    EXPECT_TRUE(m_opened.empty());
    step(4);
    EXPECT_EQ(m_opened, std::vector<std::string> { "reward 4 1" });
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    // Held while the reward is on top.
    step(60);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    // Stands for the player closing the reward, which lets the map go on.
    director()->popScene();
    // The newest area lies in world 2: the chapter list behind the black
    // fade, which pushes the second list once it has faded.
    step(60);
    // The map's scene is at level 0, with the two chapter lists above it at levels 1 and 2.
    ASSERT_EQ(director()->getSceneStackDepth(), 3u);
    for (std::size_t level : { 1u, 2u }) {
        bool chapters = false;
        for (engine::Node* child : director()->getSceneAt(level)->getChildren())
            chapters = chapters || dynamic_cast<WorldSelectScene*>(child);
        EXPECT_TRUE(chapters) << level;
    }
    // The map does not ask for the reward again after the first reward scene has been popped.
    EXPECT_EQ(rewardSceneShown, 1);
}

TEST_F(QuestStageSelectSceneTest, ARewardInTheNewestAreaShowsTheEndOfTheMainQuest)
{
    rewardTheNewestArea();
    // The 2 is the reward's number set in rewardTheNewestArea(). No area follows 22, so the notice
    // comes in place of a move.
    EXPECT_EQ(m_opened, (std::vector<std::string> { "reward 4 2", "main quest end" }));
}

TEST_F(QuestStageSelectSceneTest, TheStartUpOpenersShowTheEndOfTheMainQuestNotice)
{
    // Puts the game's own openers in place of the recording ones before the map opens. That is why
    // m_opened has to stay empty at the end, and why the test looks for real popups.
    GameStartup::install();
    rewardTheNewestArea();
    // The area reward's treasure popup comes first; closing it lets the map go on.
    auto* treasure = dynamic_cast<RewardTreasureAnim*>(
        director()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(treasure);
    EXPECT_EQ(treasure->getKind(), RewardTreasureAnim::Area);
    // The touch starts the closing, and ending the animation's section at once saves waiting for
    // it to play out. Both are needed before the map's road continues.
    treasure->onTouchIndicator();
    treasure->getAnim()->getAnimNode()->endSectionNow();
    step(30);
    bool shown = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        shown = shown || dynamic_cast<MainQuestDedEndPopup*>(child) != nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(QuestStageSelectSceneTest, ARewardBeforeTheNewestAreaMovesOnToItWithTheNewStage)
{
    RewardModel reward;
    reward.reward_num = 1;
    addQuest(1, 211, 21, 2, kNormal, 0, 0, 0);
    QuestStageSelectScene* map = open(2, 21, reward);
    step(20);
    // By now the map is on its way from 21 to 22. The current area and the saved last view have
    // already changed, while the area-change flag stays set until the move and the new stage's
    // entrance are over.
    EXPECT_EQ(map->getCurrentArea().area_id, 22u);
    EXPECT_TRUE(map->getAreaChangeFlg());
    EXPECT_EQ(QuestData::getLastAreaViewData().area_id, 22u);
    step(60);
    // The map has arrived; the newest stage pops in from nothing.
    ASSERT_TRUE(stageItem(map, 221));
    EXPECT_FALSE(map->getNewStageFlg());
    // Time for the newest stage to grow from nothing to full size; the flag checked last has been
    // cleared by then.
    step(120);
    EXPECT_FLOAT_EQ(stageItem(map, 221)->getScale(), 1.0f);
    EXPECT_FALSE(map->getAreaChangeFlg());
}

TEST_F(QuestStageSelectSceneTest, OneInvitationBalloonHoweverOftenInvitedAndGoneOnDelete)
{
    QuestStageSelectScene* map = open(1, 11);
    settle();
    engine::Node* button = map->getChildByTag(QuestStageSelectScene::kTagCooperation);
    ASSERT_TRUE(button);
    engine::EventDispatcher* events = director()->getEventDispatcher();
    events->dispatchCustomEvent("questRoomInviteAction");
    // The second invitation must find the first balloon and add none. One delete event is then
    // enough to remove it.
    events->dispatchCustomEvent("questRoomInviteAction");
    int balloons = 0;
    // A matching tag counts as 1 and any other as 0, so the sum is the number of balloons on the
    // button.
    for (engine::Node* child : button->getChildren())
        balloons += child->getTag() == QuestStageSelectScene::kTagInviteBalloon;
    EXPECT_EQ(balloons, 1);
    events->dispatchCustomEvent("questRoomInviteActionDelete");
    EXPECT_FALSE(button->getChildByTag(QuestStageSelectScene::kTagInviteBalloon));
    // The lesson of cooperative battles is not done: the caution badge.
    EXPECT_TRUE(button->getChildByTag(QuestStageSelectScene::kTagCaution));
}

TEST_F(QuestStageSelectSceneTest, TheCooperationButtonJoinsAnInvitationOrOpensTheEntryAfterSaving)
{
    QuestStageSelectScene* map = open(1, 12);
    settle();
    engine::Node* button = map->getChildByTag(QuestStageSelectScene::kTagCooperation);
    ASSERT_TRUE(button);
    // Taps the middle of the button, turned from the button's own coordinates into those of the
    // screen.
    tap(button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    step();
    EXPECT_EQ(m_opened, std::vector<std::string> { "entry " + std::to_string(kMain) });
    const VariantMap saved = BaseQuestData::readEntrySceneData();
    // A missing key becomes an empty text, so the comparison fails with a readable message where
    // at() would throw.
    EXPECT_EQ(saved.count("area_id") ? saved.at("area_id").getString() : "", "12");
    // Set between two taps on the same map: the first finds no invitation and opens the entry, the
    // second goes straight to the invitation. The first text is still in m_opened, hence back().
    m_invitePending = true;
    tap(button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    step();
    EXPECT_EQ(m_opened.back(), "invite");
}

} // namespace

namespace {

using namespace quest_map_test;

// Adds nothing to the set-up; it gives the lesson's tests a suite name of their own. Deriving from
// the fixture does not run the base suite's tests again.
class QuestStageSelectLessonTest : public QuestStageSelectSceneTest { };

TEST_F(QuestStageSelectLessonTest, TheTalkIsPreparedOnlyForANewLessonQuestWhileTheLessonIsDue)
{
    addQuest(1, 111, 11, 1, kNormal, 0, 0, 0);
    struct Case {
        const char* what;
        bool done;
        int lessonQuest;
        int newFlg;
        bool talk;
    };
    // The first case meets all three conditions, and each of the others breaks just one: the
    // lesson is done, quest 99 does not exist, or quest 1 is not new. A failure therefore points
    // at one condition.
    for (const Case& c : { Case { "due, quest new", false, 1, 1, true }, Case { "done", true, 1, 1, false },
             Case { "quest missing", false, 99, 1, false }, Case { "quest not new", false, 1, 0, false } }) {
        // Writing 4096 marks the lesson as done and 0 leaves it due. This, the quest's new flag
        // and the lesson's quest are all written before the map is made.
        ASSERT_TRUE(UserTutorialData::writeAnswer({ { UserTutorialData::kAnswerKey,
            VariantMap { { "tutorial_each_flg", c.done ? 4096 : 0 } } } }));
        ASSERT_TRUE(Database::getInstance()->execQuery(
            "update quest_data set new_flg = " + std::to_string(c.newFlg) + " where quest_id = 1"));
        ASSERT_TRUE(QuestTutorialData::writeTutorialData(
            VariantMap { { "forcing_data", VariantMap { { "quest_id", c.lessonQuest } } } }));
        QuestStageSelectScene* map = open(1, 11);
        settle();
        EXPECT_EQ(map->hasTutorialSteps(), c.talk) << c.what;
        EXPECT_EQ(map->getTutorialOverlay() != nullptr, c.talk) << c.what;
        // Takes this case's map away, so that the next one does not run beside it.
        map->removeFromParent();
        step();
    }
}

TEST_F(QuestStageSelectLessonTest, TheMapAfterTheLessonsBattleNeverStartsTheTalk)
{
    addQuest(1, 111, 11, 1, kNormal, 0, 0, 0);
    // The same state as the case above in which the talk is prepared, so the missing talk must
    // come from the way this map is made.
    ASSERT_TRUE(Database::getInstance()->execQuery("update quest_data set new_flg = 1 where quest_id = 1"));
    ASSERT_TRUE(QuestTutorialData::writeTutorialData(VariantMap { { "forcing_data", VariantMap { { "quest_id", 1 } } } }));
    MyScene* scene = QuestStageSelectScene::sceneTutorialEachBattle(1, 11);
    ASSERT_TRUE(scene);
    director()->pushScene(scene);
    step(90);
    // The closing talk has no texts here and its report no server: the
    // report's retry popup may lie over the map.
    QuestStageSelectScene* map = nullptr;
    // Searches the whole stack, as the map may not be in the top scene. The battle mode is part of
    // the test, so that a plain map is not taken for this one.
    for (std::size_t i = 0; i < director()->getSceneStackDepth(); ++i)
        for (engine::Node* child : director()->getSceneAt(i)->getChildren())
            if (auto* found = dynamic_cast<QuestStageSelectScene*>(child); found && found->getTutorialBattleMode())
                map = found;
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->hasTutorialSteps()) << "the lesson still due, but no talk here";
}

} // namespace
