// The result answer's sections that belong to other features' stores: each
// carried section replaces its store, the guild and partner ones only after
// a quest of their kind, and a section that is missing or of another type
// keeps what the store held. The guild battle's base data lives in the
// avatar's database.

#include "battle/requests/BattleResultDownload.h"

#include "battle/flow/BattleResult.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"
#include "equip/data/UserEquipmentRepository.h"
#include "event/data/SpecialEventData.h"
#include "friend/data/FriendApply.h"
#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/data/UserGuild.h"
#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/data/UserPartner.h"
#include "tutorial/data/UserUnlockSystem.h"

#include "support/DatabaseTestEnv.h"

#include "data/FileAsync.h"
#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// SetUp registers these numbers under the DEF_QUEST_KIND_ names and the tests hand the same
// numbers to receive, so a kind added here needs its definition in SetUp as well.
constexpr std::uint8_t kMain = 1, kGuild = 2, kGuildBattle = 3, kPartner = 4, kPartnerBattle = 5;

// Drops errors and counts finishes, so an answer that ends in an error shows only as finished
// staying at 0.
class SilentResultDownload final : public BattleResultDownload {
public:
    void onErrorBattleResultDownload(std::int16_t) override { }
    void onFinishBattleResultDownload(BattleResult*) override { ++finished; }
    int finished = 0;
};

// One store as a section of the answer reaches it: its key and what it now
// holds, as the text of one value.
struct Store {
    const char* key;
    // A function and not a value: it asks for the store's instance at each call, so it stays
    // usable after TearDown has deleted the singletons and a later test has made new ones.
    std::function<std::string()> held;
};

// A store whose map has no "v" gives the default "", which is what the tests expect of a store no
// section has reached.
template <typename Kind> std::string mapValue()
{
    return ServerResponse::getString(Kind::getInstance()->getMap(), "v", "");
}

// The stores written whatever the quest kind is. The list is built once per run, which is fine
// because it holds readers and no store contents.
const std::vector<Store>& kindFree()
{
    static const std::vector<Store> stores {
        { "equipment_repository", mapValue<UserEquipmentRepository> },
        { "user_unlock_system", mapValue<UserUnlockSystem> },
        { "apply_data", mapValue<FriendApply> },
        { "special_event_data", mapValue<SpecialEventData> },
    };
    return stores;
}

// The order of the entries matters: the tests compare by position, so { "8", "0", "", "" } means
// guild id 8, total points 0 and two stores without "v". The first two read a number and start at
// "0", the others start at "".
const std::vector<Store>& guildStores()
{
    static const std::vector<Store> stores {
        { "user_guild", [] { return std::to_string(UserGuild::getInstance()->getData().guild_id); } },
        { "user_guild_battle_data", [] { return std::to_string(UserGuildBattle::getInstance()->getData().total_gp); } },
        { "guild_battle_data",
            [] {
                return ServerResponse::getString(
                    FileAsync::getInstance()->readValueMap(GuildBattleData::kBaseBattleFile, true), "v", "");
            } },
        { "battle_ranking_data", mapValue<GuildBattleRanking> },
    };
    return stores;
}

// Here one entry alone, the partner id, is a number, so the untouched list reads { "0", "", "", ""
// }. The order is again the one the expectations rely on.
const std::vector<Store>& partnerStores()
{
    static const std::vector<Store> stores {
        { "user_partner", [] { return std::to_string(UserPartner::getInstance()->getData().partner_id); } },
        { "partner_battle_data",
            [] {
                return ServerResponse::getString(
                    FileAsync::getInstance()->readValueMap(PartnerBattleData::kBaseBattleFile, true), "v", "");
            } },
        { "private_ranking_data", mapValue<PartnerBattlePrivateRanking> },
        { "top_ranking_data", mapValue<PartnerBattleTopRanking> },
    };
    return stores;
}

// The section of a store holding the value: the id of the guild or partner
// state, the guild battle totals' points, "v" of the others.
VariantMap section(const Store& store, const std::string& value)
{
    // Copied into a std::string so that the comparisons below go by the text and not by the
    // address of the literal.
    const std::string key = store.key;
    if (key == "user_guild")
        return VariantMap { { "guild_id", value } };
    if (key == "user_partner")
        return VariantMap { { "partner_id", value } };
    if (key == "user_guild_battle_data")
        return VariantMap { { "total_gp", value } };
    return VariantMap { { "v", value } };
}

