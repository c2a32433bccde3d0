// The main-quest lesson: its section tables, and against the stand-in server
// the room making for the battle quest (the own avatar joined as entrant 1,
// a refused room never joined), the waiting room without a socket and with
// the back key held, the battle download with the lesson's one companion
// and its retry that stays at section 8, and the battle's defeat and
// drop-out, which make the room again.

#include "quest/QuestMatchingTestSupport.h"
#include "quest/QuestWaitingRoomFigures.h"

#include "tutorial/lessons/mainquest/TutorialBattleResultScenes.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestBattle.h"
#include "tutorial/lessons/mainquest/TutorialQuestRoomScenes.h"
#include "tutorial/lessons/mainquest/TutorialQuestSelectScenes.h"
#include "tutorial/lessons/mainquest/TutorialQuestStartingWaitScene.h"

#include "avatar/data/AvatarData.h"
#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleUtil.h"
#include "letter/data/UserLetterBg.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/CpuSelectDataBase.h"
#include "quest/data/QuestAvatarData.h"
#include "quest/screens/QuestClearRewardScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "quest/screens/QuestMatchingErrorPopup.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "ui/BarPointedFinger.h"
#include "ui/KeyBoardBase.h"
#include "ui/NamedColor.h"
#include "ui/PopupError.h"

#include "engine/RefPtr.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

using namespace questtest;

namespace {

using Download = TutorialMainQuestBattleDownloadScene;

// Feeds skippedTo every section number from 0 to 13 except 1. A section inside a skipped stretch
// lands on the same target as the one before it: 5, 6 and 7 all give 8, so the jump works from
// wherever in the stretch the screen stands. The landing sections 4, 8 and 11 give 0 themselves,
// which hands control back to the ordinary order.
TEST(TutorialMainQuestTablesTest, TheBattleDownloadSkipsWhatNeedsOtherPlayers)
{
    // The section just ended -> the one the lesson jumps to (0: the ordinary next).
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> cases { { 0, 0 }, { 2, 4 }, { 3, 4 }, { 4, 0 },
        { 5, 8 }, { 6, 8 }, { 7, 8 }, { 8, 0 }, { 9, 11 }, { 10, 11 }, { 11, 0 }, { 12, 0 }, { 13, 0 } };
    // The cast matters for the message: a std::uint8_t would be streamed as a character, not as a
    // number.
    for (const auto& [ended, next] : cases)
        EXPECT_EQ(Download::skippedTo(ended), next) << int(ended);
}

// The section numbers are names, not an order. A main quest runs 10, 11, 18, 19, while the raid
// kind goes 11, 15, 14, 18 and so steps back from 15 to 14. Whoever adds a section has to follow
// the rows and not assume that the next number is larger.
TEST(TutorialMainQuestTablesTest, TheResultLeavesOutBoostIntimacyFaceMatchingAndFriendRequests)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
        { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kSpecialExtra }, { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kSpecialArea },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kSpecialRaid }, { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kSpecialMulti } });
    // (section, quest kind, event reward left) -> next.
    const std::vector<std::tuple<std::uint8_t, std::uint8_t, bool, std::uint8_t>> cases {
        { 0, kMain, false, 2 }, { 2, kMain, false, 3 }, { 10, kMain, false, 11 }, { 11, kMain, false, 18 },
        { 11, kGuildBattle, false, 15 }, { 11, kSpecialRaid, false, 15 }, { 11, kSpecialMulti, false, 13 },
        { 13, kSpecialMulti, false, 15 }, { 15, kPartnerBattle, false, 18 }, { 15, kSpecialRaid, false, 14 },
        { 15, kSpecialArea, false, 16 }, { 14, kSpecialRaid, false, 18 }, { 16, kSpecialArea, true, 16 },
        { 16, kSpecialArea, false, 18 }, { 18, kMain, false, 19 },
    };
    // The reward flag is true in one row only: section 16 then returns itself and so repeats while
    // an event reward is left. With the flag false the same section and kind move on to 18.
    for (const auto& [section, kind, reward, next] : cases)
        EXPECT_EQ(TutorialBattleResultScene::followingOf(section, kind, reward), next)
            << int(section) << " kind " << int(kind);
    // This is a plain TEST without a fixture to tidy up, so the quest kinds set above are dropped
    // here and don't carry over into later tests. The loop uses EXPECT, which doesn't return on a
    // failure, so this line is still reached.
    DefineUtil::delInstance();
}

