// The stored tutorial progress: its keys and defaults, the tour bits held
// as the server's 32-bit word, the file kept whole, answers that carry no
// progress, and the forced tutorial quest.

#include "support/DatabaseTestEnv.h"

#include "avatar/data/AvatarAppearance.h"
#include "data/Define.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/TutorialLetterFriend.h"
#include "tutorial/data/UserTutorialData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class UserTutorialDataTest : public support::DatabaseTestEnv { };

// Shifted in 64 bits, so that the result is the positive 2147483648 and not a negative 32-bit
// value.
constexpr std::int64_t kBit31 = std::int64_t { 1 } << 31;
// The general record holds a mask of -2147483648 sign-extended.
constexpr std::int64_t kBit31SignExtended = -kBit31;
// Lies above the server's 32-bit word, so no stored progress can hold it.
constexpr std::int64_t kBit40 = std::int64_t { 1 } << 40;

TEST_F(UserTutorialDataTest, ReadsTheKeysWithTheirDefaults)
{
    // The tour bits are expected in 64 bits because a word with bit 31 set has to compare as a
    // positive number.
    struct Case {
        const char* name;
        VariantMap map;
        std::int64_t each;
        std::int32_t begin;
        bool shortcut;
    };
    // A plain int can't hold 2147483648, so that case passes a double, and the smallest int is
    // written as -2147483647 - 1. Both describe the same word and must read alike. A text gives
    // its leading digits, so "7x" is 7; a map or a vector in place of a number gives 0.
    const std::vector<Case> cases {
        { "empty", {}, 0, 0, false },
        { "all set", { { "tutorial_each_flg", 4100 }, { "tutorial_begin_flg", 240 }, { "tutorial_begin_shortcut", 1 } },
            4100, 240, true },
        { "any non-zero shortcut", { { "tutorial_begin_shortcut", -3 } }, 0, 0, true },
        { "bit 31 as the server's unsigned word", { { "tutorial_each_flg", 2147483648.0 } }, kBit31, 0, false },
        { "bit 31 as a negative number", { { "tutorial_each_flg", -2147483647 - 1 } }, kBit31, 0, false },
        { "all 32 bits", { { "tutorial_each_flg", -1 } }, 0xFFFFFFFF, 0, false },
        { "texts by their digits", { { "tutorial_each_flg", "12" }, { "tutorial_begin_flg", "7x" } }, 12, 7, false },
        { "wrong types", { { "tutorial_each_flg", VariantMap {} }, { "tutorial_begin_flg", VariantVector { 5 } } }, 0, 0,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RefPtr<UserTutorialData> data(UserTutorialData::create(c.map));
        // A map with missing or wrongly typed members still makes an object; bad members fall back
        // to their defaults.
        ASSERT_TRUE(data);
        EXPECT_EQ(data->getEachData(), c.each);
        EXPECT_EQ(data->getBeginFlg(), c.begin);
        EXPECT_EQ(data->getBeginShortcut(), c.shortcut);
    }
}

// Bit 31 set marks only its own tour done: no mask above the server's word
// reads as done.
TEST_F(UserTutorialDataTest, ATourIsDoneWhenItsMaskMeetsTheBits)
{
    // The stored word has bits 31 and 2 set.
    const engine::RefPtr<UserTutorialData> data(
        UserTutorialData::create({ { "tutorial_each_flg", 2147483648.0 + 4 } }));
    EXPECT_TRUE(data->getEachFlg(4));
    // One shared bit is enough: 6 is 4 + 2, and 4 is stored. Mask 2 alone shares none, and mask 0
    // can't meet anything.
    EXPECT_TRUE(data->getEachFlg(6));
    EXPECT_FALSE(data->getEachFlg(2));
    EXPECT_FALSE(data->getEachFlg(0));
    EXPECT_TRUE(data->getEachFlg(kBit31));
    // The sign-extended mask has bits 31 to 63 set and still matches through bit 31.
    EXPECT_TRUE(data->getEachFlg(kBit31SignExtended));
    // This would come out true if the stored word were itself sign-extended to 64 bits, as bits 32
    // to 63 would then be set too.
    EXPECT_FALSE(data->getEachFlg(kBit40));
}

TEST_F(UserTutorialDataTest, TheFileIsReplacedWholeAndKeptAsReceived)
{
    // Before the first write, reading gives an empty map, and the object made from it has the
    // defaults.
    EXPECT_TRUE(UserTutorialData::readData().empty());
    EXPECT_FALSE(UserTutorialData::getEachFlgFromFile(1));
    EXPECT_EQ(UserTutorialData::createWithFile()->getBeginFlg(), 0);

    const VariantMap first { { "tutorial_each_flg", 5 }, { "tutorial_begin_flg", 30 }, { "extra", "kept" } };
    ASSERT_TRUE(UserTutorialData::writeData(first));
    // The "extra" member has no reader in these tests; finding it again shows that the map is
    // stored as it came and not rebuilt from known keys.
    EXPECT_EQ(UserTutorialData::readData(), first);
    EXPECT_EQ(UserTutorialData::createWithFile()->getBeginFlg(), 30);
    // 5 is 4 + 1, so tour 4 is done and tour 2 is not.
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(4));
    EXPECT_FALSE(UserTutorialData::getEachFlgFromFile(2));

    // A write does not merge. The second map has no begin flag, so the stored 30 is gone and the
    // flag reads 0 again.
    ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", 2 } }));
    EXPECT_EQ(UserTutorialData::readData(), (VariantMap { { "tutorial_each_flg", 2 } }));
    EXPECT_EQ(UserTutorialData::createWithFile()->getBeginFlg(), 0);
}

