// The pair's partner quest and partner battle rooms through the stand-in
// server, three devices each with its own director: one member of pair 7001
// makes the room, the other finds and joins it from the entry of that kind
// by the pair's id, and a player outside the pair who searches by that id
// finds nothing.

#include "partner/PartnerServerTestEnv.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerQuestScene.h"

#include "quest/QuestRoomDevices.h"
#include "quest/QuestWaitingRoomFigures.h"
#include "support/FixtureCodes.h"

#include "battle/engine/BattleRoom.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "quest/requests/QuestMatchingMakeRoom.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/screens/QuestMatchingErrorPopup.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "ui/MyScene.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr std::uint32_t kPair = 7001;
constexpr std::uint32_t kRequestMember = 2002;
constexpr std::uint32_t kInviteMember = 3003;
constexpr std::uint32_t kOutsider = 2001;
constexpr std::uint32_t kPartnerQuest = 401;
constexpr std::uint32_t kPartnerBattleQuest = 501;

// An entry's kind and the quest its room is made for.
struct PairRoom {
    const char* name;
    PartnerQuestScene::Kind entry;
    std::uint32_t quest;
};

void PrintTo(const PairRoom& room, std::ostream* out)
{
    *out << room.name;
}

class PartnerQuestRoomServerTest : public questtest::QuestRoomDevicesFixture,
                                   public ::testing::WithParamInterface<PairRoom> {
protected:
    void SetUp() override
    {
        QuestRoomDevicesFixture::SetUp();
        questtest::giveWaitingRoomFigures(kRequestMember, "ミナ");
        as(kRequestMember, kPair);
    }
    void TearDown() override
    {
        dropDevices();
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
        engine::AutoreleasePool::getInstance()->clear();
        partnertest::dropPartnerRecords();
        QuestRoomDevicesFixture::TearDown();
    }

    // The process is one player at a time: the avatar it sends as and its
    // partner state.
    static void as(std::uint32_t avatarId, std::uint32_t pair)
    {
        // The partner world's accounts: 1002 of avatar 2002 and so on.
        UserData::getInstance()->setOwnId(1000 + avatarId % 1000);
        UserData::getInstance()->setAvatarId(avatarId);
        UserPartner::Data data;
        data.partner_id = pair;
        UserPartner::getInstance()->setData(data);
    }

    // Another device of that player, on an empty screen of its own.
    support::ClientDirector& device(std::uint32_t avatarId, std::uint32_t pair)
    {
        return QuestRoomDevicesFixture::device([avatarId, pair] { as(avatarId, pair); }, [] { as(kRequestMember, kPair); });
    }

};

INSTANTIATE_TEST_SUITE_P(Entries, PartnerQuestRoomServerTest,
    ::testing::Values(PairRoom { "PartnerQuest", PartnerQuestScene::Kind::Partner, kPartnerQuest },
        PairRoom { "PartnerBattle", PartnerQuestScene::Kind::PartnerBattle, kPartnerBattleQuest }),
    [](const ::testing::TestParamInfo<PairRoom>& info) { return std::string(info.param.name); });

TEST_P(PartnerQuestRoomServerTest, OneMemberMakesTheRoomTheOtherJoinsItAndNoOneOutsideThePairFindsIt)
{
    const PairRoom& pairRoom = GetParam();
    const Define define = DefineUtil::getDefine();
    const std::uint8_t partnerKind = pairRoom.entry == PartnerQuestScene::Kind::Partner
        ? define.DEF_QUEST_KIND_PARTNER
        : define.DEF_QUEST_KIND_PARTNER_BATTLE;
    engine::Director* hostDirector = engine::Director::getInstance();
    hostDirector->pushScene(QuestMatchingMakeRoomScene::scene(partnerKind, pairRoom.quest, 0));
    ASSERT_TRUE(waitFor([&] { return waitingRoomOf(hostDirector) != nullptr; }));
    const engine::RefPtr<BattleRoom> made(waitingRoomOf(hostDirector));
    EXPECT_TRUE(made->getHostFlg());
    EXPECT_EQ(made->getHostId(), kRequestMember);
    EXPECT_EQ(made->getQuestId(), pairRoom.quest);

    // The partner, on his own device, joins from the partner quest entry.
    support::ClientDirector& partner = device(kInviteMember, kPair);
    partner.run([&] {
        PartnerQuestScene* quests = PartnerQuestScene::create(pairRoom.entry);
        ASSERT_TRUE(quests);
        engine::Director::getInstance()->getRunningScene()->addChild(quests);
        quests->callbackPartyEntry();
    });
    ASSERT_TRUE(waitFor([&] { return waitingRoomOf(partner.director()) != nullptr; }));
    const VariantMap searched = postedParams(QuestMatchingSearchRoom::kPath);
    EXPECT_EQ(ServerResponse::getString(searched, "search_id", ""), std::to_string(kPair));
    EXPECT_EQ(ServerResponse::getString(searched, "avatar_id", ""), std::to_string(kInviteMember));
    engine::RefPtr<BattleRoom> joined;
    partner.run([&] { joined = waitingRoomOf(partner.director()); });
    ASSERT_TRUE(joined);
    EXPECT_NE(joined.get(), made.get());
    EXPECT_EQ(joined->getRoomName(), made->getRoomName());
    EXPECT_EQ(joined->getHostId(), kRequestMember);
    EXPECT_FALSE(joined->getHostFlg());
    EXPECT_EQ(joined->getEntryNum(), 2);

    // A player outside the pair, searching by its id, is told there is no room.
    support::ClientDirector& outsider = device(kOutsider, 0);
    outsider.run([&] {
        engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneGroupJoin(partnerKind, kPair));
    });
    ASSERT_TRUE(waitFor([&] { return childOf<QuestMatchingErrorPopup>(outsider.director()->getRunningScene()); }));
    EXPECT_EQ(waitingRoomOf(outsider.director()), nullptr);
    EXPECT_EQ(ServerResponse::getString(postedParams(QuestMatchingSearchRoom::kPath, 1), "avatar_id", ""),
        std::to_string(kOutsider));

    // Neither device's screens reached the other's.
    EXPECT_EQ(waitingRoomOf(hostDirector), made.get());
    partner.run([&] { joined = nullptr; });
}

} // namespace
