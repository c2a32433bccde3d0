// The player's partner state, the pair and the unpartnered player's lists:
// what each answer key fills, the update event, the waiting period after a
// breakup on the server clock, which member is the player, refills that
// release the old pair, and the rows' texts.

#include "partner/PartnerTestEnv.h"

#include "core/AnswerFieldRegistry.h"

#include <vector>

using namespace partnertest;

namespace {

class PartnerStateTest : public PartnerTest { };

TEST_F(PartnerStateTest, AMapReplacesTheWholeStateAndTellsTheHeaderADataRecordTellsNoOne)
{
    // Collects now_pc from each event, so its size counts the updates posted and its values show
    // which state they carried.
    std::vector<std::uint32_t> coins;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerCustom* listener = dispatcher->addCustomEventListener(UserPartner::kUpdateEvent.name(),
        [&](engine::EventCustom* event) { coins.push_back(static_cast<UserPartner::Data*>(event->getUserData())->now_pc); });

    UserPartner* partner = UserPartner::getInstance();
    // Set ahead of the maps to show further down that replacing the state leaves it alone.
    partner->setPushFlg(1);
    // 3000000000 is beyond a signed 32-bit number, so the coins must be read as unsigned. 258 -
    // 256 = 2 is what 8 bits keep, and the stance sent as text reads as a number too.
    partner->setData(json(R"({"partner_id": 7001, "now_pc": 3000000000, "invite_flg": 1, "battle_stance_id": 258,
        "chat_stance_id": "2", "leave_date": "2026-12-01 09:00:00", "teaser_recovery_date": 1700000000})"));
    UserPartner::Data data = partner->getData();
    EXPECT_TRUE(partner->isEntryPartner());
    EXPECT_EQ(data.now_pc, 3000000000u);
    EXPECT_EQ(data.battle_stance_id, 2) << "kept in 8 bits";
    EXPECT_EQ(data.chat_stance_id, 2);
    EXPECT_EQ(data.leave_date, japan("2026-12-01 09:00:00"));
    EXPECT_EQ(data.teaser_recovery_date, 1700000000) << "the teaser answer sends Unix seconds";

    // A map without "partner_id" leaves the player unpartnered and still tells the header.
    partner->setData(json(R"({"leave_date": "soon"})"));
    data = partner->getData();
    EXPECT_FALSE(partner->isEntryPartner());
    EXPECT_EQ(data.now_pc, 0u) << "nothing of the last map stays";
    // A date text that cannot be read gives -1, and the waiting period must treat that like no
    // date.
    EXPECT_EQ(data.leave_date, -1);
    EXPECT_EQ(partner->getPushFlg(), 1) << "the push flag is not the state's";
    EXPECT_EQ(coins, (std::vector<std::uint32_t> { 3000000000u, 0 }));

    data.now_pc = 5;
    // This overload takes a finished record, not a map, and skips the event, so code that calls it
    // must not rely on the header being refreshed.
    partner->setData(data);
    EXPECT_EQ(coins.size(), 2u) << "a record set directly posts nothing";
    // The list is refused before it reaches the state: the write returns 0 and the coins set just
    // above stay at 5.
    EXPECT_EQ(AnswerFieldRegistry::write({ UserPartner::kAnswerKey }, json(R"({"user_partner": [1, 2]})"), {}), 0u)
        << "a state that is no map is no state";
    EXPECT_EQ(partner->getData().now_pc, 5u);
    // The listener refers to the local coins, so it must be gone before this test returns; a later
    // update would otherwise write to a dead vector.
    dispatcher->removeEventListener(listener);
}

TEST_F(PartnerStateTest, TheWaitingPeriodRunsFromTheLeaveDateOnTheServerClock)
{
    // The cases below are worked out for a period of exactly one day, so a different setting stops
    // the test here instead of failing row by row.
    ASSERT_EQ(DefineUtil::getDefine().DEF_PARTNER_PENALTY_LEAVE_DATE, 86400);
    const std::int32_t now = japan("2026-12-10 12:00:00");
    // Fixes the server clock, since the remaining time is measured against it.
    serverAt(now);
    UserPartner* partner = UserPartner::getInstance();
    struct Case {
        std::int32_t leftAgo; // leave_date = now - leftAgo
        std::int32_t remain;
        const char* text;
    };
    // Left 10000 seconds ago, 86400 - 10000 = 76400 remain, which is 21 hours, 13 minutes and 20
    // seconds; the seconds are not shown. Under a minute the text is in seconds, under an hour in
    // minutes, and from 3600 on in hours and minutes. At 90000 the rest would be -3600 and is held
    // at 0.
    for (const Case c : { Case { 10000, 76400, "21時間13分" }, { 86400 - 59, 59, "59秒" }, { 86400 - 3599, 3599, "59分" },
             { 86400 - 3600, 3600, "1時間0分" }, { 86400, 0, "0秒" }, { 90000, 0, "0秒" } }) {
        SCOPED_TRACE(c.leftAgo);
        UserPartner::Data data;
        data.leave_date = now - c.leftAgo;
        partner->setData(data);
        EXPECT_EQ(partner->getRemainPenaltyTime(), c.remain);
        EXPECT_EQ(partner->getRemainPenaltyTimeString(), c.text);
        EXPECT_EQ(partner->isRunFormOrSearch(), c.remain == 0);
    }
    // Never had a pair, or a leave date that did not read.
    for (const char* map : { R"({})", R"({"leave_date": "?"})", R"({"leave_date": "0000-00-00 00:00:00"})" }) {
        partner->setData(json(map));
        EXPECT_EQ(partner->getRemainPenaltyTime(), 0) << map;
        EXPECT_TRUE(partner->isRunFormOrSearch()) << map;
    }
}

// Ren, the request member, has every field and also asked for the breakup. Aki has the player's
// ids and little else, so the same map covers both a full and a sparse member.
constexpr const char* kPair = R"({"partner_id": 7001, "tag_name": "Moss", "own_id_leave_request": 1003,
    "avatar_id_leave_request": 3003, "leave_flg": 1, "regist_date": "2026-11-01 09:00:00",
    "request_user": {"own_id": 1003, "avatar_id": 3003, "name": "Ren", "user_rank": 300, "total_point": 1234,
        "user_last_login_date": "2026-12-01 09:00:00", "equip_kind": 2, "avatar_appear_data": {},
        "avatar_equip_data": {}, "guardian_data": {"guardian_id": 101}},
    "invite_user": {"own_id": 1002, "avatar_id": 2001, "name": "Aki"}})";

