// The guild's quest rooms through the stand-in server, three devices each
// with its own director: a member of guild 71 makes a room of the guild's
// quests (and of its battle quests), the other member finds and joins it
// from the guild quest entry by the guild's id, with the guild download the
// waiting room needs, and a member of another guild who searches by that id
// finds nothing.

#include "guild/data/UserGuild.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/screens/GuildQuestScene.h"

#include "quest/QuestRoomDevices.h"
#include "quest/QuestWaitingRoomFigures.h"

#include "battle/engine/BattleRoom.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "quest/requests/QuestKindDownloadTable.h"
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
#include <vector>

namespace {

constexpr std::uint32_t kGuildId = 71;
constexpr std::uint32_t kOtherGuildId = 72;
constexpr std::uint32_t kMaker = 2102;
constexpr std::uint32_t kJoiner = 2101;
constexpr std::uint32_t kOutsider = 2201;

class GuildQuestRoomServerTest : public questtest::QuestRoomDevicesFixture {
protected:
    void SetUp() override
    {
        QuestRoomDevicesFixture::SetUp();
        questtest::giveWaitingRoomFigures(kMaker, "シダ");
        as(kMaker, kGuildId);
        // The waiting room of a guild quest refreshes the guild state first.
        QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Guild,
            [] { return static_cast<ConnectBase*>(GuildDownloadConnect::create()); });
    }
    void TearDown() override
    {
        dropDevices();
        QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Guild, nullptr);
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
        engine::AutoreleasePool::getInstance()->clear();
        UserGuild::delInstance();
        QuestRoomDevicesFixture::TearDown();
    }

    // The process is one player at a time: the avatar it sends as and its
    // guild state (the guild world's accounts: 1101 of avatar 2101 and so on).
    static void as(std::uint32_t avatarId, std::uint32_t guildId)
    {
        UserData::getInstance()->setOwnId(avatarId - 1000);
        UserData::getInstance()->setAvatarId(avatarId);
        UserGuild::Data data;
        data.guild_id = guildId;
        UserGuild::getInstance()->setData(data);
    }

    // Another device of that player, on an empty screen of its own.
    support::ClientDirector& device(std::uint32_t avatarId, std::uint32_t guildId)
    {
        return QuestRoomDevicesFixture::device([avatarId, guildId] { as(avatarId, guildId); }, [] { as(kMaker, kGuildId); });
    }

};

TEST_F(GuildQuestRoomServerTest, OneMemberMakesTheRoomTheOtherJoinsItFromTheEntryAndNoOtherGuildFindsIt)
{
    struct Case {
        GuildQuestScene::Kind kind;
        std::uint8_t questKind;
        std::uint32_t questId;
    };
    const Define define = DefineUtil::getDefine();
    const Case cases[] = {
        { GuildQuestScene::Kind::Guild, define.DEF_QUEST_KIND_GUILD, 201 },
        { GuildQuestScene::Kind::GuildBattle, define.DEF_QUEST_KIND_GUILD_BATTLE, 301 },
    };
    engine::Director* makerDirector = engine::Director::getInstance();
    std::size_t searches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.questKind));
        makerDirector->replaceRootScene(MyScene::create());
        step(2);
        makerDirector->pushScene(QuestMatchingMakeRoomScene::scene(c.questKind, c.questId, 0));
        ASSERT_TRUE(waitFor([&] { return waitingRoomOf(makerDirector) != nullptr; }));
        const engine::RefPtr<BattleRoom> made(waitingRoomOf(makerDirector));
        EXPECT_TRUE(made->getHostFlg());
        EXPECT_EQ(made->getHostId(), kMaker);
        EXPECT_EQ(made->getQuestId(), c.questId);

        // The other member, on his own device, joins from the entry.
        const std::size_t downloads = httpLog(GuildDownloadConnect::kPath).size();
        support::ClientDirector& member = device(kJoiner, kGuildId);
        member.run([&] {
            GuildQuestScene* quests = GuildQuestScene::create(c.kind);
            ASSERT_TRUE(quests);
            engine::Director::getInstance()->getRunningScene()->addChild(quests);
            quests->callbackPartyEntry();
        });
        ASSERT_TRUE(waitFor([&] { return waitingRoomOf(member.director()) != nullptr; }));
        const VariantMap searched = postedParams(QuestMatchingSearchRoom::kPath, searches++);
        EXPECT_EQ(ServerResponse::getString(searched, "search_id", ""), std::to_string(kGuildId));
        EXPECT_EQ(ServerResponse::getString(searched, "quest_kind", ""), std::to_string(c.questKind));
        EXPECT_EQ(ServerResponse::getString(searched, "avatar_id", ""), std::to_string(kJoiner));
        ASSERT_EQ(httpLog(GuildDownloadConnect::kPath).size(), downloads + 1) << "the guild state fetched for the room";
        EXPECT_EQ(ServerResponse::getString(postedParams(GuildDownloadConnect::kPath, downloads), "avatar_id", ""),
            std::to_string(kJoiner));
        engine::RefPtr<BattleRoom> joined;
        member.run([&] { joined = waitingRoomOf(member.director()); });
        ASSERT_TRUE(joined);
        EXPECT_NE(joined.get(), made.get());
        EXPECT_EQ(joined->getRoomName(), made->getRoomName());
        EXPECT_EQ(joined->getHostId(), kMaker);
        EXPECT_FALSE(joined->getHostFlg());
        EXPECT_EQ(joined->getEntryNum(), 2);

        // A member of another guild, searching by this guild's id, is told there is no room.
        support::ClientDirector& outsider = device(kOutsider, kOtherGuildId);
        outsider.run([&] {
            engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneGroupJoin(c.questKind, kGuildId));
        });
        ASSERT_TRUE(waitFor([&] { return childOf<QuestMatchingErrorPopup>(outsider.director()->getRunningScene()); }));
        EXPECT_EQ(waitingRoomOf(outsider.director()), nullptr);
        EXPECT_EQ(ServerResponse::getString(postedParams(QuestMatchingSearchRoom::kPath, searches++), "avatar_id", ""),
            std::to_string(kOutsider));

        // Neither device's screens reached the other's.
        EXPECT_EQ(waitingRoomOf(makerDirector), made.get());
        member.run([&] { joined = nullptr; });
        dropDevices();
    }
}

} // namespace