// Each test starts with a new database and empty stores; without that, values left by one test
// would pass for values kept in the next.
class BattleResultDownloadSectionsTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        // Two of the readers go through FileAsync to base data kept in the database, so the
        // instance and its table have to exist before a store is read. A fatal failure here makes
        // gtest skip the test body.
        Database* database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle },
            { "DEF_QUEST_KIND_PARTNER", kPartner }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle } });
    }
    void TearDown() override
    {
        // The stores are singletons and outlive the fixture. Each one named in the three lists
        // above that has an instance of its own is deleted here; a store added to a list needs its
        // line too.
        UserEquipmentRepository::delInstance();
        UserUnlockSystem::delInstance();
        FriendApply::delInstance();
        SpecialEventData::delInstance();
        UserGuild::delInstance();
        UserGuildBattle::delInstance();
        GuildBattleRanking::delInstance();
        UserPartner::delInstance();
        PartnerBattlePrivateRanking::delInstance();
        PartnerBattleTopRanking::delInstance();
        DefineUtil::delInstance();
        // The records the downloads made.
        engine::AutoreleasePool::getInstance()->clear();
        DatabaseTestEnv::TearDown();
    }
    // The answer of a quest of kind with every store's section holding value.
    void receive(std::uint8_t kind, const std::string& value)
    {
        // Carries the sections of all three lists whatever the kind is, so a store that stays as
        // it was shows the choice by kind at work and not merely a section that was not sent.
        VariantMap answer { { "code", 1 } };
        for (const auto* stores : { &kindFree(), &guildStores(), &partnerStores() })
            for (const Store& store : *stores)
                answer[store.key] = section(store, value);
        receive(kind, answer);
    }
    // Feeds the answer straight to the callback, with no server involved. Starting without an
    // evaluation reports an error, which SilentResultDownload drops, so the one finish counted
    // below comes from the callback.
    void receive(std::uint8_t kind, const VariantMap& answer)
    {
        SilentResultDownload download;
        download.startResultDownload(kind, nullptr); // only remembers the kind
        download.callbackBattleResultDownload(answer);
        // A failed assertion leaves this helper alone; the calling test records the failure and
        // runs on.
        ASSERT_EQ(download.finished, 1);
    }
    // Reads the stores now, in the order of the list, so the result can be compared with a plain
    // list of strings.
    static std::vector<std::string> held(const std::vector<Store>& stores)
    {
        std::vector<std::string> values;
        for (const Store& store : stores)
            values.push_back(store.held());
        return values;
    }
};

// The stores are not reset between the steps, so each answer has its own number and a store's
// value tells which answer wrote it last. At the end the guild stores still hold 9 while the
// kind-free ones have gone on to 11.
TEST_F(BattleResultDownloadSectionsTest, EachSectionReplacesItsStoreTheGuildAndPartnerOnesAfterTheirKindOnly)
{
    const std::vector<std::string> zeroFirst { "0", "", "", "" }, guildZeros { "0", "0", "", "" };
    receive(kMain, "7");
    EXPECT_EQ(held(kindFree()), std::vector<std::string>(4, "7"));
    EXPECT_EQ(held(guildStores()), guildZeros);
    EXPECT_EQ(held(partnerStores()), zeroFirst);

    receive(kGuild, "8");
    // A plain guild quest writes the guild's state alone; the battle totals, base data and ranking
    // wait for the guild battle answer that follows.
    EXPECT_EQ(held(guildStores()), (std::vector<std::string> { "8", "0", "", "" }));
    receive(kGuildBattle, "9");
    EXPECT_EQ(held(guildStores()), std::vector<std::string>(4, "9"));
    EXPECT_EQ(held(partnerStores()), zeroFirst);

    receive(kPartner, "10");
    EXPECT_EQ(held(partnerStores()), (std::vector<std::string> { "10", "", "", "" }));
    receive(kPartnerBattle, "11");
    EXPECT_EQ(held(partnerStores()), std::vector<std::string>(4, "11"));
    EXPECT_EQ(held(guildStores()), std::vector<std::string>(4, "9"));
    EXPECT_EQ(held(kindFree()), std::vector<std::string>(4, "11"));
}

TEST_F(BattleResultDownloadSectionsTest, ASectionMissingOrOfAnotherTypeKeepsItsStore)
{
    // JSON values of which none is an object. The last is a list around a map that does have "v":
    // taking its first element as the section would put "x" into the stores.
    const char* const hostile[] = { R"("text")", "5", "-1", "true", "null", "[1,2]", R"([{"v":"x"}])" };
    for (const std::uint8_t kind : { kGuildBattle, kPartnerBattle }) {
        // Filled first, so that keeping can be told from clearing: a store emptied by a bad
        // section would read "0" or "" and not "3".
        receive(kind, "3");
        for (const char* value : hostile) {
            SCOPED_TRACE(std::string("kind ") + std::to_string(kind) + ": " + value);
            Variant parsed;
            ASSERT_TRUE(RapidJsonEx::parseJson(value, parsed));
            VariantMap answer { { "code", 1 } };
            for (const auto* stores : { &kindFree(), &guildStores(), &partnerStores() })
                for (const Store& store : *stores)
                    answer[store.key] = parsed;
            receive(kind, answer);
            receive(kind, VariantMap { { "code", 1 } }); // none of them
            EXPECT_EQ(held(kindFree()), std::vector<std::string>(4, "3"));
            // Checks the stores this kind does write. Those of the other kind would stay untouched
            // even with good sections and so prove nothing here.
            EXPECT_EQ(held(kind == kGuildBattle ? guildStores() : partnerStores()), std::vector<std::string>(4, "3"));
        }
    }
}

} // namespace
