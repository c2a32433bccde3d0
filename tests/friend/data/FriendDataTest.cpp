// The friend records and lists: the stored order (and its absence), the
// chat friend, the request badge, the candidates' checks, the greeting
// messages with the remembered choice, and hostile entries of each map; the
// friend exchange's period (dates, caution lines, the featured set's draw)
// and the tutorial's stored rewards.

#include "support/DatabaseTestEnv.h"

#include "friend/FriendTestSupport.h"

#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "friend/data/FriendApply.h"
#include "friend/data/FriendGreetData.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/FriendTradeData.h"
#include "friend/data/UserFriend.h"

#include "engine/Random.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using friendtest::avatarIds;

namespace {

// Feeds hand-built server maps to the friend singletons through setList and compares what their
// getters then return. Choices such as the sort order, the chat friend and the greeting do not
// live in the lists: they go through FileAsync into the avatar's database, and the tests read them
// back from there. SetUp therefore has to open that database and fill in the state codes before a
// list is used. The singletons outlive a test body, so TearDown drops them. The exchange period
// and the tutorial rewards are plain objects made by create and held by RefPtr.
constexpr int kStateNone = 7;
// Both codes are handed to DefineUtil in SetUp, so the tests pick the numbers themselves and only
// need them to differ from each other and from the 1 used as a third state.
constexpr int kStateApplying = 9;

// The last login as a day of January 2030.
VariantMap entry(int avatarId, int rank, int lastLoginDay, const std::string& makeDate, VariantMap extra = {})
{
    // A one-digit day gets a leading zero, so day 3 becomes "2030-01-03 00:00:00" and the date
    // keeps its fixed width.
    const std::string lastLogin = "2030-01-" + std::string(lastLoginDay < 10 ? "0" : "") + std::to_string(lastLoginDay) + " 00:00:00";
    // The own id is the avatar id plus 1000, so entry(1, ...) is the player 1001/1. Only hp
    // differs among the four strength values, which makes the order by strength follow the avatar
    // id. emplace leaves an existing key alone, so a status_data or make_date already in extra
    // would win.
    extra.emplace("status_data",
        VariantMap { { "own_id", avatarId + 1000 }, { "avatar_id", avatarId }, { "rank", rank },
            { "last_login_date", lastLogin }, { "hp", avatarId }, { "sp", 0 }, { "atk", 0 }, { "def", 0 } });
    extra.emplace("make_date", makeDate);
    return extra;
}

class FriendDataTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        // The order and the greeting choice are kept in the avatar's database.
        UserData::getInstance()->setAvatarId(21);
        // The avatar id is set first and the database opened for the same 21. A failed assertion
        // here ends SetUp and skips the test body, while TearDown still runs.
        Database* database = Database::createInstance(21);
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_FRIEND_APPLY_STATE_NONE", kStateNone },
            { "DEF_FRIEND_APPLY_STATE_APPLYING", kStateApplying } });
    }

    // The friend singletons go first and the base environment last, the reverse of SetUp, so that
    // the next test's getInstance starts without lists left over from this one.
    void TearDown() override
    {
        friendtest::dropFriendData();
        DefineUtil::delInstance();
        UserData::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

    // Reads the saved file itself, not a getter, so a test can tell whether something was really
    // written or merely answered as a default.
    static VariantMap stored(const char* file) { return FileAsync::getInstance()->readValueMap(file, true); }

    // Four friends: 1 and 2 share rank 5 (2 made later), 3 logged in last.
    static VariantMap fourFriends()
    {
        return VariantMap {
            { "0", entry(1, 5, 3, "2030-01-01 00:00:00") },
            { "1", entry(2, 5, 1, "2030-02-01 00:00:00") },
            { "2", entry(3, 2, 9, "2030-03-01 00:00:00") },
            { "3", entry(4, 8, 2, "2030-04-01 00:00:00") },
        };
    }
};