TEST_F(PartnerStateTest, ThePairKnowsWhichMemberIsThePlayer)
{
    PartnerMainData* pair = PartnerMainData::getInstance();
    pair->setAllData(json(kPair));
    const BasePartnerMainData::Data data = pair->getData();
    EXPECT_EQ(data.partner_id, 7001u);
    EXPECT_EQ(data.tag_name, "Moss");
    EXPECT_EQ(data.leave_flg, 1);
    EXPECT_EQ(data.own_id_leave_request, 1003u);
    EXPECT_EQ(data.regist_date, japan("2026-11-01 09:00:00"));
    // A date the map does not carry reads 0, unlike the -1 of a text that cannot be read.
    EXPECT_EQ(data.request_leave_date, 0);
    EXPECT_EQ(data.request_user.user_rank, 300 % 256);
    EXPECT_EQ(data.request_user.total_point, 1234);
    EXPECT_EQ(data.request_user.equip_kind, 2);
    ASSERT_TRUE(data.request_user.guardian);
    // The equipment object exists although both of its maps are empty.
    EXPECT_TRUE(data.request_user.equipment);

    // The player (1002, 2001) is the invited member.
    EXPECT_EQ(pair->getAvatarKindData(BasePartnerMainData::Own).name, "Aki");
    EXPECT_EQ(pair->getAvatarKindData(BasePartnerMainData::Partner).name, "Ren");
    // The same account with another avatar is not the request member either.
    UserData::getInstance()->setOwnId(1003);
    // The account now fits Ren but the avatar is still 2001, so the player remains the invited
    // member until the avatar id changes too.
    EXPECT_EQ(pair->getAvatarKindData(0).name, "Aki");
    UserData::getInstance()->setAvatarId(3003);
    EXPECT_EQ(pair->getAvatarKindData(0).name, "Ren");
    // The player is Ren by now, so the partner is Aki.
    EXPECT_EQ(pair->getAvatarKindData(7).name, "Aki") << "any other kind is the partner";
}

