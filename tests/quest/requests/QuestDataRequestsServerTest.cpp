// The quest data request and the story read against the stand-in server:
// what each sends, which stores each answer section reaches (the story read
// by the quest's kind, an unknown kind still storing its other sections),
// and hostile answers that leave the quest tables and the event stores as
// they were.

#include "QuestRequestFixture.h"

#include "event/data/SpecialEventData.h"
#include "letter/data/UserLetterBg.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/requests/QuestAdventureConnect.h"
#include "quest/requests/QuestGetDataConnect.h"

#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "engine/RefPtr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace questtest;

namespace {

// The stand-in's main quests: five battles and a story.
constexpr std::size_t kStandInMainQuests = 6;

class QuestDataRequestsServerTest : public QuestRequestFixture {
protected:
    void SetUp() override
    {
        QuestRequestFixture::SetUp();
        // Both stores are singletons and would otherwise carry events over from an earlier test;
        // TearDown drops them again.
        EventListData::delInstance();
        SpecialEventData::delInstance();
        // The quest tables and the value-map table as the server's table SQL makes them.
        Database* database = Database::createInstance(kHost);
        ASSERT_TRUE(database);
        Variant tables;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/client_database/tables.json"), tables));
        for (const auto& [name, table] : ServerResponse::getMap(tables)) {
            // Keeps the tables with "quest" in their name except master_quest, and adds
            // simple_table, which the name test alone would skip.
            if ((name.find("quest") == std::string::npos || name == "master_quest") && name != "simple_table")
                continue;
            ASSERT_TRUE(database->execQuery(ServerResponse::getString(ServerResponse::getMap(table), "sql", "")))
                << name;
        }
    }
    void TearDown() override
    {
        EventListData::delInstance();
        SpecialEventData::delInstance();
        QuestRequestFixture::TearDown();
    }

    // Hides the run() of the base fixture and adds a clean-up, so several requests can follow one
    // another in one test. After a request that did not finish, the scene stack is taken back to
    // its root, which removes an error popup lying on it. The two steps then let the scene change
    // take effect before the next request.
    template <class Request> bool run(Request* request)
    {
        const bool finished = QuestRequestFixture::run(request);
        if (!finished)
            engine::Director::getInstance()->popToRootScene();
        step(2);
        return finished;
    }

    // Counts through a new QuestData each time, so the number comes from the stored table and not
    // from an object kept since an earlier request. The RefPtr releases the object at the end of
    // the statement.
    static std::size_t mainQuests()
    {
        return engine::RefPtr<QuestData>(QuestData::create())->getQuestList("", "", "", true).size();
    }

    // The quest id is fixed at 101, since the tests vary the kind and the answer but not the
    // quest.
    static QuestGetDataConnect* getData(std::uint8_t kind)
    {
        QuestGetDataConnect* request = QuestGetDataConnect::create();
        request->setQuestKind(kind);
        request->setQuestId(101);
        return request;
    }

    // The adv_kind is fixed at 2; the first test of this request checks that it is sent.
    static QuestAdventureConnect* read(std::uint8_t kind, std::uint32_t quest, std::uint32_t adv)
    {
        QuestAdventureConnect* request = QuestAdventureConnect::create();
        request->setQuestKind(kind);
        request->setQuestId(quest);
        request->setAdvKind(2);
        request->setAdvId(adv);
        return request;
    }
};

// Runs the request three times: with the server's own answer, again with event stores filled
// beforehand, and with a scripted answer that brings all three sections.
TEST_F(QuestDataRequestsServerTest, TheQuestDataRequestRefillsTheKindAndTheEventsItBrings)
{
    EXPECT_TRUE(run(getData(kMain)));
    // The parameters arrive at the server as text, hence the comparison with "1" and "101".
    const VariantMap sent = postedParams(QuestGetDataConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "quest_id", ""), "101");
    EXPECT_EQ(mainQuests(), kStandInMainQuests) << "the stand-in's main quests";

    // Without the event sections the event stores stay as they were.
    SpecialEventData::getInstance()->setList(VariantMap { { "1", VariantMap { { "event_id", "1" } } } });
    // Entry 9 is a marker: it must survive an answer without an event section and disappear once
    // an answer brings one.
    EventListData::getInstance()->writeEventListData(kHost, VariantMap { { "9", VariantMap { { "stage_id", "9" } } } });
    EXPECT_TRUE(run(getData(kMain)));
    EXPECT_EQ(SpecialEventData::getInstance()->getList().size(), 1u);
    EXPECT_EQ(EventListData::readEventListData(kHost).count("9"), 1u);