TEST_F(FriendDataTest, ListsFollowTheStoredOrderAndTiesGoToTheLaterFriendship)
{
    UserFriend* friends = UserFriend::getInstance();
    friends->setList(fourFriends());
    // Last login days are 1 for friend 2, 2 for friend 4, 3 for friend 1 and 9 for friend 3, hence
    // 2, 4, 1, 3.
    EXPECT_EQ(avatarIds(friends->getList()), (std::vector<std::uint32_t> { 2, 4, 1, 3 }))
        << "nothing stored: last login, oldest first";
    EXPECT_EQ(FriendBase::getNowSortTypeName(), "最終プ");

    struct Case {
        std::uint8_t item;
        std::uint8_t order;
        std::vector<std::uint32_t> ids;
        std::string name;
    };
    // Order 1 is descending and 0 ascending. Ranks 8, 5, 5, 2 give 4, 2, 1, 3 and the reverse
    // gives 3, 2, 1, 4: the tied pair stays 2 before 1 both ways, because the direction does not
    // turn the make date's tie-break round.
    const Case cases[] = {
        { 2, 1, { 4, 2, 1, 3 }, "ランク" }, // 1 and 2 tie: the later made first
        { 2, 0, { 3, 2, 1, 4 }, "ランク" },
        { 1, 1, { 4, 3, 2, 1 }, "総合力" },
        { 0, 1, { 3, 1, 4, 2 }, "最終プ" },
        { 3, 0, { 4, 3, 2, 1 }, "" }, // an unknown item: make date alone
    };
    // The same list is sorted again for each case, so an expected order must come out whatever
    // order the case before it left.
    for (const Case& c : cases) {
        FriendBase::writeSortData(c.item, c.order);
        friends->sortFriendData();
        EXPECT_EQ(avatarIds(friends->getList()), c.ids) << int(c.item) << "/" << int(c.order);
        EXPECT_EQ(FriendBase::getNowSortTypeName(), c.name);
    }
    // The unknown item of the last case was saved as given. It is neither refused nor replaced by
    // a default, which is why the type name above is empty.
    EXPECT_EQ(ServerResponse::getString(stored(FriendBase::kSortFile), "select_item", ""), "3");

    UserFriendApply* applies = UserFriendApply::getInstance();
    // Stored before setList, and no sortFriendData follows: filling the list has to apply the
    // stored order by itself.
    FriendBase::writeSortData(2, 1);
    applies->setList(fourFriends());
    EXPECT_EQ(avatarIds(applies->getList()), (std::vector<std::uint32_t> { 4, 2, 1, 3 })) << "sorted at once too";
}

TEST_F(FriendDataTest, TheChatFriendIsTheStoredOneWhileAFriendElseTheFirstWhoIsThenStored)
{
    UserFriend* friends = UserFriend::getInstance();
    EXPECT_EQ(friends->getToChatFriendData(), nullptr);
    EXPECT_TRUE(stored(UserFriend::kToChatFile).empty()) << "nothing stored without friends";
    EXPECT_TRUE(friends->checkAllGreet()) << "true for no friends";

    friends->setList(fourFriends());
    // Friend 1 is not at the head of the list, so getting 1 back shows that the stored id was used
    // and not the fallback.
    UserFriend::writeToFriendData(1);
    EXPECT_EQ(friends->getToChatFriendData()->getAvatarId(), 1u);
    // No record has id 77. The getter then takes the first friend and also saves its id, so a call
    // that looks like a plain read changes the stored choice from 77 to 2.
    UserFriend::writeToFriendData(77);
    EXPECT_EQ(friends->getToChatFriendData()->getAvatarId(), 2u) << "a stale one: the first of the sorted list";
    EXPECT_EQ(UserFriend::readToFriendData(), 2u);

    EXPECT_FALSE(friends->checkAllGreet());
    // The flags 1 and 2 both count as greeted. The four friends before had no greet_flg, which
    // reads 0 and made the check false.
    friends->setList(VariantMap { { "0", entry(5, 1, 1, "", { { "greet_flg", 1 } }) },
        { "1", entry(6, 1, 1, "", { { "greet_flg", 2 } }) } });
    EXPECT_TRUE(friends->checkAllGreet());
    EXPECT_EQ(friends->getList().front()->getMakeDate(), 0) << "an empty date reads 0";
}