TEST_F(UserTutorialDataTest, AnAnswerWithoutProgressKeepsTheStoredOne)
{
    const VariantMap stored { { "tutorial_begin_flg", 30 } };
    ASSERT_TRUE(UserTutorialData::writeData(stored));
    // No progress at all, then a text, a list and a number in its place, and last a progress key
    // outside its "user_avatar_tutorial" wrapper. In each case writeAnswer() returns false and
    // leaves the file alone.
    const std::vector<VariantMap> broken {
        {}, { { "user_avatar_tutorial", "x" } }, { { "user_avatar_tutorial", VariantVector { 1, 2 } } },
        { { "user_avatar_tutorial", 0 } }, { { "tutorial_begin_flg", 40 } },
    };
    for (const VariantMap& answer : broken) {
        EXPECT_FALSE(UserTutorialData::writeAnswer(answer));
        EXPECT_EQ(UserTutorialData::readData(), stored);
    }
    // An empty map is still a map, so it counts as progress and replaces the stored one. A missing
    // member, by contrast, keeps it.
    EXPECT_TRUE(UserTutorialData::writeAnswer({ { "user_avatar_tutorial", VariantMap {} } }));
    EXPECT_TRUE(UserTutorialData::readData().empty());
}

TEST_F(UserTutorialDataTest, TheForcedQuestComesFromTheAvatarsDatabase)
{
    const VariantMap setting { { "forcing_data", VariantMap { { "quest_id", 1203 } } }, { "other", 1 } };
    // The setting lives in the avatar's database, which is created further down. Until then the
    // write reports false and the quest id reads 0.
    EXPECT_FALSE(QuestTutorialData::writeTutorialData(setting)) << "no database yet";
    EXPECT_EQ(QuestTutorialData::create()->getQuestId(), 0);

    ASSERT_TRUE(createSimpleTable(Database::createInstance(21)));
    ASSERT_TRUE(QuestTutorialData::writeTutorialData(setting));
    // The whole setting comes back, "other" included, not just the part the quest id is read from.
    EXPECT_EQ(QuestTutorialData::readTutorialData(), setting);
    EXPECT_EQ(QuestTutorialData::create()->getQuestId(), 1203);

    // Malformed settings are stored like good ones and it is the reader that falls back to 0. Each
    // one also replaces the 1203 written before, so an old quest can't linger.
    for (const VariantMap& broken : { VariantMap {}, VariantMap { { "forcing_data", "1203" } },
             VariantMap { { "forcing_data", VariantMap { { "quest_id", "abc" } } } } }) {
        ASSERT_TRUE(QuestTutorialData::writeTutorialData(broken));
        EXPECT_EQ(QuestTutorialData::create()->getQuestId(), 0);
    }
}

