// The rank unlock record: its keys cut to their widths, the slot ranks
// merged across answers, hostile members, and what the installed readers
// (the unlock notice, the invitation's rank range, the tour choice) see.

#include "support/DatabaseTestEnv.h"

#include "core/AnswerFieldRegistry.h"
#include "data/Define.h"
#include "guild/data/UserGuild.h"
#include "quest/screens/QuestInviteSelectPopup.h"
#include "quest/QuestStartup.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/PopViewScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The test's own values for the equipment kinds. SetUp gives them to the define data, so that
// slot() asks with the same numbers the record is filed under.
constexpr int kWeapon = 1, kClothes = 2, kAccessory = 3;
constexpr int kEnd = 250;
constexpr std::int64_t kFoppery = 1 << 12;

class UserUnlockSystemTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents({ { "DEF_EQUIPMENT_WEAPON", kWeapon },
            { "DEF_EQUIPMENT_CLOTHES", kClothes }, { "DEF_EQUIPMENT_ACCESSORY", kAccessory },
            { "DEF_TUTORIAL_EACH_EQUIP_FOPPERY12", kFoppery }, { "DEF_TUTORIAL_BEGIN_END", kEnd } });
        // The record is a singleton that merges slot ranks across answers, so one left by an
        // earlier test would show through. The test bodies install no readers themselves and rely
        // on the install() call after this.
        UserUnlockSystem::delInstance();
        QuestStartup::install();
    }
    void TearDown() override
    {
        UserUnlockSystem::delInstance();
        // The tour readers are shared state too and would otherwise stay installed for later
        // tests.
        UserTutorialData::setTourSources({});
        DefineUtil::delInstance();
        DatabaseTestEnv::TearDown();
    }

    // Builds an answer with the slot ranks of a single kind: kind name, then slot number as text,
    // then rank.
    static VariantMap slots(const char* kind, VariantMap ranks)
    {
        return { { "slot_release_unlock_lv", VariantMap { { kind, std::move(ranks) } } } };
    }
    static int slot(int kind, int number)
    {
        return UserUnlockSystem::getInstance()->getSlotUnlockRank(kind, number);
    }
};

TEST_F(UserUnlockSystemTest, StatesAndRanksAreReadByTheirKeysAndCutToTheirWidths)
{
    // States keep 8 bits and unlock ranks 16: 257 is cut to 1, and 65536 + 9 to 9.
    UserUnlockSystem::getInstance()->setData({ { "partner_state", 1 }, { "equip_stamp_state", 257 },
        { "foppery_state", 2 }, { "guild_state", 3 }, { "guardian_state", 4 }, { "repository_unlock_lv", 5 },
        { "partner_unlock_lv", 6 }, { "equip_stamp_unlock_lv", 7 }, { "foppery_unlock_lv", 8 },
        { "guild_unlock_lv", 65536 + 9 }, { "guardian_unlock_lv", 10 }, { "user_rank_min", 2 },
        { "user_rank_max", 90 } });
    const UnlockSystemModel model = UserUnlockSystem::getInstance()->getModel();
    EXPECT_EQ(model.partnerState, 1);
    EXPECT_EQ(model.equipStampState, 1);
    EXPECT_EQ(model.guildUnlockLv, 9);
    EXPECT_EQ(model.userRankMin, 2);
    EXPECT_EQ(model.userRankMax, 90);
    // The unlock notice's kinds: 1 guild, 2 partner, 3 card, 4 outfit, 5 warehouse, 6 guardian.
    const std::vector<int> ranks { 0, 9, 6, 7, 8, 5, 10, 0 };
    // The kind is the index into the expected ranks. 0 and 7 lie on either side of the known kinds
    // 1 to 6 and give rank 0.
    for (std::uint8_t kind = 0; kind < ranks.size(); ++kind)
        EXPECT_EQ(PopViewScene::getUnlockRank(kind), ranks[kind]) << int(kind);

    // A later answer replaces every state and rank: missing ones read 0.
    UserUnlockSystem::getInstance()->setData({ { "guild_state", 1 } });
    EXPECT_EQ(UserUnlockSystem::getInstance()->getModel().partnerState, 0);
    EXPECT_EQ(PopViewScene::getUnlockRank(1), 0);
}

TEST_F(UserUnlockSystemTest, SlotRanksAreMergedAndAnAnswerWithoutThemKeepsThem)
{
    UserUnlockSystem* unlock = UserUnlockSystem::getInstance();
    // Four answers in turn: two weapon slots, a clothes slot, none at all, then weapon slot 2
    // again. Just that last slot changes, from 20 to 25; slot 1 keeps its 10 through all of them.
    unlock->setData(slots("weapon", { { "1", 10 }, { "2", 20 } }));
    unlock->setData(slots("clothes", { { "1", 15 } }));
    unlock->setData({ { "guild_state", 1 } });
    unlock->setData(slots("weapon", { { "2", 25 } }));
    EXPECT_EQ(slot(kWeapon, 1), 10);
    EXPECT_EQ(slot(kWeapon, 2), 25);
    EXPECT_EQ(slot(kClothes, 1), 15);
    EXPECT_EQ(slot(kAccessory, 1), 0);
    // The avatar panels read the same ranks.
    unlock->setData(slots("acc", { { "3", 30 } }));
    // The server's key for accessories is "acc", which must end up under the accessory kind.
    EXPECT_EQ(slot(kAccessory, 3), 30);
}