TEST_F(FriendDataTest, HostileEntriesAreLeftOutOrReadAsDefaults)
{
    // Entries "0" and "1" are not maps and are dropped. The other four are maps, and a bad or
    // missing field inside them falls back to its default, so six entries leave four records in
    // each of the three lists.
    const VariantMap hostile {
        { "0", "not a map" },
        { "1", 42 },
        { "2", VariantMap {} }, // no status at all: a player of ids 0
        { "3", VariantMap { { "status_data", "text" }, { "state", "x" }, { "make_date", 5 } } },
        { "4", entry(9, 1, 1, "garbage", { { "state", kStateNone + 256 } }) },
        { "5", VariantMap { { "status_data", VariantVector {} }, { "greet_flg", VariantMap {} } } },
    };
    UserFriend::getInstance()->setList(hostile);
    UserFriendApply::getInstance()->setList(hostile);
    FriendApply::getInstance()->setList(hostile);
    EXPECT_EQ(UserFriend::getInstance()->getList().size(), 4u);
    EXPECT_EQ(UserFriendApply::getInstance()->getList().size(), 4u);
    ASSERT_EQ(FriendApply::getInstance()->getList().size(), 4u);
    // The state 7 + 256 = 263 keeps its low 8 bits, which are 7 again, so entry "4" counts as a
    // candidate who can still be asked.
    EXPECT_TRUE(FriendApply::getInstance()->checkApply()) << "the state is kept to 8 bits";
    for (const UserFriendBase* record : UserFriend::getInstance()->getList())
        EXPECT_EQ(record->getGreetFlg(), 0);

    // An empty candidate list answers false, unlike checkAllGreet, which is true for no friends.
    FriendApply::getInstance()->setList(VariantMap {});
    EXPECT_FALSE(FriendApply::getInstance()->checkApply()) << "nobody to ask";
    EXPECT_TRUE(UserFriend::getInstance()->getMap().size() == hostile.size()) << "the raw map stays as sent";
}

TEST_F(FriendDataTest, CandidatesAreFoundByBothIdsAndChecked)
{
    FriendApply* candidates = FriendApply::getInstance();
    // The states here are 9 and 1. checkApply needs at least one candidate in state 7, so neither
    // will do.
    candidates->setList(VariantMap { { "0", entry(1, 1, 1, "", { { "state", kStateApplying } }) },
        { "1", entry(2, 1, 1, "", { { "state", 1 } }) } });
    EXPECT_FALSE(candidates->checkApply()) << "nobody in the state none";
    EXPECT_EQ(candidates->getFriendData(1001, 1)->getState(), kStateApplying);
    EXPECT_EQ(candidates->getFriendData(1001, 2), nullptr) << "both ids must match";
    // setList replaces the former candidates, leaving a single one in state 7.
    candidates->setList(VariantMap { { "0", entry(3, 1, 1, "", { { "state", kStateNone } }) } });
    EXPECT_TRUE(candidates->checkApply());
}

TEST_F(FriendDataTest, TheRequestBadgeCountsUpToNinetyNineAndIsNothingWithoutRequests)
{
    EXPECT_EQ(UserFriendApply::getInstance()->createApplyCntIcon(), nullptr);
    // The cap must come before a cut to 8 bits: 256 pending requests would otherwise show as 0.
    const std::pair<std::size_t, int> cases[] = { { 0, 0 }, { 1, 1 }, { 99, 99 }, { 120, 99 }, { 256, 99 } };
    for (const auto& [pending, shown] : cases)
        EXPECT_EQ(UserFriendApply::badgeCount(pending), shown) << pending;
}

