// Where the result answer's fields go: every field of every quest kind has
// the writer its feature installed, each lands once per answer in the order
// the result is applied, the filled-only ones are skipped when sent empty,
// and a resent answer leaves the player's money and items as one answer does.

#include "battle/requests/BattleResultDownload.h"

#include "battle/flow/BattleResult.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "reward/data/UserItem.h"

#include "support/DatabaseTestEnv.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// SetUp defines the first six. 40 has no definition and stands for the kinds without fields of
// their own, which still write quest_data.
constexpr std::uint8_t kMain = 1, kGuild = 2, kGuildBattle = 3, kPartner = 4, kPartnerBattle = 5, kRegularEvent = 6,
                       kOther = 40;

class SilentResultDownload final : public BattleResultDownload {
public:
    // An error is dropped, so receive returns 0 for it and the callers' check for 1 fails.
    void onErrorBattleResultDownload(std::int16_t) override { }
    void onFinishBattleResultDownload(BattleResult*) override { ++finished; }
    int finished = 0;
};

using Names = std::vector<std::string>;

// The order a result is applied in, the quest kind's own fields after the items.
Names expectedOrder(const Names& kindFields)
{
    // For kGuild this gives user_item, quest_data, user_guild and then the fifteen common fields,
    // eighteen in all.
    Names order { "user_item" };
    order.insert(order.end(), kindFields.begin(), kindFields.end());
    // The last three are the ones skipped when sent empty. The order test cuts them off the end,
    // so a new field has to go before them or that cut has to change.
    for (const char* field : { "user_equipment", "avatar_equip_data", "avatar_data", "equipment_repository",
             "user_unlock_system", "apply_data", "special_event_data", "reward_animation", "resource_data",
             "user_avatar_tutorial", "cpu_select_data", "cpu_guild_select_data", "user_week_ranking_result",
             "user_week_ranking_pantheon_result", "user_guardian" })
        order.emplace_back(field);
    return order;
}

// The fields stand in the order they are applied, not just as a set: a regular event's stage comes
// before the quest data, and the guild or partner state comes after the battle data of its kind.
const struct KindCase {
    std::uint8_t kind;
    Names fields;
} kKinds[] = {
    { kMain, { "quest_data" } },
    { kRegularEvent, { "regular_event_stage", "quest_data" } },
    { kGuild, { "quest_data", "user_guild" } },
    { kGuildBattle,
        { "quest_data", "user_guild_battle_data", "guild_battle_data", "battle_ranking_data", "user_guild" } },
    { kPartner, { "quest_data", "user_partner" } },
    { kPartnerBattle,
        { "quest_data", "partner_battle_data", "private_ranking_data", "top_ranking_data", "user_partner" } },
    { kOther, { "quest_data" } },
};

class BattleResultDownloadWritersTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        ASSERT_TRUE(Database::createInstance(2001));
        // kOther is left out, so that 40 matches no known kind.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle },
            { "DEF_QUEST_KIND_PARTNER", kPartner }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
            { "DEF_QUEST_KIND_REGULAR_EVENT", kRegularEvent } });
    }
    void TearDown() override
    {
        UserItem::delInstance();
        DefineUtil::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        DatabaseTestEnv::TearDown();
    }
    // Returns the number of finishes, which lets a caller assert exactly one: 0 would be an error,
    // 2 a doubled report.
    static int receive(std::uint8_t kind, const VariantMap& answer)
    {
        SilentResultDownload download;
        download.startResultDownload(kind, nullptr); // only remembers the kind
        download.callbackBattleResultDownload(answer);
        return download.finished;
    }
    // Every field any kind writes, each replaced by one that records it.
    std::set<std::string> recordEveryField()
    {
        // A set, since the kinds share most fields: quest_data alone is listed by all seven, and
        // each name needs one recorder.
        std::set<std::string> all;
        for (const KindCase& one : kKinds)
            for (const std::string& field : expectedOrder(one.fields))
                all.insert(field);
        for (const std::string& field : all)
            AnswerFieldRegistry::setWriter(
                field, [this, field](const VariantMap&, const AnswerFieldRegistry::Context& context) {
                    written.push_back(field);
                    kinds.push_back(context.questKind);
                });
        return all;
    }

    // Filled side by side: kinds[i] is the quest kind that the writer of written[i] was told.
    Names written;
    std::vector<std::uint8_t> kinds;
};

TEST_F(BattleResultDownloadWritersTest, EveryFieldOfEveryKindHasTheWriterItsFeatureInstalled)
{
    // The lookup goes by writerName(), which need not be the field's name in the answer; the
    // message gives the answer's name and the kind.
    for (const KindCase& one : kKinds)
        for (const AnswerFieldRegistry::Field& field : BattleResultDownload::fieldsOf(one.kind))
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.name << " of kind " << int(one.kind);
}

TEST_F(BattleResultDownloadWritersTest, EachFieldLandsOnceInTheResultsOrderAndTheKindsOwnOnlyForItsKind)
{
    const std::set<std::string> all = recordEveryField();
    // Both answers carry the fields of every kind at once, so whatever is missing from a kind's
    // record was left out by the download and not by the answer.
    VariantMap every { { "code", 1 } }, empty { { "code", 1 } };
    for (const std::string& field : all) {
        every[field] = VariantMap { { "v", 1 } };
        empty[field] = VariantMap {};
    }
    for (const KindCase& one : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(one.kind));
        written.clear();
        kinds.clear();
        ASSERT_EQ(receive(one.kind, every), 1);
        // One comparison of whole lists covers three things: the order, that no field is written
        // twice, and that no other kind's field gets in.
        EXPECT_EQ(written, expectedOrder(one.fields));
        EXPECT_EQ(kinds, std::vector<std::uint8_t>(written.size(), one.kind)) << "the quest data's kind";

        // Sent empty, the weekly results and the guardians mean nothing new.
        written.clear();
        ASSERT_EQ(receive(one.kind, empty), 1);
        Names filled = expectedOrder(one.fields);
        // For kMain 17 names shrink to 14. The fields before the cut are still written when empty,
        // since for them an empty section is a value like any other.
        filled.resize(filled.size() - 3);
        EXPECT_EQ(written, filled);
    }
}

TEST_F(BattleResultDownloadWritersTest, AResentAnswerLeavesTheMoneyAndItemsOfOneAnswer)
{
    // The start values differ from the answer's, 100 against 400 and 2 against 5, so the first
    // pass proves that the answer is applied at all.
    AvatarData::writeAvatarData(VariantMap { { "avatar_id", 9 }, { "game_money", 100 } });
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 3 }, { "num", 2 } } } });
    const VariantMap answer { { "code", 1 },
        { "avatar_data", VariantMap { { "avatar_id", 9 }, { "game_money", 400 } } },
        { "user_item", VariantMap { { "0", VariantMap { { "item_id", 3 }, { "num", 5 } } } } } };
    // The answer holds totals, not gains. Adding them would give 500 and 7 after the first pass
    // and 900 and 12 after the second; replacing gives 400 and 5 both times.
    for (int times = 1; times <= 2; ++times) {
        SCOPED_TRACE(times);
        ASSERT_EQ(receive(kMain, answer), 1);
        EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "game_money", 0), 400);
        EXPECT_EQ(UserItem::getInstance()->getNum(3), 5);
    }
    // A result without them keeps them.
    ASSERT_EQ(receive(kMain, VariantMap { { "code", 1 } }), 1);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "game_money", 0), 400);
    EXPECT_EQ(UserItem::getInstance()->getNum(3), 5);
}

} // namespace