TEST_F(UserUnlockSystemTest, HostileMembersReadAsZeroAndLeaveTheSlotsOfOtherKinds)
{
    // The ranks expected in weapon slots 1 and 0 once the map has been applied.
    struct Case {
        const char* name;
        VariantMap map;
        int weapon1;
        int weapon0;
    };
    // The cases run in order on the same record, so each starts from what the one before left.
    // Slot 0 gets 40 from the key "x" and keeps it until slot 256 wraps round to 0 and writes 5.
    // Slot 1 falls from 10 to 0 with the text rank, then takes 300 - 256 = 44. Reordering the
    // cases changes the expected values.
    const std::vector<Case> cases {
        { "slot map not a map", { { "slot_release_unlock_lv", "none" } }, 10, 0 },
        { "kind not a map", { { "slot_release_unlock_lv", VariantMap { { "weapon", 7 } } } }, 10, 0 },
        { "a slot key that is no number is slot 0", slots("weapon", { { "x", 40 } }), 10, 40 },
        { "a rank that is text", slots("weapon", { { "1", "high" } }), 0, 40 },
        { "a rank above 8 bits is cut", slots("weapon", { { "1", 300 } }), 44, 40 },
        { "a slot number above 8 bits wraps", slots("weapon", { { "256", 5 } }), 44, 5 },
        { "states of the wrong type", { { "guild_state", "open" }, { "user_rank_min", VariantMap {} } }, 44, 5 },
    };
    // Gives slot 1 a rank before the first case, so that a slot left alone can be told from one
    // reset to 0.
    UserUnlockSystem::getInstance()->setData(slots("weapon", { { "1", 10 } }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserUnlockSystem::getInstance()->setData(c.map);
        EXPECT_EQ(slot(kWeapon, 1), c.weapon1);
        EXPECT_EQ(slot(kWeapon, 0), c.weapon0);
        // No case brings a numeric guild state, and the text "open" reads as 0.
        EXPECT_EQ(UserUnlockSystem::getInstance()->getModel().guildState, 0);
    }
    // An answer without the record keeps it.
    UserUnlockSystem::getInstance()->setData({ { "guild_state", 1 } });
    const std::array<AnswerFieldRegistry::Field, 1> fields { UserUnlockSystem::kAnswerKey };
    // A number in place of the record is not written: the count is 0 and the guild state stays 1.
    // The empty map further down is accepted, counts as 1 and resets the state to 0.
    EXPECT_EQ(AnswerFieldRegistry::write(fields, { { "user_unlock_system", 5 } }, {}), 0u);
    EXPECT_EQ(UserUnlockSystem::getInstance()->getModel().guildState, 1);
    EXPECT_EQ(AnswerFieldRegistry::write(fields, { { "user_unlock_system", VariantMap {} } }, {}), 1u);
    EXPECT_EQ(UserUnlockSystem::getInstance()->getModel().guildState, 0);
}

TEST_F(UserUnlockSystemTest, TheInvitationsRankRangeAndTheTourChoiceReadTheRecord)
{
    using Range = QuestInviteSelectPopup::RankRange;
    // The range used when the record has none to offer, as here at the start, and when its ends
    // are the wrong way round, as with 50 and 10 below.
    const Range fallback { 1, QuestInviteSelectPopup::kDefaultRankMax };
    EXPECT_EQ(QuestInviteSelectPopup::rankRange(), fallback);
    UserUnlockSystem::getInstance()->setData({ { "user_rank_min", 3 }, { "user_rank_max", 80 } });
    EXPECT_EQ(QuestInviteSelectPopup::rankRange(), (Range { 3, 80 }));
    UserUnlockSystem::getInstance()->setData({ { "user_rank_min", 50 }, { "user_rank_max", 10 } });
    EXPECT_EQ(QuestInviteSelectPopup::rankRange(), fallback);

    // The outfit tour is offered once outfits are open.
    ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_begin_flg", kEnd } }));
    // The end step is reached, but the last answer held rank limits alone, so the outfit state
    // reads 0 and there is nothing to offer.
    EXPECT_EQ(UserTutorialData::getTutorialKind(), UserTutorialData::kKindNone);
    UserUnlockSystem::getInstance()->setData({ { "foppery_state", 1 } });
    EXPECT_EQ(UserTutorialData::getTutorialKind(), UserTutorialData::kKindFoppery);
    // The guild tour, while the avatar is in no guild.
    UserGuild::delInstance();
    // This answer has no outfit state, which puts it back to 0. The outfit tour, still undone, is
    // therefore passed over and the guild comes next.
    UserUnlockSystem::getInstance()->setData({ { "guild_state", 1 } });
    EXPECT_EQ(UserTutorialData::getTutorialKind(), UserTutorialData::kKindGuild);
}

} // namespace
