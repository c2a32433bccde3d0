#include "guild/GuildStartup.h"

#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildInvitePopups.h"
#include "guild/screens/GuildQuestScene.h"
#include "guild/screens/GuildRequestSearchDetailScene.h"
#include "guild/screens/GuildScene.h"
#include "guild/screens/GuildTradeScene.h"
#include "room/screens/RoomMenuScenes.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/HeaderTitle.h"
#include "ui/SceneTable.h"

#include <cstdint>
#include <utility>

void GuildStartup::install()
{
    HeaderTitle::setCounterSource(HeaderTitle::Counter::GuildCoin,
        { [] { return HeaderTitle::shownCount(UserGuild::getInstance()->getData().now_gc); },
            HeaderTitle::following<UserGuild::Data>(
                UserGuild::kUpdateEvent, [](const UserGuild::Data& guild) { return HeaderTitle::shownCount(guild.now_gc); }) });
    HeaderTitle::setCounterSource(HeaderTitle::Counter::GuildUserPoint,
        { [] { return HeaderTitle::shownCount(UserGuildBattle::getInstance()->getData().total_gp); },
            HeaderTitle::following<UserGuildBattle::Data>(
                UserGuildBattle::kUpdateEvent, [](const UserGuildBattle::Data& battle) { return HeaderTitle::shownCount(battle.total_gp); }) });
    SceneTable::setBuilder(SceneTable::Screen::Guild, [] { return static_cast<engine::Scene*>(GuildScene::scene()); });
    SceneTable::setAhead(SceneTable::Screen::Guild, [] { GuildScene::loadImagesAhead(); });
    // A guild battle quest whose period ended returns to the battle's top.
    SceneTable::setBuilder(
        SceneTable::Screen::GuildBattle, [] { return static_cast<engine::Scene*>(GuildBattleScene::scene(false)); });
    // The letter stationery shops open the exchange's limited goods with a download.
    SceneTable::setBuilder(SceneTable::Screen::GuildTradeLimit, [] {
        return static_cast<engine::Scene*>(GuildTradeScene::scene(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT, true));
    });
    // A guild quest's waiting room refreshes the guild state first.
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Guild,
        [] { return static_cast<ConnectBase*>(GuildDownloadConnect::create()); });
    // A guild battle quest's waiting room also refreshes the battle's data.
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::GuildBattle,
        [] { return static_cast<ConnectBase*>(GuildBattleDownloadConnect::create()); });
    // A quest's end and the quest list's back come to the entry it started from.
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::GuildQuest, [](const QuestEntrySceneTable::Arguments&) {
        return static_cast<engine::Scene*>(GuildQuestScene::scene(GuildQuestScene::Kind::Guild));
    });
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::GuildBattleQuest, [](const QuestEntrySceneTable::Arguments&) {
        return static_cast<engine::Scene*>(GuildQuestScene::scene(GuildQuestScene::Kind::GuildBattle));
    });
    // A player in no guild who taps another's avatar sees that player's
    // guild; a guild's member asks whether to invite the player.
    RoomMenuScenes roomMenus = RoomMenuScenes::get();
    roomMenus.guildInviteCheck
        = &GuildInviteSearchListCheckRoom::scene;
    roomMenus.guildRequestDetail = &GuildRequestSearchDetailRoomScene::scene;
    RoomMenuScenes::install(std::move(roomMenus));
    GuildAnswerFields::install();
}
