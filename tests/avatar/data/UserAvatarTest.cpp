/*
 * Checks how avatar models turn server maps into typed values, names and child objects, and how
 * they cope with missing or malformed fields. The tests build models from literal maps through the
 * create functions and read the getters. Names and weapon kinds depend on the constants installed
 * by AvatarTestEnv, and the login age depends on the server time, so the tests need that fixture.
 */
#include "AvatarTestEnv.h"

#include "avatar/data/AvatarAppear.h"
#include "avatar/data/UserAvatar.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

using namespace avatar_test;

namespace {

class UserAvatarTest : public AvatarTestEnv { };

} // namespace

TEST_F(UserAvatarTest, ReadsTheOwnModel)
{
    engine::RefPtr<UserAvatar> avatar(UserAvatar::create(VariantMap {
        { "own_id", 1234567 }, { "avatar_id", 89 }, { "name", "Mio" }, { "sex_id", kFemale }, { "rank", 300 },
        { "birth_view_flg", 1 }, { "hp", 10 }, { "sp", 20 }, { "atk", 30 }, { "def", 40 },
        { "specialty", kRearguard }, { "comment", "a#nb#nc" }, { "purchase_point", 100 }, { "give_point", 25 },
        { "next_exp", "500:320" }, { "equipment_max", 400 }, { "stamp_max", 70 }, { "emphais_flg", 6 } }));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->getOwnId(), 1234567u);
    EXPECT_EQ(avatar->getAvatarName(), "Mio");
    EXPECT_EQ(avatar->getRank(), 300);
    EXPECT_TRUE(avatar->getBirthViewFlg());
    // Total power is the sum of the four stats: 10 + 20 + 30 + 40 = 100.
    EXPECT_EQ(avatar->getTotalPower(), 100);
    // The server writes a line break as "#n", and the model turns each one into a real newline.
    EXPECT_EQ(avatar->getComment(), "a\nb\nc");
    // Purchased and given points are added together: 100 + 25 = 125.
    EXPECT_EQ(avatar->getPoint(), 125u);
    // "500:320" carries two numbers: the part before the colon is the next exp, the part after it
    // the exp within the current rank.
    EXPECT_EQ(avatar->getNextExp(), 500);
    EXPECT_EQ(avatar->getNowRankExp(), 320);
    EXPECT_EQ(avatar->getEquipmentMax(), 400);
    EXPECT_EQ(avatar->getEmphaisFlg(), 6u);
    EXPECT_EQ(avatar->getSexName(), "女性");
    EXPECT_EQ(avatar->getSpecialtyName(), "射撃");
    // 14, 15 and 16 are the bow, gun and throw codes of the test table, the trio of the rearguard.
    EXPECT_EQ(avatar->getSpecialityWeapons(), (std::vector<std::uint8_t> { 14, 15, 16 }));
}

TEST_F(UserAvatarTest, HostileMapsReadZerosAndNeverFail)
{
    // Each map breaks fields in a different way: absent, text for a number, a number or a map for
    // text, separators with nothing between them. What they share is that none gives a readable
    // second part of next_exp, so the current rank exp is 0 for each.
    const VariantMap cases[] = {
        {},
        { { "own_id", "abc" }, { "name", 42 }, { "next_exp", "::" }, { "comment", VariantMap {} } },
        { { "next_exp", "700" }, { "rank", -1 }, { "boost_rcvr_date", "garbage" } },
        { { "next_exp", "x:y" }, { "appear_data", "not a map" } },
        { { "next_exp", 5 }, { "last_login_date", VariantMap { { "a", 1 } } } },
    };
    for (const VariantMap& map : cases) {
        engine::RefPtr<UserAvatar> avatar(UserAvatar::create(map));
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->getNowRankExp(), 0);
        engine::RefPtr<UserAvatarStatusOther> other(UserAvatarStatusOther::create(map));
        ASSERT_TRUE(other);
    }
    engine::RefPtr<UserAvatar> single(UserAvatar::create(VariantMap { { "next_exp", "700" } }));
    // Without a colon the whole text is the next exp, and the second number stays 0.
    EXPECT_EQ(single->getNextExp(), 700);
    EXPECT_EQ(single->getNowRankExp(), 0);
}

TEST_F(UserAvatarTest, NamesOfCodes)
{
    EXPECT_EQ(UserAvatarStatusBase::getSexName(kMale), "男性");
    EXPECT_EQ(UserAvatarStatusBase::getSexName(0), "");
    EXPECT_EQ(UserAvatarStatusBase::getSpecialtyName(kVanguard), "近接");
    EXPECT_EQ(UserAvatarStatusBase::getSpecialtyName(kHeal), "回復");
    EXPECT_EQ(UserAvatarStatusBase::getSpecialtyName(99), "");
    engine::RefPtr<UserAvatar> odd(UserAvatar::create(VariantMap { { "specialty", 99 } }));
    // A specialty that matches no known code falls through to the last trio, cane, musical and
    // medicine, instead of an empty list.
    EXPECT_EQ(odd->getSpecialityWeapons(), (std::vector<std::uint8_t> { 17, 18, 19 }));
    // The table defines eight login codes, 80 to 87, but the name list holds seven.
    EXPECT_EQ(UserAvatarStatusBase::getUsualLoginTimeNameList().size(), 7u);
    EXPECT_EQ(UserAvatarStatusBase::getUsualLoginTimeName(85), "20:00〜0:00");
    EXPECT_EQ(UserAvatarStatusBase::getUsualLoginTimeName(80), "未設定");
    // An unknown code gets the same "not set" name as code 80, unlike sex and specialty, where an
    // unknown code gives an empty name.
    EXPECT_EQ(UserAvatarStatusBase::getUsualLoginTimeName(3), "未設定");
}