TEST(TutorialMainQuestTablesTest, TheScreensPlayTheSectionsOfTheirType)
{
    using Wait = TutorialQuestStartingWaitScene;
    // The first visit and the retry differ only in the middle section, the comment that is spoken;
    // both end waiting for the touch on the start.
    EXPECT_EQ(Wait::sectionsOf(Wait::kTypeFirst), (std::vector<int> { Wait::FadeOut, Wait::StartComment, Wait::StartTouch }));
    EXPECT_EQ(Wait::sectionsOf(Wait::kTypeRetry), (std::vector<int> { Wait::FadeOut, Wait::RetryComment, Wait::StartTouch }));
    // A skip has no StartTouch, so the room leaves by itself. The download tests below rely on
    // this: they make the room with skip set and never press the start.
    EXPECT_EQ(Wait::sectionsOf(Wait::kTypeSkip), (std::vector<int> { Wait::FadeOut, Wait::NextScene }));
    // A type that is none of the three gives an empty list and doesn't fall back to the first one.
    EXPECT_TRUE(Wait::sectionsOf(3).empty());
    // (retry, skip) -> the waiting room's type: a skip wins over a retry.
    using Room = TutorialQuestMatchingMakeRoomScene;
    EXPECT_EQ(Room::waitingSectionType(false, false), Wait::kTypeFirst);
    EXPECT_EQ(Room::waitingSectionType(true, false), Wait::kTypeRetry);
    EXPECT_EQ(Room::waitingSectionType(false, true), Wait::kTypeSkip);
    EXPECT_EQ(Room::waitingSectionType(true, true), Wait::kTypeSkip);

    using List = TutorialQuestSelectScene;
    const std::vector<std::vector<int>> lists { {}, { 0, 1, 2 }, { 0, 4, 5 }, { 6 }, { 0, 7 }, { 0, 5 }, {} };
    // The position in the list is the type handed to sectionsOf, so type 2 must give 0, 4, 5.
    // Types 0 and 6 at the two ends have no sections.
    for (int type = 0; type < static_cast<int>(lists.size()); ++type)
        EXPECT_EQ(List::sectionsOf(type), lists[static_cast<std::size_t>(type)]) << type;
}

class TutorialMainQuestLessonServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        giveWaitingRoomFigures(kHost, "アオイ");
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_DIFFICULTY_NORMAL", 2 } });
    }

    static TutorialQuestStartingWaitScene* waitingRoom()
    {
        TutorialQuestStartingWaitScene* room = nullptr;
        // Each poll advances the engine by a step first, or nothing would change between two
        // looks. Finding the room isn't enough: the making screen was pushed over the first
        // screen, so depth 1 also shows that it is gone and that the waiting room is the root.
        waitFor([&] {
            step();
            room = findBelow<TutorialQuestStartingWaitScene>(runningScene(), [](auto*) { return true; });
            return room != nullptr && depth() == 1;
        });
        return room;
    }

    static Download* download()
    {
        Download* screen = nullptr;
        // Unlike waitingRoom, this asks for no particular depth, so the screen is returned as soon
        // as it is found, with its requests possibly still to come. Tests that read the posted
        // data wait for the log entry as well.
        waitFor([&] {
            step();
            screen = findBelow<Download>(runningScene(), [](auto*) { return true; });
            return screen != nullptr;
        });
        return screen;
    }

    // The lesson's room made by the making screen, its waiting room at the root.
    static TutorialQuestStartingWaitScene* lessonRoom(bool retry, bool skip)
    {
        // The second and third arguments are the quest id and the difficulty, which the first test
        // finds again in the posted parameters as "2" and "2".
        push(TutorialQuestMatchingMakeRoomScene::scene(kMain, 2, 2, retry, skip));
        return waitingRoom();
    }
};

