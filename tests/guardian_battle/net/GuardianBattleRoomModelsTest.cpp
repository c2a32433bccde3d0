// The matching room's and the start download's models: slots from the
// real-time host's room information (hostile maps included), the host's
// countdown, and the download's progress by slot.

#include "guardian_battle/net/GuardianBattleDownloadController.h"
#include "guardian_battle/net/GuardianBattleDownloadModel.h"
#include "guardian_battle/net/GuardianBattleReadyModel.h"

#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

class GuardianBattleRoomModelsTest : public testing::Test {
protected:
    void SetUp() override { UserData::getInstance()->setOwnId(7); }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        UserData::delInstance();
    }
    static VariantMap member(std::int32_t ownId, const char* name)
    {
        return VariantMap { { "own_id", ownId }, { "avatar_id", ownId + 100 }, { "img_id", 101 }, { "tribe_id", 2 }, { "own_name", name } };
    }
};

TEST_F(GuardianBattleRoomModelsTest, roomInformationFillsFourSlotsAndHostileEntriesClearThem)
{
    engine::RefPtr<GuardianBattleReadyModel> model = GuardianBattleReadyModel::create();
    int redraws = 0;
    model->setEntriesChanged([&] { ++redraws; });
    model->setEntryData(VariantMap { { "host", member(5, "a") }, { "count", 9 } });
    ASSERT_EQ(model->getEntries().size(), 4u);
    EXPECT_EQ(model->getEntries().at(0).ownName, "a");
    for (std::int8_t slot = 1; slot < 4; ++slot) {
        EXPECT_EQ(model->getEntries().at(slot).ownName, "None");
        EXPECT_EQ(model->getEntries().at(slot).ownId, 0);
    }
    EXPECT_EQ(model->getCount(), 9);
    EXPECT_FALSE(model->getHostFlg());
    EXPECT_EQ(redraws, 1);
    // Hostile guests: an empty own id, not a map, a text where a number
    // stands, a huge tribe id; a count beyond 8 bits is held at its bound.
    model->setEntryData(VariantMap { { "host", member(5, "a") }, { "gest1", VariantMap { { "own_id", "" } } }, { "gest2", "x" },
        { "gest3", VariantMap { { "own_id", "12" }, { "tribe_id", 100000 }, { "own_name", "c" } } }, { "count", 100000 } });
    EXPECT_EQ(model->getEntries().at(1).ownName, "None");
    EXPECT_EQ(model->getEntries().at(2).ownName, "None");
    EXPECT_EQ(model->getEntries().at(3).ownId, 12);
    EXPECT_EQ(model->getEntries().at(3).tribeId, INT8_MAX);
    EXPECT_EQ(model->getCount(), INT8_MAX);
}

