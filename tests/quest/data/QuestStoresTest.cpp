/*
 * Tests the small stores around a quest: the screen to return to, the rewards to animate, the
 * entered quest, the room's organizer and the remembered boost. For the return screen the fixture
 * registers a recording builder for the listed screens, a test writes an entry, and rebuild()
 * reads it back and shows which builder was called with which arguments. The boost tests seed the
 * shared random generator and run a std::mt19937 beside it to predict the draw. Builders,
 * UserDefault and the generator are shared state, and the fixture resets the first two around a
 * test.
 */
#include "QuestDataTestEnv.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestChatData.h"
#include "quest/data/QuestEntrySceneTable.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace quest_test;
using Screen = QuestEntrySceneTable::Screen;

namespace {

// Record of one builder call.
struct Built {
    Screen screen;
    QuestEntrySceneTable::Arguments arguments;
};

// SetUp and TearDown both walk this list, so a screen missing here gets no recording builder.
constexpr Screen kScreens[] = { Screen::QuestSelect, Screen::QuestSelectReadReward, Screen::StageSelect,
    Screen::StageSelectSpecialEvent, Screen::GuildQuest, Screen::GuildBattleQuest, Screen::PartnerQuest,
    Screen::PartnerBattleQuest, Screen::SpecialEventQuest };

class QuestStoresTest : public QuestDataTestEnv {
protected:
    void SetUp() override
    {
        QuestDataTestEnv::SetUp();
        // Drops the loaded instance, so the test starts from what a new one reads.
        engine::UserDefault::delInstance();
        // The builder captures the fixture pointer and must not outlive the fixture; TearDown
        // replaces it with nullptr for that reason.
        for (Screen screen : kScreens)
            QuestEntrySceneTable::setBuilder(screen, [this, screen](const QuestEntrySceneTable::Arguments& arguments) {
                built.push_back({ screen, arguments });
                return engine::Scene::create();
            });
    }

    void TearDown() override
    {
        for (Screen screen : kScreens)
            QuestEntrySceneTable::setBuilder(screen, nullptr);
        engine::UserDefault::delInstance();
        QuestDataTestEnv::TearDown();
    }

    // The screen that the stored return builds, or none.
    const Built* rebuild(bool playRewards)
    {
        built.clear();
        if (!BaseQuestData::getEntrySceneData(playRewards))
            return nullptr;
        // Exactly one builder call counts as success. The pointer leads into built and is valid
        // until the next rebuild(), which clears the vector.
        return built.size() == 1 ? &built.front() : nullptr;
    }

    static QuestModel questOfKind(int kind)
    {
        QuestModel quest;
        quest.quest_kind = static_cast<std::uint8_t>(kind);
        return quest;
    }

    std::vector<Built> built;
};

// Writes a different return first in each pass, then the one under test, so a leftover stage id or
// difficulty would show.
TEST_F(QuestStoresTest, EachStartingScreenIsRebuiltWithItsIds)
{
    struct Case {
        std::function<bool()> write;
        Screen screen;
        std::uint32_t worldId;
        std::uint32_t areaId;
    };
    // For the special event the first id, 900, comes back in worldId. The screens written without
    // ids must read 0 for both.
    const Case cases[] = {
        { [] { return BaseQuestData::writeEntrySceneDataTypeStage(3, 30); }, Screen::StageSelect, 3, 30 },
        { [] { return BaseQuestData::writeEntrySceneDataTypeStageSpecialEvent(900, 31); },
            Screen::StageSelectSpecialEvent, 900, 31 },
        { BaseQuestData::writeEntrySceneDataTypeGuildQuest, Screen::GuildQuest, 0, 0 },
        { BaseQuestData::writeEntrySceneDataTypeGuildBattle, Screen::GuildBattleQuest, 0, 0 },
        { BaseQuestData::writeEntrySceneDataTypePartnerQuest, Screen::PartnerQuest, 0, 0 },
        { BaseQuestData::writeEntrySceneDataTypePartnerBattle, Screen::PartnerBattleQuest, 0, 0 },
        { BaseQuestData::writeEntrySceneDataTypeSpecialEventBasic, Screen::SpecialEventQuest, 0, 0 },
    };
    for (const Case& c : cases) {
        // Every writer replaces the previous return whole.
        ASSERT_TRUE(BaseQuestData::writeEntrySceneDataTypeQuest(kMain, 7, kHard));
        ASSERT_TRUE(c.write());
        const Built* first = rebuild(true);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->screen, c.screen);
        EXPECT_EQ(first->arguments.worldId, c.worldId);
        EXPECT_EQ(first->arguments.areaId, c.areaId);
        EXPECT_EQ(first->arguments.stageId, 0u) << "no id of the quest list is left";
        EXPECT_FALSE(first->arguments.flag);
        // This clears the records that first points to, so first must not be read from here on.
        const Built* again = rebuild(true);
        ASSERT_NE(again, nullptr) << "reading leaves the return screen stored";
        EXPECT_EQ(again->screen, c.screen);
    }
}