TEST_F(TutorialMainQuestLessonServerTest, TheLessonRoomIsMadeJoinedAndWaitsWithoutASocket)
{
    TutorialQuestStartingWaitScene* room = lessonRoom(false, false);
    ASSERT_NE(room, nullptr);
    // The posted values are compared as strings, and the default "" makes a parameter that was
    // left out fail the comparison.
    const VariantMap sent = postedParams(QuestMatchingMakeRoom::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "quest_id", ""), "2");
    EXPECT_EQ(ServerResponse::getString(sent, "difficulty", ""), "2");
    const auto entrants = room->getRoom()->getEntrant();
    // Entrants are keyed by their number, so the key is asserted before at(1) reads it.
    ASSERT_EQ(entrants.count(1), 1u);
    EXPECT_EQ(entrants.at(1), kHost);
    // No socket, no presence check; the back key is held by the room.
    EXPECT_EQ(room->getWaitingSocket(), nullptr);
    EXPECT_EQ(room->getPlayerCheckManager(), nullptr);
    auto* lock = dynamic_cast<KeyBoardBase*>(room->getChildByName(QuestStartingWaitScene::kLockKeyBoardName));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getPriority(), 99);

    // Without the guide's texts the talk goes on at once to the finger on the start button.
    ASSERT_TRUE(waitFor([&] {
        step();
        return room->getCurrentSection() == TutorialQuestStartingWaitScene::StartTouch;
    }));
    EXPECT_TRUE(room->isJoined());
    ASSERT_NE(room->getFinger(), nullptr);
    EXPECT_TRUE(room->getFinger()->isVisible());

    // The start opens the lesson's companion choice, whose "やめる" takes no taps.
    room->callbackStart();
    step();
    // The choice is searched for below the room: it opens inside the waiting room, not as a scene
    // of its own.
    auto* choice = findBelow<TutorialQuestCpuSelectScene>(room, [](auto*) { return true; });
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->getCloseButton(), nullptr);
    engine::Node* close = choice->getCloseButton();
    auto* drawn = dynamic_cast<engine::ui::Widget*>(close);
    // The button can be the widget itself or a node holding the widget as a child of the same
    // name. Colour and enabled state belong to the widget, so the second look is needed before
    // they can be checked.
    if (drawn == nullptr)
        drawn = dynamic_cast<engine::ui::Widget*>(close->getChildByName(close->getName()));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->getColor(), NamedColor::GRAY) << "drawn as closed";
    EXPECT_FALSE(drawn->isEnabled());
    press(choice->getCloseButton());
    step(2);
    // Comparing with the earlier pointer shows that the same choice is still open after the press,
    // not merely that some choice is there.
    EXPECT_EQ(findBelow<TutorialQuestCpuSelectScene>(room, [](auto*) { return true; }), choice);
}

TEST_F(TutorialMainQuestLessonServerTest, TheBattleIsFoughtBesideTheLessonsCompanionWhateverWasChosen)
{
    // The only companion offered (the first role's) is npc 7.
    const VariantMap offered { { "own_id", 0 }, { "avatar_id", 0 }, { "npc_id", 7 }, { "quest_kind", kMain },
        { "cpu_icon_kind", 1 }, { "name", "ミナ" }, { "rank", 1 }, { "atk", 100 }, { "def", 20 }, { "equip_kind", 1 },
        { "npc_flg", 1 } };
    // The outer key is the role and the inner one the place in that role's list.
    const VariantMap byRole { { "1", VariantMap { { "0", offered } } } };
    // The two entries of the fixture are repeated beside the specialties, so the test holds
    // whether setting the contents replaces or adds to them.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
        { "DEF_QUEST_DIFFICULTY_NORMAL", 2 }, { "DEF_SPECIALTY_VANGUARD", 1 }, { "DEF_SPECIALTY_REARGUARD", 2 },
        { "DEF_SPECIALTY_HEAL", 3 }, { "DEF_SPECIALTY_MAX", 3 } });
    // Both stores are filled before the room is made, so the candidates are in place by the time
    // the choice opens.
    ASSERT_TRUE(CpuSelectData::writeCpuData(byRole));
    ASSERT_TRUE(CpuSelectData::writeNpcData(byRole));
    TutorialQuestStartingWaitScene* room = lessonRoom(false, false);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitFor([&] {
        step();
        return room->getCurrentSection() == TutorialQuestStartingWaitScene::StartTouch;
    }));
    room->callbackStart();
    step(30);
    auto* choice = findBelow<TutorialQuestCpuSelectScene>(room, [](auto*) { return true; });
    ASSERT_NE(choice, nullptr);
    const auto candidates = choice->currentCandidates();
    ASSERT_FALSE(candidates.empty());
    // Proves that npc 7 really was on offer and is what the press below picks. Without it, the "1"
    // at the end wouldn't show that the choice was overridden.
    EXPECT_EQ(candidates.front()->getNpcId(), 7u);
    ASSERT_NE(choice->firstChooseButton(), nullptr);
    press(choice->firstChooseButton());
    step(2);
    choice->callbackDecide(nullptr);
    ASSERT_NE(download(), nullptr);
    ASSERT_TRUE(waitFor([&] {
        step();
        return httpLog(Download::kPath).size() == 1u;
    }));
    const VariantMap companions = ServerResponse::getMap(postedParams(Download::kPath), "select_npc");
    ASSERT_EQ(companions.size(), 1u);
    // Npc 7 was chosen and decided on, yet the request names npc 1: the download sends the
    // lesson's own companion and not the player's pick.
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(companions, "0"), "npc_id", ""), "1");
}