TEST_F(UserAvatarTest, AppearanceFromTheFirstKeyAndOnlyForOpenSlots)
{
    const VariantMap look { { "eye", 5 } };
    // A release_rank above 0 marks the slot as still locked. Its appearance data is then ignored:
    // no object is made and no child is added.
    engine::RefPtr<UserAvatarSlot> locked(UserAvatarSlot::create(
        VariantMap { { "release_rank", 3 }, { "appear_data", look } }));
    EXPECT_EQ(locked->getAppear(), nullptr);
    EXPECT_EQ(locked->getChildrenCount(), 0u);

    // Two appearance keys with different eyes, 5 and 9, show which one is read.
    engine::RefPtr<UserAvatarSlot> open(UserAvatarSlot::create(VariantMap {
        { "release_rank", 0 }, { "avatar_appear_data", VariantMap { { "eye", 9 } } }, { "appearance_data", look } }));
    ASSERT_NE(open->getAppear(), nullptr);
    EXPECT_EQ(open->getAppear()->getEye(), 5u) << "appearance_data comes before avatar_appear_data";
    // The appearance is attached as a child node, so it belongs to the slot's node tree.
    EXPECT_EQ(open->getAppear()->getParent(), open.get());

    engine::RefPtr<UserAvatarView> none(UserAvatarView::create(VariantMap { { "name", "x" } }));
    EXPECT_EQ(none->getAppear(), nullptr);

    engine::RefPtr<UserAvatarBase> bare(UserAvatarBase::createWithId(4, 5));
    EXPECT_EQ(bare->getOwnId(), 4u);
    EXPECT_EQ(bare->getAvatarId(), 5u);
    EXPECT_EQ(bare->getAvatarName(), "");
}

TEST_F(UserAvatarTest, TimeSinceLastLogin)
{
    // Differs from the device clock of the fixture (1700000000), so the ages below come out right
    // only if they are measured from the server time.
    constexpr std::int32_t kNow = 1800000000;
    ServerTime::getInstance()->setServerTime(kNow);
    struct Case {
        std::int32_t ago;
        const char* expected;
    };
    // The cases sit on both sides of each limit, and a limit still belongs to the smaller unit.
    // 3600 s is 60 minutes, while 3601 s is 1 hour; 86400 s is 24 hours, 86401 s is 1 day.
    // Division rounds down, so 30 s is 0 minutes. One second past 365 days gives the fixed "365
    // days or more" text.
    const Case cases[] = {
        { 30, "0分前" },
        { 3600, "60分前" },
        { 3601, "1時間前" },
        { 86400, "24時間前" },
        { 86401, "1日前" },
        { 31536000, "365日前" },
        { 31536001, "365日以上" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserAvatarStatusOther::getLastLoginDateString(kNow - c.ago), c.expected) << c.ago;

    engine::RefPtr<UserAvatarStatusOther> other(UserAvatarStatusOther::create(
        VariantMap { { "last_login_date", "2026-01-01 00:00:00" }, { "guild_name", "G" } }));
    // The date text is read as Japan time, UTC+9: midnight UTC on that day is 1767225600, and nine
    // hours (32400 s) less is 1767193200.
    EXPECT_EQ(other->getLastLoginDate(), 1767193200);
    EXPECT_EQ(other->getGuildName(), "G");
}

// A negative holding in a stored map (written before answers were checked)
// reads as none, never as a count near 2^32.
TEST_F(UserAvatarTest, NegativeStoredHoldingsReadAsNone)
{
    // The getters are unsigned, so a plain cast would turn -5 into 4294967291. The last value is
    // negative text, which has to be caught as well as a negative number.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::create(VariantMap { { "money", -5 }, { "friend_pt", -1 },
        { "recycle_pt", INT32_MIN }, { "purchase_point", -1 }, { "give_point", "-7" } }));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->getMoney(), 0u);
    EXPECT_EQ(avatar->getFriendPoint(), 0u);
    EXPECT_EQ(avatar->getRecyclePoint(), 0u);
    // Both parts of the sum, -1 and "-7", count as 0.
    EXPECT_EQ(avatar->getPoint(), 0u);
    // The counterpart with positive values, so that reading everything as zero would not pass.
    engine::RefPtr<UserAvatar> held(UserAvatar::create(VariantMap { { "purchase_point", 100 }, { "give_point", 25 } }));
    EXPECT_EQ(held->getPoint(), 125u);
}