// The choice between the two quest list screens depends on both the stored rewards and the
// argument of rebuild().
TEST_F(QuestStoresTest, TheQuestListPlaysStoredRewardsOnlyWhenAskedTo)
{
    ASSERT_TRUE(BaseQuestData::writeEntrySceneDataTypeQuest(kGuild, 7, kHard));
    const Built* plain = rebuild(true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->screen, Screen::QuestSelect) << "no rewards stored";
    EXPECT_EQ(plain->arguments.questKind, kGuild);
    EXPECT_EQ(plain->arguments.stageId, 7u);
    EXPECT_EQ(plain->arguments.difficulty, kHard);
    EXPECT_EQ(plain->arguments.situation, 1) << "make a room";

    ASSERT_TRUE(BaseQuestData::saveQuestRewardAnimationData(
        VariantMap { { "1", VariantMap { { "reward_kind", 3 }, { "reward_num", 5 } } } }));
    // The return entry was not written again: the stored reward alone changes the screen, and the
    // ids stay the same.
    ASSERT_NE(rebuild(true), nullptr);
    EXPECT_EQ(built.front().screen, Screen::QuestSelectReadReward);
    EXPECT_EQ(built.front().arguments.stageId, 7u);
    // The reward is still stored, but false selects the plain list.
    ASSERT_NE(rebuild(false), nullptr);
    EXPECT_EQ(built.front().screen, Screen::QuestSelect);
}

// An entry that names no usable screen can be stored, but reading it back builds nothing.
TEST_F(QuestStoresTest, NoOrUnknownReturnScreenBuildsNothing)
{
    EXPECT_EQ(rebuild(true), nullptr);
    for (const Variant& type : { Variant(0), Variant(9), Variant("abc"), Variant(VariantMap {}) }) {
        ASSERT_TRUE(BaseQuestData::writeEntrySceneData(VariantMap { { "scene_type", type } }));
        EXPECT_EQ(rebuild(true), nullptr);
        // Tells a null result without any builder call apart from one where a builder did run.
        EXPECT_TRUE(built.empty());
    }
    // Missing ids read 0; the type keeps its low 8 bits.
    ASSERT_TRUE(BaseQuestData::writeEntrySceneData(VariantMap { { "scene_type", "258" } }));
    // 258 is 256 + 2, so its low byte is 2, the type of the stage selection; the text form of the
    // number is accepted too.
    const Built* stage = rebuild(true);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->screen, Screen::StageSelect);
    EXPECT_EQ(stage->arguments.worldId, 0u);

    // A screen whose feature registered nothing.
    QuestEntrySceneTable::setBuilder(Screen::StageSelect, nullptr);
    EXPECT_EQ(rebuild(true), nullptr);

    ASSERT_TRUE(BaseQuestData::dropEntrySceneData());
    EXPECT_TRUE(BaseQuestData::readEntrySceneData().empty());
}

// Keys are reduced to one byte: 257 becomes 1 and falls together with the key "1", so four entries
// give three rewards.
TEST_F(QuestStoresTest, RewardAnimationsAreKeyedByTheLowByteOfTheirKind)
{
    EXPECT_TRUE(BaseQuestData::readQuestRewardAnimationData().empty());
    ASSERT_TRUE(BaseQuestData::saveQuestRewardAnimationData(VariantMap {
        { "0", VariantMap { { "reward_kind", 2 }, { "reward_num", 10 } } },
        { "1", VariantMap { { "reward_kind", 3 }, { "reward_num", 1 } } },
        { "257", VariantMap { { "reward_kind", 3 }, { "reward_num", 257 } } },
        { "5", "not a map" },
    }));
    const auto rewards = BaseQuestData::readQuestRewardAnimationData();
    ASSERT_EQ(rewards.size(), 3u) << "1 and 257 are one kind";
    EXPECT_EQ(rewards.at(0).reward_num, 10u);
    EXPECT_EQ(rewards.at(1).reward_num, 257u) << "the later key replaces the earlier one";
    EXPECT_EQ(rewards.at(5), RewardModel()) << "a value that is no map is an empty reward";

    ASSERT_TRUE(BaseQuestData::dropQuestRewardAnimationData());
    EXPECT_TRUE(BaseQuestData::readQuestRewardAnimationData().empty());
}