TEST_F(TutorialMainQuestLessonServerTest, ARefusedRoomIsNeverJoined)
{
    // The stand-in refuses a room for a quest it does not hold.
    push(TutorialQuestMatchingMakeRoomScene::scene(kMain, 999, 2, false, false));
    ASSERT_TRUE(waitFor([] {
        step();
        return findBelow<QuestMatchingErrorPopup>(runningScene(), [](auto*) { return true; }) != nullptr
            || findBelow<PopupError>(runningScene(), [](auto*) { return true; }) != nullptr;
    }));
    // Looked at only after a popup is up, when the refusal has been handled; an earlier look could
    // find no waiting room simply because none had been made yet.
    EXPECT_EQ(findBelow<TutorialQuestStartingWaitScene>(runningScene(), [](auto*) { return true; }), nullptr);
    EXPECT_EQ(depth(), 3u) << "the making screen and its popup over the first screen";
}

TEST_F(TutorialMainQuestLessonServerTest, TheBattleIsDownloadedWithTheLessonsOneCompanionAndARetryStaysAtEight)
{
    // The skipped type goes straight on; the failing download shows its popup.
    scriptAnswer(Download::kPath, R"({"code": 500})");
    TutorialQuestStartingWaitScene* room = lessonRoom(false, true);
    ASSERT_NE(room, nullptr);
    // Copied into a string now, because the download takes over from the waiting room and the room
    // pointer shouldn't be used after that.
    const std::string roomName = room->getRoom()->getRoomName();
    Download* screen = download();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] {
        step();
        return httpLog(Download::kPath).size() == 1u;
    }));
    const VariantMap sent = postedParams(Download::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "quest_id", ""), "2");
    EXPECT_EQ(ServerResponse::getString(sent, "room_name", ""), roomName);
    const VariantMap companions = ServerResponse::getMap(sent, "select_npc");
    ASSERT_EQ(companions.size(), 1u);
    const VariantMap first = ServerResponse::getMap(companions, "0");
    EXPECT_EQ(ServerResponse::getString(first, "npc_id", ""), "1");
    EXPECT_EQ(ServerResponse::getString(first, "npc_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(first, "own_id", ""), "0");
    // The four values 0, 0, 1, 1 are the same ones the battle test creates its companion with, so
    // a change to the lesson's companion touches both.
    EXPECT_EQ(ServerResponse::getString(first, "avatar_id", ""), "0");
    // Only the sections of a battle alone were asked for.
    EXPECT_TRUE(httpLog("battle/get_entrant.php").empty());
    EXPECT_EQ(httpLog("battle/get_setting.php").size(), 1u);

    PopupError* popup = nullptr;
    ASSERT_TRUE(waitFor([&] {
        step();
        return (popup = topPopup<PopupError>()) != nullptr;
    }));
    // The failed answer must not move the section on, since the popup's yes repeats the request
    // from where the screen stands. The second log entry below is that repeat.
    EXPECT_EQ(screen->getSection(), Download::kBattleData);
    popup->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] {
        step();
        return httpLog(Download::kPath).size() == 2u;
    }));
    EXPECT_EQ(screen->getEffectiveSection(), Download::kBattleData);
}