TEST_F(FriendDataTest, GreetingTextsParseByTabsWithHostileParts)
{
    struct Case {
        std::string text;
        int id;
        int flag;
        std::string msg;
    };
    // Numbers are read from the front of their part: " 4x" gives 4, "1junk" gives 1 and "abc"
    // gives 0. Then 8 bits are kept, so 258 becomes 2 and -1 becomes 255. A missing part reads as
    // 0 or an empty text, and a fourth part is ignored.
    const Case cases[] = {
        { "3\t0\tHello", 3, 0, "Hello" },
        { " 4x\t1junk\tHi\tmore", 4, 1, "Hi" },
        { "abc\t1\tX", 0, 1, "X" },
        { "258\t-1\t", 2, 255, "" }, // kept to 8 bits
        { "5", 5, 0, "" },
        { "", 0, 0, "" },
    };
    for (const Case& c : cases) {
        engine::RefPtr<FriendGreetSettingBase> record(FriendGreetSettingBase::create(c.text));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->getMsgId(), c.id) << c.text;
        EXPECT_EQ(record->getInitFlg(), c.flag) << c.text;
        EXPECT_EQ(record->getMsg(), c.msg) << c.text;
    }
}

TEST_F(FriendDataTest, ThePreselectedGreetingIsTheRememberedOneWhileOfferedElseTheDefault)
{
    FriendGreetSetting* greetings = FriendGreetSetting::getInstance();
    // With nothing to choose from the answer is 0, and that 0 is not saved, so the default can
    // still be picked once the messages arrive.
    EXPECT_EQ(greetings->getMsgId(), 0) << "no table, nothing stored";
    EXPECT_TRUE(stored(FriendGreetSetting::kChoiceFile).empty());

    // Messages 4 and 3 carry the init flag. Message 4 has the first key and message 2 a lower id
    // without the flag, so only the lowest flagged id gives 3.
    greetings->setList(VariantMap { { "a", "4\t1\tFour" }, { "b", "2\t0\tTwo" }, { "c", "3\t1\tThree" },
        { "d", VariantMap {} } });
    EXPECT_EQ(greetings->getList().size(), 4u) << "a value that is no text is the message of id 0";
    EXPECT_EQ(greetings->getMsgId(), 3) << "the lowest id with the init flag";
    EXPECT_EQ(ServerResponse::getString(stored(FriendGreetSetting::kChoiceFile), "msg_id", ""), "3");

    // Message 2 has no init flag, so a remembered choice beats the default.
    ASSERT_TRUE(greetings->writeGreetMsgData(2));
    EXPECT_EQ(greetings->getMsgId(), 2);
    EXPECT_EQ(greetings->getMsg(2), "Two");

    // Written straight to the file to get past writeGreetMsgData. A message of id 0 is on offer
    // here, from entry "d", yet a stored 0 still counts as no choice.
    FileAsync::getInstance()->writeValueMap(FriendGreetSetting::kChoiceFile, VariantMap { { "msg_id", "256" } }, true);
    EXPECT_EQ(greetings->getMsgId(), 3) << "256 is 0 in 8 bits";
    // A message the server stopped sending falls back as well, so that the
    // choice never shows an empty text.
    FileAsync::getInstance()->writeValueMap(FriendGreetSetting::kChoiceFile, VariantMap { { "msg_id", "9" } }, true);
    EXPECT_EQ(greetings->getMsgId(), 3);
    EXPECT_EQ(greetings->getMsg(9), "");
}

TEST_F(FriendDataTest, TheGreetingOutcomeReadsZeroForMissingKeys)
{
    // The outcome is a null pointer until setList has run, so a reader has to check it first.
    EXPECT_EQ(FriendGreetData::getInstance()->getList(), nullptr);
    // Even a map without usable values makes a record: "x" and the missing get_point both read 0.
    FriendGreetData::getInstance()->setList(VariantMap { { "greet_cnt", "x" } });
    ASSERT_NE(FriendGreetData::getInstance()->getList(), nullptr);
    EXPECT_EQ(FriendGreetData::getInstance()->getList()->getGreetCnt(), 0);
    EXPECT_EQ(FriendGreetData::getInstance()->getList()->getGetPoint(), 0);
    FriendGreetData::getInstance()->setList(VariantMap { { "greet_cnt", 4 }, { "get_point", 40 } });
    EXPECT_EQ(FriendGreetData::getInstance()->getList()->getGreetCnt(), 4);
    EXPECT_EQ(FriendGreetData::getInstance()->getList()->getGetPoint(), 40);
}