// Covers two stores that keep a single current value. Writing organizer 0 reads the same as never
// having written one.
TEST_F(QuestStoresTest, TheEnteredQuestAndTheOrganizerAreReplacedWhole)
{
    EXPECT_EQ(QuestChatData::readOrganizerAvatarId(), 0u) << "before any waiting room";
    ASSERT_TRUE(QuestChatData::writeData(4021));
    EXPECT_EQ(QuestChatData::readOrganizerAvatarId(), 4021u);
    ASSERT_TRUE(QuestChatData::writeData(0));
    EXPECT_EQ(QuestChatData::readOrganizerAvatarId(), 0u);

    ASSERT_TRUE(BaseQuestData::writeEntryQuestData(VariantMap { { "quest_id", "5" }, { "quest_kind", "31" } }));
    ASSERT_TRUE(BaseQuestData::writeEntryQuestData(
        VariantMap { { "host_flg", "1" }, { "quest_kind", "32" }, { "quest_id", "6" } }));
    const VariantMap entered = BaseQuestData::readEntryQuestData();
    EXPECT_EQ(entered.size(), 3u);
    // The values were stored as text; getIVal turns "32" into the number 32.
    EXPECT_EQ(ServerResponse::getIVal(entered, "quest_kind", 0), 32);
}

// Three candidates are the same for all the kinds tried, and the fourth depends on the kind. Kind
// 0 gets the friend coin, like the main quest.
TEST_F(QuestStoresTest, BoostCandidatesEndWithTheCoinOfTheKind)
{
    const std::pair<int, int> cases[] = { { kMain, kFriendCoin }, { 36, kFriendCoin }, { kAggression, kFriendCoin },
        { kGuild, kGuildCoin }, { 33, kGuildCoin }, { 34, kPartnerCoin }, { 35, kPartnerCoin }, { 0, kFriendCoin } };
    for (const auto& [kind, coin] : cases)
        EXPECT_EQ(BaseQuestData::getRandomBoostFlg(questOfKind(kind)),
            (std::vector<std::uint8_t> { kExp, kDrop, kGold, static_cast<std::uint8_t>(coin) }))
            << "kind " << kind;
}

// A remembered boost is reused while it is among the quest's candidates; otherwise a new one is
// drawn and stored.
TEST_F(QuestStoresTest, TheRememberedBoostServesWhileTheQuestOffersIt)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey(BaseQuestData::kRandomBoostKey, kGold);
    // Seeding both generators with 77 makes them run in step. If the next value of the shared one
    // is still the first of the reference, the lottery consumed nothing.
    engine::Random::shared().seed(77);
    EXPECT_EQ(BaseQuestData::lotteryRandomBoost(questOfKind(kGuild)), kGold);
    std::mt19937 reference(77);
    EXPECT_EQ(engine::Random::shared().next32(), reference()) << "no draw was taken";

    // A partner coin is no candidate of a main quest: a new draw, remembered.
    defaults->setIntegerForKey(BaseQuestData::kRandomBoostKey, kPartnerCoin);
    for (std::uint32_t seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        // Set again in each pass, because the previous draw was remembered and would be reused as
        // a valid candidate without a new draw.
        defaults->setIntegerForKey(BaseQuestData::kRandomBoostKey, kPartnerCoin);
        engine::Random::shared().seed(seed);
        std::mt19937 expected(seed);
        const std::uint8_t candidates[] = { kExp, kDrop, kGold, kFriendCoin };
        // The mask keeps the low 31 bits, and the remainder picks the candidate. With seed 1 the
        // first value is 1791095845, which leaves 1 when divided by 4, so kDrop is drawn.
        const std::uint8_t drawn = candidates[(expected() & 0x7FFFFFFFu) % 4];
        EXPECT_EQ(BaseQuestData::lotteryRandomBoost(questOfKind(kMain)), drawn);
        // A new instance has to load the value from storage. The old pointer is no longer usable
        // afterwards, so it is fetched again.
        engine::UserDefault::delInstance();
        defaults = engine::UserDefault::getInstance();
        EXPECT_EQ(defaults->getIntegerForKey(BaseQuestData::kRandomBoostKey, 0), drawn) << "flushed to storage";
    }

    // Forgotten: the next lottery draws even where the old one would serve.
    BaseQuestData::delLotRandomBoost();
    // The key itself is removed, not set to 0.
    EXPECT_FALSE(defaults->hasKey(BaseQuestData::kRandomBoostKey));
    engine::Random::shared().seed(9);
    std::mt19937 expected(9);
    // A guild quest ends its candidates with the guild coin, so the list differs from the one in
    // the loop above.
    const std::uint8_t candidates[] = { kExp, kDrop, kGold, kGuildCoin };
    EXPECT_EQ(BaseQuestData::lotteryRandomBoost(questOfKind(kGuild)), candidates[(expected() & 0x7FFFFFFFu) % 4]);
}

} // namespace