    // Scripted with a single quest, so a refill can be told from an addition: the count has to
    // fall from 6 to 1.
    scriptAnswer(QuestGetDataConnect::kPath,
        R"({"code": 1, "user_quest_data": {"101": {"quest_id": 101, "quest_kind": 1}},
            "regular_event_stage": {"5": {"stage_id": "5", "kind": "1"}}, "special_event_data": {"2": {"event_id": "2"}}})");
    EXPECT_TRUE(run(getData(kMain)));
    EXPECT_EQ(mainQuests(), 1u);
    EXPECT_EQ(EventListData::readEventListData(kHost).count("5"), 1u);
    // The regular events are replaced as a list, not merged, so the marker is gone.
    EXPECT_EQ(EventListData::readEventListData(kHost).count("9"), 0u);
    EXPECT_EQ(SpecialEventData::getInstance()->getList().count("2"), 1u);
}

// Follows one story read from the parameters sent to the stores its answer reaches, then repeats
// it to see what a second read leaves.
TEST_F(QuestDataRequestsServerTest, AStoryReadRecordsTheQuestAndStoresWhatItsAnswerBrings)
{
    // An older entry with a host_flg is stored first. The exact comparison further down fails if
    // that key is left over.
    ASSERT_TRUE(BaseQuestData::writeEntryQuestData(VariantMap { { "host_flg", "1" }, { "quest_id", "9" } }));
    EXPECT_TRUE(run(read(kMain, 102, 7001)));
    const VariantMap sent = postedParams(QuestAdventureConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "quest_id", ""), "102");
    EXPECT_EQ(ServerResponse::getString(sent, "adv_kind", ""), "2");
    EXPECT_EQ(ServerResponse::getString(sent, "adv_id", ""), "7001");
    // No setter supplies the difficulty; the request sends the one last selected by the current
    // avatar.
    EXPECT_EQ(ServerResponse::getString(sent, "difficulty", ""), std::to_string(QuestData::getLastSelectDifficulty()));
    // The entered quest is replaced whole while the parameters are built.
    EXPECT_EQ(BaseQuestData::readEntryQuestData(),
        (VariantMap { { "quest_id", std::string("102") }, { "quest_kind", std::string("1") } }));

    // The server counts the story as read: the refilled quest is cleared.
    const QuestModel quest = engine::RefPtr<QuestData>(QuestData::create())->getQuestData(102);
    // Checked before the flags, because a quest that is not found would carry the id 0.
    EXPECT_EQ(quest.quest_id, 102u);
    EXPECT_EQ(quest.complete_flg, 1);
    // Background entries are keyed by position, so the first unlocked one is found under "0".
    EXPECT_EQ(
        ServerResponse::getString(ServerResponse::getMap(UserLetterBg::readUnlockData(), "0"), "name", ""), "草原の朝");
    EXPECT_EQ(BaseQuestData::readQuestRewardAnimationData().size(), 1u);

    // A second read unlocks nothing: the lists are replaced by empty ones.
    EXPECT_TRUE(run(read(kMain, 102, 7001)));
    EXPECT_TRUE(UserLetterBg::readUnlockData().empty());
    EXPECT_TRUE(BaseQuestData::readQuestRewardAnimationData().empty());
}