// The letter lesson's addressee: empty before any letter download, each
// download's friend replacing the stored one whole.
TEST_F(UserTutorialDataTest, TheLetterFriendIsEmptyBeforeAnyDownloadAndReplacedWhole)
{
    ASSERT_TRUE(createSimpleTable(Database::createInstance(21)));
    // The expected look is made by the same parser from an empty map, so the test does not repeat
    // its default values.
    const AvatarAppearanceData defaults = AvatarAppearance::setData(VariantMap {});
    TutorialFriendModel none = TutorialLetterFriend::getTutorialFriendModel();
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.totalPoint, 0);
    EXPECT_EQ(none.lastLogin, 0);
    EXPECT_EQ(none.rank, 0);
    EXPECT_EQ(none.useItemId, 0);
    EXPECT_EQ(none.appearance, defaults);

    // This friend has the appearance in a nested "appear_data" map; the next one has the same kind
    // of fields beside the name.
    const VariantMap first { { "name", "Rina" }, { "total_point", 1200 }, { "last_login", 3 }, { "rank", 5 },
        { "use_item_id", 41 }, { "appear_data", VariantMap { { "hair_front", 101 } } } };
    ASSERT_TRUE(TutorialLetterFriend::writeData(first));
    const TutorialFriendModel rina = TutorialLetterFriend::getTutorialFriendModel();
    EXPECT_EQ(rina.name, "Rina");
    EXPECT_EQ(rina.totalPoint, 1200);
    EXPECT_EQ(rina.lastLogin, 3);
    EXPECT_EQ(rina.rank, 5);
    EXPECT_EQ(rina.useItemId, 41);
    EXPECT_EQ(rina.appearance, AvatarAppearance::setData(VariantMap { { "hair_front", 101 } }));

    // The appearance fields in the friend's own map.
    ASSERT_TRUE(TutorialLetterFriend::writeData(
        VariantMap { { "name", "Mio" }, { "hair_front", 102 }, { "eye", 302 }, { "skin", 2 } }));
    EXPECT_EQ(TutorialLetterFriend::getTutorialFriendModel().appearance,
        AvatarAppearance::setData(VariantMap { { "hair_front", 102 }, { "eye", 302 }, { "skin", 2 } }));
    // Without this check, the comparison above would also pass if both sides had ignored the
    // fields and given the defaults.
    EXPECT_NE(TutorialLetterFriend::getTutorialFriendModel().appearance, defaults);

    // No appearance, no points and a rank that is text: what is missing or unreadable must read as
    // a default, not as Rina's or Mio's value.
    ASSERT_TRUE(TutorialLetterFriend::writeData(VariantMap { { "name", "Sou" }, { "rank", "x" } }));
    const TutorialFriendModel sou = TutorialLetterFriend::getTutorialFriendModel();
    EXPECT_EQ(sou.name, "Sou");
    EXPECT_EQ(sou.rank, 0);
    EXPECT_EQ(sou.totalPoint, 0) << "nothing of the first friend is kept";
    EXPECT_EQ(sou.useItemId, 0);
    EXPECT_EQ(sou.appearance, defaults);
}

// Masks and the end step as the general record brings them.
class TutorialKindTest : public support::DatabaseTestEnv {
protected:
    // Each tour has a bit of its own, so the cases can join finished tours with |. The guild and
    // the partner have two tours each, one for an avatar without and one for an avatar with a
    // guild or partner.
    static constexpr std::int64_t kFoppery = 1 << 12;
    static constexpr std::int64_t kGuildNotEntry = 1 << 4;
    static constexpr std::int64_t kGuildEntry = 1 << 5;
    static constexpr std::int64_t kPartnerNotEntry = 1 << 6;
    static constexpr std::int64_t kPartnerEntry = 1 << 7;
    static constexpr std::int64_t kGuardianBattle = 1 << 21;
    static constexpr int kEnd = 250;