TEST_F(GuardianBattleRoomModelsTest, theHostCountsDownToZeroAndKeepsSendingIt)
{
    engine::RefPtr<GuardianBattleReadyModel> model = GuardianBattleReadyModel::create();
    std::vector<std::int8_t> sent;
    model->setCountEmit([&](std::int8_t count) { sent.push_back(count); });
    model->setEntryData(VariantMap { { "host", member(7, "me") }, { "count", 2 } });
    EXPECT_TRUE(model->getHostFlg()) << "slot 0 is this client";
    for (int second = 0; second < 4; ++second)
        model->countProcess(1.0f);
    EXPECT_EQ(sent, (std::vector<std::int8_t> { 1, 0, 0, 0 }));
    EXPECT_EQ(model->getCount(), 0);
    // Another member becomes the room's host: the count stops here.
    model->setEntryData(VariantMap { { "host", member(5, "a") }, { "gest1", member(7, "me") }, { "count", 3 } });
    EXPECT_FALSE(model->getHostFlg());
    model->countProcess(1.0f);
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(GuardianBattleRoomModelsTest, theDownloadEndsWhenEveryMemberAndEveryEmptySlotIsFinished)
{
    GuardianBattleDownloadRoomMatchData match;
    match.members[0] = { 5, 105, "a" };
    match.members[1] = { 7, 107, "me" };
    match.ownSlot = 1;
    match.hostFlg = true;
    engine::RefPtr<GuardianBattleDownloadModel> model = GuardianBattleDownloadModel::create();
    model->setRoomMatchData(match);
    int ends = 0;
    model->setAllFinished([&] { ++ends; });
    EXPECT_TRUE(model->isFinished(2) && model->isFinished(3));
    EXPECT_EQ(model->getDownloadNum(2), 100);
    model->setDownloadNum(1, 99);
    EXPECT_FALSE(model->isFinished(1));
    model->setDownloadNum(1, 100);
    EXPECT_EQ(ends, 0);
    // Hostile reports: a slot outside the room, a negative or huge value.
    model->setDownloadNum(4, 100);
    model->setDownloadNum(-1, 100);
    model->setDownloadNum(0, -5);
    EXPECT_EQ(model->getDownloadNum(0), 0);
    EXPECT_EQ(ends, 0);
    // An unknown own id, and 0 (the empty slots'), name nobody.
    EXPECT_EQ(model->getEntryIdWithOwnId(99), -1);
    EXPECT_EQ(model->getEntryIdWithOwnId(0), -1);
    EXPECT_EQ(model->getEntryIdWithOwnId(5), 1);
    // The member who left counts as finished, under computer control.
    model->changePlayerToCpu(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(model->getCpuEntries(), (std::set<std::int8_t> { 1 }));
    EXPECT_EQ(model->getMembers().at(0).ownId, 0);
}

} // namespace

namespace {

// Start-data answers a battle cannot be played from.
TEST(GuardianBattleStartDataTest, hostileStartDataIsRefused)
{
    UserData::getInstance()->setOwnId(7);
    const VariantMap good { { "base_data", VariantMap { { "room_name", "gb-1" } } }, { "own_entry", VariantMap { { "7", 2 } } },
        { "guardian_battle_char", VariantMap {} }, { "guardian_battle_player", VariantMap {} }, { "guardian_battle_group", VariantMap {} } };
    EXPECT_TRUE(GuardianBattleDownloadController::isPlayable(good));
    const auto with = [&](const char* key, Variant value) {
        VariantMap answer = good;
        answer[key] = std::move(value);
        return answer;
    };
    const VariantMap hostile[] = { {}, with("base_data", "x"), with("base_data", VariantMap {}), with("own_entry", VariantMap {}),
        with("own_entry", VariantMap { { "8", 1 } }), with("own_entry", VariantMap { { "7", 5 } }), with("own_entry", VariantMap { { "7", -1 } }),
        with("own_entry", VariantMap { { "7", "two" } }), with("own_entry", 7), with("guardian_battle_char", "x"),
        with("guardian_battle_player", VariantVector {}), with("guardian_battle_group", 3) };
    for (const VariantMap& answer : hostile)
        EXPECT_FALSE(GuardianBattleDownloadController::isPlayable(answer));

    // A guardian's counts beyond their types would wrap (a negative HP
    // becoming 65,531): the start data is refused.
    const auto guardian = [&](const char* key, Variant value) {
        VariantMap data { { "entry_id", 2 }, { "ai_type", 1 }, { "lv", 10 }, { "hp", 500 }, { "atk", 80 }, { "sp", 40 } };
        data[key] = std::move(value);
        return with("guardian_battle_char", VariantMap { { "2", std::move(data) } });
    };
    EXPECT_TRUE(GuardianBattleDownloadController::isPlayable(guardian("hp", 65535)));
    EXPECT_TRUE(GuardianBattleDownloadController::isPlayable(guardian("motivation", "3")));
    const VariantMap outOfRange[] = { guardian("hp", -5), guardian("hp", 65536), guardian("hp", "lots"), guardian("hp", 1.5),
        guardian("sp", -1), guardian("atk", 70000), guardian("lv", "-2"), guardian("motivation", 256), guardian("hp", 1e30) };
    for (const VariantMap& answer : outOfRange)
        EXPECT_FALSE(GuardianBattleDownloadController::isPlayable(answer));

    // So are settings beyond what their readers hold: an SP maximum of -1
    // would become 65,535, a support cost of 200 a negative one.
    const auto setting = [&](const char* section, const char* key, Variant value) {
        return with("guardian_battle_setting", VariantMap { { section, VariantMap { { key, std::move(value) } } } });
    };
    EXPECT_TRUE(GuardianBattleDownloadController::isPlayable(setting("char", "spMax", 65535)));
    EXPECT_TRUE(GuardianBattleDownloadController::isPlayable(setting("help", "atkSupportCost", 127)));
    const VariantMap badSettings[] = { setting("char", "spMax", -1), setting("char", "standMax", 255),
        setting("help", "helpPtMax", -1), setting("help", "atkSupportCost", 128), setting("help", "defSupportCost", 255),
        setting("help", "recoveryInterval", 200), setting("group", "tagChanceFrame", 1e40) };
    for (const VariantMap& answer : badSettings)
        EXPECT_FALSE(GuardianBattleDownloadController::isPlayable(answer));
    UserData::delInstance();
}

} // namespace
