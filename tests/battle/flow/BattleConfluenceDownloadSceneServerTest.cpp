// Joining a raid battle through the confluence download screen against the
// stand-in server: a challenge with no battle running hosts the room the
// server sends and ends in the normal battle scene; a rescuer joins the
// running battle as a guest (random boost 0, the raid's quest flag, the
// entered quest untouched) and ends in the joining form; a refused or
// roomless join, or a failed download, offers the retry of its section.

#include "battle/flow/BattleConfluenceDownloadScene.h"
#include "battle/flow/BattlePreload.h"

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleDownloadConnect.h"
#include "battle/requests/BattleUtil.h"

#include "quest/data/BaseQuestData.h"
#include "reward/data/UserItem.h"

#include "core/SoundManager.h"
#include "support/MainLoopPump.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include <string>

using namespace battle_requests_test;

namespace {

constexpr std::chrono::seconds kLoaded { 30 };
// The stand-in's raid flag (its general constants).
constexpr int kRaidFlg = 2;

struct Handed {
    bool built { false };
    bool confluence { false };
    std::uint32_t hostId { 0 };
    bool hostFlg { false };
    std::string roomName;
    bool withPreload { false };
    bool withManager { false };
};

class BattleConfluenceDownloadSceneServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        useRealtimeHost();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_FLG_RAID", kRaidFlg } });
        BattleConfluenceDownloadScene::setBattleSceneBuilder(
            [this](BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager, bool confluence) {
                handed = { true, confluence, room->getHostId(), room->getHostFlg(), room->getRoomName(),
                    preload && preload->getBattleChara(), manager != nullptr };
                return engine::Scene::create();
            });
    }
    void TearDown() override
    {
        releaseRealtimeHost();
        BattleConfluenceDownloadScene::setBattleSceneBuilder(nullptr);
        dropBattleState();
        DefineUtil::delInstance();
        BattleRequestsServerEnv::TearDown();
    }

    BattleConfluenceDownloadScene* open(std::uint32_t organizer)
    {
        BattleConfluenceDownloadScene* download = BattleConfluenceDownloadScene::create(organizer);
        EXPECT_NE(download, nullptr);
        // On the running scene: an earlier battle's hand-off may have replaced the first.
        if (download)
            engine::Director::getInstance()->getRunningScene()->addChild(download);
        return download;
    }

    // Once the last section is done every answer is in, and only the
    // screen's own gauge fill, hold and fade stand before the battle: game
    // time, stepped at once rather than at the wall clock's pace.
    bool reachesTheBattle(BattleConfluenceDownloadScene* download)
    {
        if (!waitFor([&] { return handed.built || download->getSection() == BattleConfluenceDownloadScene::kDone; },
                kLoaded))
            return false;
        for (int frame = 0; frame < kEndFrames && !handed.built; ++frame)
            support::stepFrame(1.0f / 60);
        return handed.built;
    }
    // The fill, the hold and the fade's first half take about two seconds.
    static constexpr int kEndFrames = 10 * 60;

    static PopupError* errorPopup()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* popup = dynamic_cast<PopupError*>(child))
                return popup;
        return nullptr;
    }

    Handed handed;
};

TEST_F(BattleConfluenceDownloadSceneServerTest, AChallengeWithoutARunningBattleHostsTheReceivedRoom)
{
    BattleConfluenceDownloadScene* download = open(kHostAvatar);
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(reachesTheBattle(download)) << "stopped in section " << int(download->getEffectiveSection());
    EXPECT_FALSE(handed.confluence) << "the normal form of the battle scene";
    EXPECT_EQ(handed.hostId, kHostAvatar);
    EXPECT_TRUE(handed.hostFlg);
    EXPECT_TRUE(handed.withPreload);
    EXPECT_TRUE(handed.withManager);
    EXPECT_EQ(download->getSection(), BattleConfluenceDownloadScene::kDone);

    EXPECT_EQ(ServerResponse::getString(sent(BattleDownloadConfluence::kPath).at(0), "organizer_avatar_id", ""),
        std::to_string(kHostAvatar));
    const auto host = sent(BattleDownloadConnect::kHostPath);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(host[0], "room_name", ""), handed.roomName);
    EXPECT_EQ(ServerResponse::getString(host[0], "quest_id", ""), "901");
    EXPECT_TRUE(ServerResponse::getMap(host[0], "select_npc").empty()) << "no companions";
    EXPECT_TRUE(sent(BattleDownloadConnect::kGuestPath).empty());
    // It waits for nobody: no entrants, no settings.
    EXPECT_TRUE(sent("battle/get_entrant.php").empty());
    EXPECT_TRUE(sent("battle/get_setting.php").empty());
    EXPECT_EQ(sent("define/download.php").size(), 1u);
}