    void SetUp() override
    {
        // The shared environment is set up first; the tutorial constants are then put in place for
        // getTutorialKind() to compare with.
        DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents({ { "DEF_TUTORIAL_EACH_EQUIP_FOPPERY12", kFoppery },
            { "DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4", kGuildNotEntry }, { "DEF_TUTORIAL_EACH_GUILD_ENTRY5", kGuildEntry },
            { "DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6", kPartnerNotEntry },
            { "DEF_TUTORIAL_EACH_PARTNER_ENTRY7", kPartnerEntry },
            { "DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", kGuardianBattle }, { "DEF_TUTORIAL_BEGIN_END", kEnd } });
        // The start-up wiring's readers see the unlock states an earlier test
        // left in memory; each case installs the readers it means.
        UserTutorialData::setTourSources({});
    }
    void TearDown() override
    {
        // The readers a test installs may capture its local variables by reference. Those are gone
        // when the test body ends, so the readers have to be removed here before anything can call
        // them.
        UserTutorialData::setTourSources({});
        DefineUtil::delInstance();
        DatabaseTestEnv::TearDown();
    }
};

TEST_F(TutorialKindTest, TheFirstOpenFeatureWithItsToursUndoneIsOffered)
{
    // An id of 0 means no guild or no partner; "done" is the mask of finished tours.
    struct Case {
        const char* name;
        int begin;
        std::int64_t done;
        std::int64_t guildId;
        std::int64_t partnerId;
        unsigned kind;
    };
    // The order of choice is outfit, guild, partner, guardian battle. A guild or partner is passed
    // over when its id is not 0 or when either of its two tours is done. Step 249 offers nothing,
    // while 250 and later steps do: with outfits and one guild tour done and partner 7 present,
    // the guardian battle is what remains.
    const std::vector<Case> cases {
        { "before the end step", kEnd - 1, 0, 0, 0, UserTutorialData::kKindNone },
        { "outfits first", kEnd, 0, 5, 7, UserTutorialData::kKindFoppery },
        { "then the guild", kEnd, kFoppery, 0, 0, UserTutorialData::kKindGuild },
        { "no guild tour inside a guild", kEnd, kFoppery, 5, 0, UserTutorialData::kKindPartner },
        { "either guild tour done", kEnd, kFoppery | kGuildEntry, 0, 0, UserTutorialData::kKindPartner },
        { "no partner tour with a partner", kEnd, kFoppery | kGuildNotEntry, 0, 7,
            UserTutorialData::kKindGuardianBattle },
        { "either partner tour done", kEnd + 1, kFoppery | kGuildNotEntry | kPartnerEntry, 0, 0,
            UserTutorialData::kKindGuardianBattle },
        { "every tour done", kEnd, kFoppery | kGuildNotEntry | kPartnerNotEntry | kGuardianBattle, 0, 0,
            UserTutorialData::kKindNone },
    };
    // Captured by reference below, so the readers are installed once and the loop just changes
    // these values.
    std::int64_t guildId = 0;
    std::int64_t partnerId = 0;
    UserTutorialData::setTourSources({ [] { return true; }, [] { return true; }, [] { return true; },
        [] { return true; }, [&] { return guildId; }, [&] { return partnerId; } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guildId = c.guildId;
        partnerId = c.partnerId;
        // Each write replaces the stored progress, so nothing of the previous case is left.
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_begin_flg", c.begin },
            { "tutorial_each_flg", static_cast<std::int32_t>(c.done) } }));
        EXPECT_EQ(UserTutorialData::getTutorialKind(), c.kind);
    }
}

// A closed feature, or one whose owner has not installed its reader, is
// passed over.
TEST_F(TutorialKindTest, ClosedFeaturesArePassedOver)
{
    ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_begin_flg", kEnd } }));
    // SetUp removed the readers, so each feature counts as closed although the end step is reached
    // and no tour is done.
    EXPECT_EQ(UserTutorialData::getTutorialKind(), UserTutorialData::kKindNone);
    // The third reader is null and is treated like one that returns false. The two id readers are
    // empty as well, and the guardian battle is offered without them.
    UserTutorialData::setTourSources({ [] { return false; }, [] { return false; }, nullptr, [] { return true; }, {}, {} });
    EXPECT_EQ(UserTutorialData::getTutorialKind(), UserTutorialData::kKindGuardianBattle);
}

} // namespace