TEST_F(PartnerStateTest, ARefillReleasesTheOldMembersObjectsAndKeepsOneOfEach)
{
    PartnerMainData* pair = PartnerMainData::getInstance();
    pair->setAllData(json(kPair));
    // Objects waiting in the autorelease pool still carry a reference, so the pool is emptied
    // before counts are compared; otherwise they would come out too high.
    engine::AutoreleasePool::getInstance()->clear();
    // These pointers keep the first pair's objects alive through the refills, so their counts can
    // still be read afterwards. A count of 1 then means that the record has let go.
    const engine::RefPtr<UserGuardian> firstGuardian = pair->getData().request_user.guardian;
    const engine::RefPtr<AvatarEquipManager> firstEquipment = pair->getData().request_user.equipment;
    pair->setAllData(json(kPair));
    // The second refill shows that releasing works each time, and not just for the first pair.
    pair->setAllData(json(kPair));
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(firstGuardian->getReferenceCount(), 1u) << "only the test holds the first pair's guardian";
    EXPECT_EQ(firstEquipment->getReferenceCount(), 1u);
    const BasePartnerMainData::Data data = pair->getData();
    // The copy is held in a local, because the loop takes the addresses of its members. The
    // invited member has no guardian_data in the map and is still expected to have a guardian.
    for (const BasePartnerMainData::PartnerUserData* member : { &data.request_user, &data.invite_user }) {
        ASSERT_TRUE(member->guardian);
        // The singleton's record and this copy.
        EXPECT_EQ(member->guardian->getReferenceCount(), 2u);
        EXPECT_EQ(member->equipment->getReferenceCount(), 2u);
    }
    // Hostile members: no map, numbers as texts, a huge id.
    pair->setAllData(json(R"({"request_user": 5, "invite_user": {"own_id": "x", "avatar_id": 99999999999}})"));
    EXPECT_EQ(pair->getData().request_user.own_id, 0u);
    // The tag name of the previous pair is cleared, although the new map does not mention it.
    EXPECT_EQ(pair->getData().tag_name, "");
}

TEST_F(PartnerStateTest, ListsAreNewestLastLoginFirstAndTheInvitationCountFollowsItsList)
{
    PartnerNotEntryInviteData* invites = PartnerNotEntryInviteData::getInstance();
    // A stale count, there to be overwritten by the size of the list.
    invites->setInviteCnt(9);
    // The order expected is b, a, d by last login, and d comes last because a missing date reads
    // as the oldest. The text under "c" is dropped and not counted. The two characters #n in a
    // comment turn into a line break.
    invites->setAllData(json(R"({
        "a": {"avatar_id": 1, "user_last_login_date": "2026-12-01 09:00:00", "comment": "Hi#nthere"},
        "b": {"avatar_id": 2, "user_last_login_date": "2026-12-02 09:00:00", "user_rank": "12"},
        "c": "not a player", "d": {"avatar_id": 3}})"));
    const std::vector<BasePartnerNotEntryData::Data> list = invites->getData();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].avatar_id, 2u);
    EXPECT_EQ(list[0].user_rank, 12);
    EXPECT_EQ(list[1].comment, "Hi\nthere");
    EXPECT_EQ(list[2].avatar_id, 3u) << "never logged in: last";
    EXPECT_EQ(invites->getInviteCnt(), 3u);

    // An empty map and a map without any player both have to clear the old list and bring the
    // count down with it.
    for (const char* empty : { R"({})", R"({"x": 1})" }) {
        invites->setAllData(json(empty));
        EXPECT_FALSE(invites->isData());
        EXPECT_EQ(invites->getInviteCnt(), 0u);
    }
    PartnerNotEntryRequestData::getInstance()->setAllData(json(R"({"0": {"avatar_id": 5}})"));
    EXPECT_EQ(PartnerNotEntryRequestData::getInstance()->getDataNum(), 1u);
    // Filling the request list above does not fill the search list: the two keep separate data.
    EXPECT_FALSE(PartnerNotEntryRequestSearchData::getInstance()->isData());
}

TEST_F(PartnerStateTest, RowTextsAtTheirBoundaries)
{
    const std::int32_t now = 1800000000;
    serverAt(now);
    struct Ago {
        std::int32_t seconds;
        const char* text;
    };
    // A unit is left only when its limit is exceeded: 86400 seconds are still 24 hours and 3600
    // still 60 minutes, while one second more moves to the next unit. A login ahead of the server
    // clock, -30, reads as 0 minutes.
    for (const Ago c : { Ago { 86401, "1日前" }, { 86400, "24時間前" }, { 3601, "1時間前" }, { 3600, "60分前" },
             { 59, "0分前" }, { -30, "0分前" } }) {
        EXPECT_EQ(BasePartnerNotEntryData::getLastLoginAgoString(now - c.seconds), c.text) << c.seconds;
    }

    // Length counts in characters, not bytes: this one takes 3 bytes in UTF-8. 52 characters pass
    // unchanged. With 53, the first 50 are kept, 150 bytes, and two ellipsis characters follow,
    // which makes 52 again.
    std::string fiftyTwo;
    for (int i = 0; i < 52; ++i)
        fiftyTwo += "あ";
    EXPECT_EQ(BasePartnerNotEntryData::getShortComment(fiftyTwo), fiftyTwo);
    const std::string shown = BasePartnerNotEntryData::getShortComment(fiftyTwo + "い");
    EXPECT_EQ(shown, fiftyTwo.substr(0, 50 * 3) + "……");

    EXPECT_EQ(BasePartnerNotEntryData::getUsualLoginTimeString(DefineUtil::getDefine().DEF_LOGIN_TIME_NONE), "未設定");
}

} // namespace
