// The quest entry popup against the stand-in server: the three joins (a
// free and a friend search, and the room number typed on the number pad,
// searched by key), the closed back key on a main quest, the cooperative
// lesson's free join that sends the lesson's battle download instead of a
// search, and the waiting room's room-number widget.

#include "quest/QuestMatchingTestSupport.h"

#include "data/Database.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/screens/PassInput.h"
#include "quest/screens/QuestEntryScene.h"
#include "quest/screens/QuestPassInputScene.h"
#include "quest/screens/QuestPassViewButton.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace questtest;

namespace {

constexpr std::int64_t kCoopLesson = 4;

class QuestEntrySceneServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        VariantMap define { { "DEF_QUEST_KIND_MAIN", kMain }, { "DEF_QUEST_KIND_GUILD", kGuild },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kSpecialExtra },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kSpecialArea },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kSpecialRaid },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kSpecialMulti },
            { "DEF_TUTORIAL_EACH_COOP_BATTLE", kCoopLesson }, { "DEF_CHAT_ROOM_KIND_NONE", 0 } };
        DefineUtil::getInstance()->setDefineContents(define);
        Database* database = Database::createInstance(kHost);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        lessonDone(true);
    }
    void TearDown() override
    {
        QuestEntryScene::setLessonRoomScene(nullptr);
        engine::Director::getInstance()->popToRootScene();
        step();
        QuestRoadFixture::TearDown();
    }

    static void lessonDone(bool done)
    {
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", done ? int(kCoopLesson) : 0 } }));
    }
    QuestEntryScene* open(std::uint8_t kind)
    {
        QuestEntryScene* popup = QuestEntryScene::addNowScene(screen(), kind);
        EXPECT_NE(popup, nullptr);
        step(2);
        return popup;
    }
    static engine::Node* button(QuestEntryScene* popup, int tag)
    {
        engine::Node* found = nullptr;
        Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
            if (!found && node->getTag() == tag && dynamic_cast<engine::Sprite*>(node))
                found = node;
        });
        return found;
    }
};

TEST_F(QuestEntrySceneServerTest, TheFreeAndFriendJoinsSearchAndTheBackKeyDoesNothingOnAMainQuest)
{
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    const engine::RefPtr<QuestEntryScene> keep(popup);
    EXPECT_FALSE(popup->isLessonActive());
    for (int tag : { QuestEntryScene::kFreeTag, QuestEntryScene::kFriendTag, QuestEntryScene::kLockTag })
        ASSERT_NE(button(popup, tag), nullptr) << tag;
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(popup->getParent(), screen()) << "the back key does nothing";
    EXPECT_TRUE(httpLog(QuestMatchingTutorialDownload::kPath).empty()) << "no lesson, no request";

    popup->transitionFree(nullptr);
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 1; }));
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/search_room.php"), "friend_flg", ""), "0");
    engine::Director::getInstance()->popToRootScene();
    step(2);
    popup->transitionFriend(nullptr);
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 2; }));
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/search_room.php", 1), "friend_flg", ""), "1");
    engine::Director::getInstance()->popToRootScene();
    step(2);
    popup->callBackPopScene(nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(QuestEntrySceneServerTest, TheDesignatedJoinSearchesByTheTypedNumber)
{
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    // Pushed screens are dropped before the number pad comes.
    push(namedScene("Pushed"));
    popup->transitionDesignation(nullptr);
    step(2);
    EXPECT_EQ(depth(), 2u);
    auto* input = dynamic_cast<QuestPassInputScene*>(runningScene()->getChildByName("QuestPassInputScene"));
    ASSERT_NE(input, nullptr);
    PassInput* pad = input->getPassInput();
    for (int key : { 1, 2, 3, 4 })
        pad->pressKey(key);
    pad->pressKey(PassInput::kEnterTag);
    step(2);
    EXPECT_EQ(depth(), 2u) << "four digits do not enter";
    pad->pressKey(PassInput::kDeleteTag);
    for (int key : { 4, 5 })
        pad->pressKey(key);
    pad->pressKey(9);
    EXPECT_EQ(pad->getNumber(), "12345");
    pad->pressKey(PassInput::kEnterTag);
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 1; }));
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/search_room.php"), "room_key", ""), "12345");
}

TEST_F(QuestEntrySceneServerTest, DuringTheLessonFreeJoinStartsTheLessonsBattleInsteadOfASearch)
{
    lessonDone(false);
    int rooms = 0;
    QuestEntryScene::setLessonRoomScene([&rooms] {
        ++rooms;
        return namedScene("QuestTutorialEachStartingWaitScene");
    });
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isLessonActive());
    popup->transitionFree(nullptr);
    popup->transitionFree(nullptr);
    EXPECT_TRUE(rootIs("QuestTutorialEachStartingWaitScene"));
    EXPECT_EQ(rooms, 1);
    EXPECT_EQ(httpLog(QuestMatchingTutorialDownload::kPath).size(), 1u);
    EXPECT_TRUE(httpLog("battle/matching/search_room.php").empty());

    // Not a main quest: no lesson, whatever the record says.
    EXPECT_FALSE(QuestEntryScene::create(kGuild)->isLessonActive());
}

TEST_F(QuestEntrySceneServerTest, TheRoomNumberWidgetShowsOneDigitABoxOnceLocked)
{
    int taps = 0;
    const engine::RefPtr<QuestPassViewButton> widget(QuestPassViewButton::create([&](engine::ui::Widget*) { ++taps; }));
    ASSERT_TRUE(widget);
    ASSERT_NE(widget->getButton(), nullptr);
    EXPECT_TRUE(widget->getButton()->isEnabled());
    widget->setEnableLock(false);
    EXPECT_FALSE(widget->getButton()->isEnabled());
    auto digits = [&] {
        std::string shown;
        engine::Node* boxes = widget->getLayoutNode()->getChildByTag(QuestPassViewButton::kBoxesTag);
        for (int box = 1; box <= 5; ++box)
            shown += "[" + dynamic_cast<engine::ui::Text*>(boxes->getChildByTag(box))->getString() + "]";
        return shown;
    };
    widget->openPassImage("1234");
    EXPECT_EQ(digits(), "[1][2][3][4][]");
    EXPECT_EQ(widget->getButton(), nullptr);
    widget->openPassImage("90817");
    EXPECT_EQ(digits(), "[9][0][8][1][7]");

    // The input screen of an area-aggression event keeps the brown pattern.
    const engine::RefPtr<QuestPassInputScene> screenOfEvent(QuestPassInputScene::create(kSpecialArea));
    ASSERT_TRUE(screenOfEvent);
    auto* background = dynamic_cast<engine::Sprite*>(screenOfEvent->getChildByName("background"));
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->getTexture()->getPath().find("Bg/BgPatternBrown.png"), std::string::npos);
}

} // namespace
