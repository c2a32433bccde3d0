/*
 * Connects the partner feature to the tables and hooks that the rest of the program reads: header
 * counters, scene and quest entry builders, quest downloads, reward details, room menus and the
 * quest start. Almost everything handed over is a callback without captures that fetches its
 * singleton or define when it is called, so no screen is opened and no download is created during
 * installation. These hooks must therefore be in place before a shared screen asks for a partner
 * entry.
 */
#include "partner/PartnerStartup.h"

#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerBattleConnects.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/screens/PartnerBattleRewardScene.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerQuestScene.h"
#include "partner/screens/PartnerRequestPopups.h"
#include "partner/screens/PartnerRequestSearchScene.h"
#include "partner/screens/PartnerScene.h"
#include "partner/screens/PartnerScoutScene.h"
#include "partner/screens/PartnerUserStanceScene.h"
#include "partner/screens/PartnerTradeScene.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "room/screens/ChatFullScreenScene.h"
#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailLoadPart.h"
#include "reward/screens/RewardDetailPart.h"
#include "room/screens/RoomMenuScenes.h"

#include "data/Define.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <cstdint>
#include <utility>

void PartnerStartup::install()
{
    // Each counter gets two parts: a reader for the value at the moment and a follower that
    // converts the payload of the store's update event. Both go through shownCount, so the first
    // display and later updates are formatted alike; a change to one needs the same change in the
    // other.
    HeaderTitle::setCounterSource(HeaderTitle::Counter::PartnerCoin,
        { [] { return HeaderTitle::shownCount(UserPartner::getInstance()->getData().now_pc); },
            HeaderTitle::following<UserPartner::Data>(
                UserPartner::kUpdateEvent, [](const UserPartner::Data& pair) { return HeaderTitle::shownCount(pair.now_pc); }) });
    // The pair's PP lives in its store; each model read from it announces it.
    HeaderTitle::setCounterSource(HeaderTitle::Counter::PartnerUserPoint,
        { [] { return HeaderTitle::shownCount(PartnerBattleData::readTotalPp()); },
            HeaderTitle::following<std::uint32_t>(
                PartnerBattleData::kUpdateEvent, [](const std::uint32_t& pp) { return HeaderTitle::shownCount(pp); }) });

    SceneTable::setBuilder(SceneTable::Screen::Partner, [] { return static_cast<engine::Scene*>(PartnerScene::scene()); });
    SceneTable::setBuilder(
        SceneTable::Screen::PartnerSearch, [] { return static_cast<engine::Scene*>(PartnerRequestSearchScene::scene()); });
    SceneTable::setBuilder(
        SceneTable::Screen::PartnerStance, [] { return static_cast<engine::Scene*>(PartnerUserStanceScene::scene()); });
    // The partner box returns to the scout with a download, without the greeting.
    SceneTable::setBuilder(
        SceneTable::Screen::PartnerScout, [] { return static_cast<engine::Scene*>(PartnerScoutScene::scene(true, false)); });
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::PartnerQuest,
        [](const QuestEntrySceneTable::Arguments&) { return static_cast<engine::Scene*>(PartnerQuestScene::scene()); });
    // The table holds a creator, not a request, so the connect object comes into being only when a
    // download of this kind is wanted.
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::Partner,
        [] { return static_cast<ConnectBase*>(PartnerDownloadConnect::create()); });
    // A quest's period end comes back to the hub built from what is stored.
    SceneTable::setBuilder(
        SceneTable::Screen::PartnerBattle, [] { return static_cast<engine::Scene*>(PartnerBattleScene::scene(false)); });
    // Shares its scene class with the ordinary partner quest above; only the Kind argument sets
    // them apart, and leaving it out would open the default kind.
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::PartnerBattleQuest, [](const QuestEntrySceneTable::Arguments&) {
        return static_cast<engine::Scene*>(PartnerQuestScene::scene(PartnerQuestScene::Kind::PartnerBattle));
    });
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::PartnerBattle,
        [] { return static_cast<ConnectBase*>(PartnerBattleDownloadConnect::create()); });
    // The letter stationery shops open the exchange's limited goods with a download.
    SceneTable::setBuilder(SceneTable::Screen::PartnerTradeLimit, [] {
        // The define is read when the shop opens, not at installation, so the value in force at
        // that time is used.
        return static_cast<engine::Scene*>(PartnerTradeScene::scene(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT, true));
    });
    PartnerBattleRewardScene::setDetailOpener([](std::uint32_t position, const RewardModel& reward) -> engine::Scene* {
        ItemDetailPart* page = RewardDetailPart::create(position, reward);
        // A page that cannot be created gives a null scene, so the list view never receives a null
        // page.
        return page ? ItemDetailListView::scene(page, position, [] {}, false, true, 0) : nullptr;
    });
    // The home's long presses open the rooms' status and guardian screens,
    // read when they open, whichever feature installed them.
    PartnerEntryScene::setScreens({
        [](bool flag, bool statusMenuFlg) -> MyScene* {
            // An entry that nobody has installed yields null instead of a call through an empty
            // opener.
            const auto& status = RoomMenuScenes::get().myStatus;
            return status ? status(flag, statusMenuFlg) : nullptr;
        },
        [](std::uint32_t ownId, std::uint32_t avatarId, bool flag) -> MyScene* {
            const auto& status = RoomMenuScenes::get().otherStatus;
            return status ? status(ownId, avatarId, flag) : nullptr;
        },
        [](UserGuardian* guardian, bool own) -> MyScene* {
            // Needs both an installed opener and a guardian; with either missing the result is
            // null.
            const auto& detail = RoomMenuScenes::get().guardianDetail;
            return detail && guardian ? detail(guardian, own) : nullptr;
        },
    });
    // Copies the current set, changes one entry and installs the whole set again. Starting from an
    // empty RoomMenuScenes would wipe the openers other features have already put there, including
    // the status and guardian ones used above.
    RoomMenuScenes roomMenus = RoomMenuScenes::get();
    roomMenus.partnerRequest = &PartnerRequestSearchListRoomScene::scene;
    RoomMenuScenes::install(std::move(roomMenus));
    QuestStartingWaitScene::setPartnerSource([]() -> std::optional<std::pair<std::uint32_t, std::uint32_t>> {
        // Without a partner the quest start gets an empty optional, not a pair of zero ids, so "no
        // partner" cannot be mistaken for a user.
        if (!UserPartner::getInstance()->isEntryPartner())
            return std::nullopt;
        const BasePartnerMainData::PartnerUserData partner
            = PartnerMainData::getInstance()->getAvatarKindData(BasePartnerMainData::Partner);
        // The order is own id first, then avatar id. Both are 32-bit numbers, so swapping them
        // would still compile and would name the wrong user.
        return std::make_pair(partner.own_id, partner.avatar_id);
    });
    PartnerAnswerFields::install();
}