TEST_F(FriendDataTest, TheExchangesPeriodAndTheTutorialsRewardsReadAsStored)
{
    const auto setting = [](const VariantMap& map) { return engine::RefPtr<FriendTradeSettingBase>(FriendTradeSettingBase::create(map)); };
    const engine::RefPtr<FriendTradeSettingBase> none = setting({});
    EXPECT_EQ(none->getStartDate(), 0);
    EXPECT_EQ(none->getEndDate(), 0);
    EXPECT_TRUE(none->getInvestmentData().empty());
    EXPECT_TRUE(none->getRewardData().empty());
    EXPECT_TRUE(none->getRandomThumIdData().empty());

    // The server sends a line break as the two characters backslash and n, which become one
    // newline. A backslash before another letter stays as it is.
    const struct {
        const char* received;
        const char* stored;
    } cautions[] = { { "a\\nb\\nc", "a\nb\nc" }, { "no break", "no break" }, { "back\\slash", "back\\slash" } };
    for (const auto& c : cautions) {
        const auto period = setting(VariantMap { { "start_date", "2030-01-01 09:00:00" },
            { "caution_data", VariantMap { { "reward_caution_title", "t" }, { "reward_caution_msg", c.received } } } });
        EXPECT_EQ(period->getRewardCautionMsg(), c.stored) << c.received;
        // 09:00 in Japan is midnight UTC, and 2030-01-01 00:00 UTC is 1893456000.
        EXPECT_EQ(period->getStartDate(), 1893456000) << "Japan time";
    }

    // One set is taken without a draw: the generator is where it was.
    const auto set = [](int gold) { return VariantMap { { "0", VariantMap { { "reward_id", 3 }, { "reward_num", gold } } } }; };
    // Two generators with the same seed stay in step as long as both are asked equally often. If
    // the single set had cost a draw, the next numbers compared below would differ.
    engine::Random used(11);
    engine::Random untouched(11);
    const auto single = setting(VariantMap { { "thum_id_data", VariantMap { { "0", set(5) } } } });
    EXPECT_EQ(single->getRandomThumIdData(&used).at(0).reward_num, 5u);
    EXPECT_EQ(used.next32(), untouched.next32());
    const auto two = setting(VariantMap { { "thum_id_data", VariantMap { { "0", set(5) }, { "1", set(7) } } } });
    std::set<std::uint32_t> drawn;
    // With two sets a draw is needed, and 40 of them are ample for both 5 and 7 to turn up.
    for (int i = 0; i < 40; ++i)
        drawn.insert(two->getRandomThumIdData(&used).at(0).reward_num);
    EXPECT_EQ(drawn, (std::set<std::uint32_t> { 5, 7 }));

    // The entries are given with key "1" ahead of "0", so finding "first" at the front shows that
    // the keys decide the order.
    ASSERT_TRUE(UserTutorialFriendReward::writeTutorialRewardData(
        VariantMap { { "1", VariantMap { { "reward_id", 3 }, { "reward_name", "second" } } },
            { "0", VariantMap { { "reward_id", 5 }, { "reward_name", "first" } } } }));
    const engine::RefPtr<UserTutorialFriendReward> rewards(UserTutorialFriendReward::create());
    ASSERT_EQ(rewards->getRewardData().size(), 2u);
    EXPECT_EQ(rewards->getRewardData()[0].reward_name, "first");
    // Takes the first reward off the list in memory, and the next one moves to index 0.
    rewards->frontDelete();
    ASSERT_EQ(rewards->getRewardData().size(), 1u);
    EXPECT_EQ(rewards->getRewardData()[0].reward_name, "second");
}

} // namespace