TEST_F(BattleConfluenceDownloadSceneServerTest, ARescuerJoinsTheRunningBattleAsAGuest)
{
    // The organizer's own raid battle is running (an organizer of its own:
    // the server's rooms outlive each test).
    constexpr std::uint32_t kOrganizer = 2008;
    as(1008, kOrganizer);
    const VariantMap own = post(BattleDownloadConfluence::kPath, VariantMap { { "organizer_avatar_id", "2008" } });
    const VariantMap room = ServerResponse::getMap(own, "room_data");
    ASSERT_EQ(ServerResponse::getIVal(post(BattleDownloadConnect::kHostPath,
                  VariantMap { { "room_name", ServerResponse::getString(room, "room_name", "") },
                      { "quest_id", "901" }, { "quest_kind", "9" }, { "random_boost", "3" }, { "quest_rule", "0" },
                      { "difficulty", "0" }, { "select_npc", VariantMap {} } }),
                  "code", 0),
        1);
    ASSERT_TRUE(control("POST", "reset").count("ok"));

    as(kGuestOwn, kGuestAvatar);
    BattleDownloadConnect::writeQuestData(false, 1, 909);
    BattleConfluenceDownloadScene* download = open(kOrganizer);
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(reachesTheBattle(download)) << "stopped in section " << int(download->getEffectiveSection());
    EXPECT_TRUE(handed.confluence) << "the joining form of the battle scene";
    EXPECT_EQ(handed.hostId, kOrganizer);
    EXPECT_FALSE(handed.hostFlg);
    EXPECT_EQ(handed.roomName, ServerResponse::getString(room, "room_name", "?"));
    EXPECT_TRUE(handed.withManager);

    const auto guest = sent(BattleDownloadConnect::kGuestPath);
    ASSERT_EQ(guest.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(guest[0], "organizer_avatar_id", ""), std::to_string(kOrganizer));
    EXPECT_EQ(ServerResponse::getString(guest[0], "random_boost", ""), "0");
    EXPECT_EQ(ServerResponse::getString(guest[0], "quest_flg", ""), std::to_string(kRaidFlg));
    EXPECT_TRUE(sent(BattleDownloadConnect::kHostPath).empty());
    EXPECT_EQ(ServerResponse::getString(BaseQuestData::readEntryQuestData(), "quest_id", ""), "909")
        << "the entered quest stays";
}

TEST_F(BattleConfluenceDownloadSceneServerTest, ARefusedOrRoomlessJoinOrAFailedDownloadOffersTheRetryOfItsSection)
{
    struct Case {
        const char* path;
        const char* answer;
        BattleConfluenceDownloadScene::Section section;
    };
    const char* join = BattleDownloadConfluence::kPath;
    // The first case hosts the raid room; from then on its battle runs and the joins are a member's.
    const Case cases[] {
        { BattleDownloadConnect::kHostPath, R"({"code": 4321})", BattleConfluenceDownloadScene::kBattleData },
        { "define/download.php", R"({"code": 4321})", BattleConfluenceDownloadScene::kDefine },
        { join, R"({"code": 1, "confluence": 1})", BattleConfluenceDownloadScene::kConfluence },
        { join, R"({"code": 1, "confluence": 1, "room_data": "room1"})", BattleConfluenceDownloadScene::kConfluence },
        { join, R"({"code": 1, "confluence": 0, "room_data": {}})", BattleConfluenceDownloadScene::kConfluence },
        { join, R"({"code": 1, "confluence": 1, "room_data": {"room_name": "", "host_id": "2001"}})",
            BattleConfluenceDownloadScene::kConfluence },
        { join, R"({"code": 4321})", BattleConfluenceDownloadScene::kConfluence },
        { join, R"({"code": "one", "confluence": 1})", BattleConfluenceDownloadScene::kConfluence },
        { BattleDownloadConnect::kGuestPath, R"({"code": 1, "quest_data": {}})", BattleConfluenceDownloadScene::kBattleData },
    };
    // A challenger of its own: the server's rooms outlive each test.
    constexpr std::uint32_t kChallenger = 2009;
    as(1009, kChallenger);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        ASSERT_TRUE(control("POST", "reset").count("ok"));
        handed = {};
        addFault(std::string(R"({"path":")") + c.path + R"(","fault":"answer","answer":)" + c.answer + "}");
        BattleConfluenceDownloadScene* download = open(kChallenger);
        ASSERT_NE(download, nullptr);
        ASSERT_TRUE(waitFor([] { return errorPopup() != nullptr; }, kLoaded));
        EXPECT_EQ(download->getEffectiveSection(), c.section);
        const std::size_t downloads
            = sent(BattleDownloadConnect::kHostPath).size() + sent(BattleDownloadConnect::kGuestPath).size();
        EXPECT_EQ(downloads, c.section == BattleConfluenceDownloadScene::kBattleData ? 1u : 0u);

        // The retry repeats the section; the stand-in's own answer then
        // leads on to the battle (hosting at first, then joining it).
        errorPopup()->callbackYes(nullptr);
        ASSERT_TRUE(reachesTheBattle(download));
        EXPECT_EQ(sent(c.path).size(), 2u);
        ASSERT_TRUE(waitFor([] {
            return engine::Director::getInstance()->getSceneStackDepth() == 1 && errorPopup() == nullptr
                && !dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        }, kLoaded)) << "the battle's scene replaced the screens";
    }
}

} // namespace
