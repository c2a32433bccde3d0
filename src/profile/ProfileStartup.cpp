#include "profile/ProfileStartup.h"

#include "avatar/AvatarThumTouch.h"
#include "equip/screens/EquipChangeScene.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "login/lobby/LobbyHooks.h"
#include "login/screens/SupportMenuAvatarChangePopup.h"
#include "profile/screens/EmphaisCheckPopup.h"
#include "profile/screens/MyStatusAvatarChangeUpdateScene.h"
#include "profile/screens/MyStatusIdCopyPopup.h"
#include "profile/screens/MyStatusScene.h"
#include "profile/screens/OtherStatusScene.h"
#include "profile/screens/StatusPointDispatchingPopup.h"
#include "profile/screens/StatusScreenSources.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "reward/screens/ItemDetailListView.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "room/screens/ChatLogCell.h"
#include "room/screens/RoomMenuScenes.h"

#include "equip/data/UserEquipment.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <cstdint>
#include <utility>

void ProfileStartup::install()
{
    // The support menu's avatar switch ends in the main avatar's change.
    SupportMenuAvatarChangeCheckPopup::setChangeOpener([](std::uint8_t slotId) {
        return static_cast<engine::Scene*>(MyStatusAvatarChangeUpdateScene::scene(slotId));
    });
    SceneTable::setBuilder(
        SceneTable::Screen::MyStatus, [] { return static_cast<engine::Scene*>(MyStatusScene::scene(true, true)); });
    // The player search's copy of the own id.
    SceneTable::setBuilder(
        SceneTable::Screen::MyStatusIdCopy, [] { return static_cast<engine::Scene*>(MyStatusIdCopyPopup::scene()); });
    RoomMenuScenes rooms = RoomMenuScenes::get();
    rooms.myStatus = &MyStatusScene::scene;
    rooms.otherStatus = [](std::uint32_t ownId, std::uint32_t avatarId, bool flag) {
        return OtherStatusScene::scene(ownId, avatarId, flag);
    };
    RoomMenuScenes::install(std::move(rooms));
    // The waiting room's departure keeps another player's status from
    // closing under its fade, and lets one already closing finish first.
    QuestStartingWaitScene::setStatusCloseLock([](engine::Node* child) {
        auto* status = dynamic_cast<OtherStatusScene*>(child);
        if (!status)
            return false;
        status->setIsCloseFuncDisable(true);
        return status->getIsRunningClose();
    });
    ChatLogCell::setStatusScenes([](std::uint32_t avatarId, bool own, bool statusMenuFlg) {
        return own ? MyStatusScene::scene(true, statusMenuFlg) : OtherStatusScene::scene(avatarId);
    });
    AvatarThumTouch::setStatusSceneBuilder([](std::uint32_t avatarId, bool own) -> engine::Scene* {
        return own ? MyStatusScene::scene(false, true) : OtherStatusScene::scene(avatarId);
    });

    // The guardian detail and the friend request popup are the rooms' own,
    // read when they open, whichever feature installed them.
    StatusScreenSources sources;
    sources.guardianDetail = [](UserGuardian* guardian, bool own) -> MyScene* {
        const auto& detail = RoomMenuScenes::get().guardianDetail;
        return detail && guardian ? detail(guardian, own) : nullptr;
    };
    sources.friendApply = [](std::uint8_t kind) -> MyScene* {
        const auto& apply = RoomMenuScenes::get().friendApply;
        return apply ? apply(kind) : nullptr;
    };
    // The current avatar's item may have its lock changed; another player's
    // is only looked at.
    sources.itemDetail = [](UserEquipment* item, bool own) -> MyScene* {
        EquipmentDetailPart* page = item ? EquipmentDetailPart::create(item->getUId(), item) : nullptr;
        return page ? ItemDetailListView::scene(page, item->getUId(), nullptr, !own, own, 0) : nullptr;
    };
    sources.itemDetails = [](const std::vector<std::pair<UserEquipment*, std::uint8_t>>& items, std::size_t start,
                              bool own) -> MyScene* {
        ItemDetailListView::Pages pages;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Numbered by position: one clothes item has a clothes and a shoes page.
            if (EquipmentDetailPart* page = EquipmentDetailPart::create(static_cast<std::uint32_t>(i), items[i].first)) {
                page->setPartsKind(items[i].second);
                pages.push_back(page);
            }
        }
        return pages.empty() ? nullptr
                             : ItemDetailListView::scene(pages, static_cast<std::uint32_t>(start), nullptr, false, own, 0);
    };
    sources.stoneShortage = [](std::uint32_t needPoint) { return PointBuyCheckPopup::scene(needPoint); };
    StatusScreenSources::install(std::move(sources));
    LobbyHooks lobby = LobbyHooks::get();
    lobby.openStatusPointPopup = [](engine::Node* owner, std::function<void()> closed) {
        StatusPointDispatchingPopup::addNowScene(owner, std::move(closed));
    };
    LobbyHooks::install(std::move(lobby));
    // The equipment change's status-point button and released-slot marks.
    EquipChangeScene::Openers equip = EquipChangeScene::getOpeners();
    equip.statusPoints = &StatusPointDispatchingPopup::scene;
    equip.emphaisNotice = &EmphaisCheckPopup::scene;
    EquipChangeScene::setOpeners(std::move(equip));
}