// A missing section and a malformed one are treated differently: the first empties the stored
// list, the second leaves it alone.
TEST_F(QuestDataRequestsServerTest, AStoryReadEmptiesTheListsItLacksAndKeepsThoseItSendsMalformed)
{
    const VariantMap held { { "0", VariantMap { { "adv_bg_id", "4" } } } };
    const VariantMap rewards { { "1", VariantMap { { "reward_kind", "1" } } } };
    const struct {
        const char* label;
        const char* answer;
        bool kept;
    } cases[] {
        { "sections left out", R"({"code": 1})", false },
        { "sections of the wrong type", R"({"code": 1, "unlock_adv_bg": 5, "reward_animation": "x"})", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both lists are filled again in each pass, because the case without sections empties
        // them.
        ASSERT_TRUE(UserLetterBg::writeUnlockData(held));
        ASSERT_TRUE(BaseQuestData::saveQuestRewardAnimationData(rewards));
        scriptAnswer(QuestAdventureConnect::kPath, c.answer);
        EXPECT_TRUE(run(read(kMain, 101, 1)));
        // The list must be empty exactly when the case does not expect it to be kept.
        EXPECT_EQ(UserLetterBg::readUnlockData().empty(), !c.kept);
        EXPECT_EQ(BaseQuestData::readQuestRewardAnimationData().empty(), !c.kept);
    }
}

// Counts the main quests after each bad answer; the number has to stay at the six that the first
// request stored.
TEST_F(QuestDataRequestsServerTest, HostileStoryReadAnswersStoreNoQuestsHalfWay)
{
    EXPECT_TRUE(run(getData(kMain)));
    ASSERT_EQ(mainQuests(), kStandInMainQuests);
    // Added to answers whose quest section cannot be used, to show that the other sections are
    // still stored when the code is 1.
    const std::string unlock = R"("unlock_adv_bg": {"0": {"adv_bg_id": "4"}})";
    // Besides the count, a case says whether the request finishes and whether the unlocked
    // background arrives.
    struct Case {
        const char* label;
        std::uint8_t kind;
        std::string answer;
        bool finished;
        std::size_t quests; // main quests afterwards
        bool unlocked;
    };
    // The cases fall into two groups. With code 1 the request finishes whatever the sections look
    // like, and a well-formed background is stored even beside an unknown kind or a quest list
    // given as text. With an unknown, missing, textual or negative code it does not finish, and
    // the quest in the answer is not stored.
    const Case cases[] {
        { "kind of none of the ten", 77, R"({"code": 1, "quest_data": {"1": {"quest_id": 1}}, )" + unlock + "}", true,
            kStandInMainQuests, true },
        { "empty quest list", kMain, R"({"code": 1, "quest_data": {}, )" + unlock + "}", true, kStandInMainQuests,
            true },
        { "quest list as text", kMain, R"({"code": 1, "quest_data": "all", )" + unlock + "}", true, kStandInMainQuests,
            true },
        { "quest list as a list", kMain, R"({"code": 1, "quest_data": [1, 2], )" + unlock + "}", true,
            kStandInMainQuests, true },
        { "sections of the wrong type", kMain,
            R"({"code": 1, "unlock_adv_bg": 5, "reward_animation": "x", "resource_data": [null]})", true,
            kStandInMainQuests, false },
        { "no sections", kMain, R"({"code": 1})", true, kStandInMainQuests, false },
        { "unknown code", kMain, R"({"code": 12345, "quest_data": {"1": {"quest_id": 1}}})", false, kStandInMainQuests,
            false },
        { "no code", kMain, R"({"quest_data": {"1": {"quest_id": 1}}})", false, kStandInMainQuests, false },
        { "code as text", kMain, R"({"code": "one", "quest_data": {"1": {"quest_id": 1}}})", false, kStandInMainQuests,
            false },
        { "negative code", kMain, R"({"code": -5, "quest_data": {"1": {"quest_id": 1}}})", false, kStandInMainQuests,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied before each answer, so a background found afterwards can only come from that
        // answer.
        ASSERT_TRUE(UserLetterBg::deleteUnlockData());
        scriptAnswer(QuestAdventureConnect::kPath, c.answer);
        EXPECT_EQ(run(read(c.kind, 101, 1)), c.finished);
        EXPECT_EQ(mainQuests(), c.quests);
        EXPECT_EQ(!UserLetterBg::readUnlockData().empty(), c.unlocked);
    }

    // The server refuses what it cannot read: the error popup, nothing stored.
    EXPECT_FALSE(run(read(kMain, 999, 1)));
    EXPECT_EQ(mainQuests(), kStandInMainQuests);
}

// Fills the quest tables and both event stores once, then expects all three to be unchanged after
// each answer.
TEST_F(QuestDataRequestsServerTest, HostileQuestDataAnswersLeaveEveryStoreAsItWas)
{
    EXPECT_TRUE(run(getData(kMain)));
    ASSERT_EQ(mainQuests(), kStandInMainQuests);
    SpecialEventData::getInstance()->setList(VariantMap { { "1", VariantMap { { "event_id", "1" } } } });
    EventListData::getInstance()->writeEventListData(kHost, VariantMap { { "9", VariantMap { { "stage_id", "9" } } } });
    // Malformed and null sections still let the request finish, because the code is 1. A code that
    // is unknown or given as text ends it without finishing, even though the quest list beside it
    // is well formed.
    const struct {
        const char* label;
        const char* answer;
        bool finished;
    } cases[] {
        { "sections of the wrong type",
            R"({"code": 1, "user_quest_data": "all", "regular_event_stage": [1], "special_event_data": 7})", true },
        { "null sections", R"({"code": 1, "user_quest_data": null, "regular_event_stage": null})", true },
        { "unknown code", R"({"code": 4321, "user_quest_data": {"1": {"quest_id": 1}}, "special_event_data": {}})",
            false },
        { "code as text", R"({"code": "one", "user_quest_data": {"1": {"quest_id": 1}}})", false },
    };
    // The stores are not filled again between passes, so damage done by one answer would also show
    // in the passes after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scriptAnswer(QuestGetDataConnect::kPath, c.answer);
        EXPECT_EQ(run(getData(kMain)), c.finished);
        EXPECT_EQ(mainQuests(), kStandInMainQuests);
        EXPECT_EQ(SpecialEventData::getInstance()->getList().count("1"), 1u);
        EXPECT_EQ(EventListData::readEventListData(kHost).count("9"), 1u);
    }
}

} // namespace