TEST_F(TutorialMainQuestLessonServerTest, AHostileBattleAnswerOffersAPopupAndStoresNoBattle)
{
    // The answers go wrong in different ways: no code at all, success without data, a list or a
    // string where a map belongs, one key short (the fifth has no avatar_data), a code given as
    // text, and codes that are unknown or negative.
    const std::vector<std::string> answers {
        R"({})",
        R"({"code": 1})",
        R"({"code": 1, "quest_data": [], "user_battle_data": {}, "enemy_data": {}, "useful_item_data": {}})",
        R"({"code": 1, "quest_data": {}, "user_battle_data": "x", "enemy_data": {}, "useful_item_data": {}, "avatar_data": {}})",
        R"({"code": 1, "quest_data": {}, "user_battle_data": {}, "enemy_data": {}, "useful_item_data": {}})",
        R"({"code": "1"})",
        R"({"code": 99999})",
        R"({"code": -5, "quest_data": {}})",
    };
    for (const std::string& answer : answers) {
        // The battle data lives in a singleton, so it is dropped for each answer; the empty user
        // map checked below then speaks for this answer alone.
        BattleUtil::delInstance();
        scriptAnswer(Download::kPath, answer);
        ASSERT_NE(lessonRoom(false, true), nullptr) << answer;
        Download* screen = download();
        ASSERT_NE(screen, nullptr) << answer;
        // The error popup, or the common reconnect popup for a code below 0
        // or none, over the download.
        EXPECT_TRUE(waitFor([&] {
            // The popup's type differs between the answers, so the depth is checked instead: the
            // download at the root plus one screen over it.
            step();
            return depth() == 2;
        })) << answer;
        EXPECT_EQ(screen->getEffectiveSection(), Download::kBattleData) << answer;
        EXPECT_TRUE(BattleUtil::getInstance()->getUserMap().empty()) << answer;
        // Clears away the download and its popup. The next round's waitingRoom needs depth 1,
        // which a leftover popup would prevent.
        engine::Director::getInstance()->replaceRootScene(engine::Scene::create());
        step(2);
    }
}

TEST_F(TutorialMainQuestLessonServerTest, TheClearRewardsShowNoLetterPopupAndGoBackBelowDuringTheStoryStep)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
        { "DEF_QUEST_DIFFICULTY_NORMAL", 2 }, { "DEF_TUTORIAL_BEGIN_MAIN_QUEST_SCENARIO", 10 } });
    // The flag equals the scenario constant defined just above, and this match is what puts the
    // player in the story step; change the two together.
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_begin_flg", 10 } }));
    // One unlocked background is left pending, so there is something the popup could show and its
    // absence means something.
    ASSERT_TRUE(UserLetterBg::writeUnlockData(VariantMap { { "0", VariantMap { { "adv_bg_id", 4 } } } }));
    const std::size_t below = depth();
    push(namedScene("TutorialQuestList"));
    push(TutorialQuestClearRewardScene::scene(nullptr, QuestSelectScene::Rewards(), kMain));
    bool letterShown = false;
    // The popup is looked for at every step and remembered, because one that opened and closed
    // again before the wait ended would be missed by a single look afterwards.
    EXPECT_TRUE(waitFor([&] {
        step();
        letterShown = letterShown
            || findBelow<QuestLetterBgUnlockPopupScene>(runningScene(), [](auto*) { return true; }) != nullptr;
        // Two scenes were pushed over the starting depth, so one more than it means that the
        // reward screen has gone and the list below is on top again.
        return depth() == below + 1;
    }));
    EXPECT_EQ(runningScene()->getName(), "TutorialQuestList");
    EXPECT_FALSE(letterShown);
    // The pending unlock is used up although no popup was shown, so it can't turn up later.
    EXPECT_TRUE(UserLetterBg::readUnlockData().empty());
}

} // namespace
