/*
 * Connects the equipment screens to one another and to the quest, reward and lobby side by handing
 * out callbacks that create them. The callbacks build a scene or request only when called, so
 * install() itself creates none. Screens with a SceneTable key are reached through the table; the
 * rest go through Openers structs filled here and moved into the class that uses them. The detail
 * page of an equipment item is handed over in two halves, one that prepares the request and one
 * that turns its answer into a page.
 */
#include "equip/screens/EquipScreens.h"

#include "equip/screens/EquipChangeScene.h"
#include "equip/screens/EquipSaveListScene.h"
#include "equip/screens/EquipListScene.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"
#include "equip/screens/EquipPowerupResult.h"
#include "equip/screens/EquipPowerupScene.h"
#include "equip/screens/EquipRepositoryEditTop.h"
#include "equip/screens/EquipRepositoryMoveListScene.h"
#include "equip/screens/EquipRepositoryTopScene.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipSaleScene.h"
#include "equip/screens/EquipTopScene.h"
#include "equip/screens/SortMenu.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "equip/requests/EquipBaseGetConnect.h"
#include "reward/screens/ItemDetailMasterPages.h"
#include "quest/screens/QuestStartingWaitScene.h"

#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "equip/data/EquipmentBase.h"

#include <utility>

void EquipScreens::install()
{
    EquipChangeScene::Openers openers;
    openers.saveList = [](bool withoutFooter) { return EquipSaveListScene::scene(withoutFooter); };
    openers.top = [] { return EquipTopScene::scene(false); };
    EquipChangeScene::setOpeners(std::move(openers));
    // The footer and the lobby open the hub walking in.
    SceneTable::setBuilder(SceneTable::Screen::EquipTop, [] { return EquipTopScene::scene(true); });
    SceneTable::setBuilder(SceneTable::Screen::EquipPowerup, [] { return EquipPowerupScene::scene(); });
    // The scene below and the values from before the power-up are passed through, and this
    // callback decides alone whether the result is pushed on top or the staging is replaced.
    EquipPowerupAnimPlayScene::setResultOpener([](engine::Node* below, const EquipPowerupBeforeBaseData& before) {
        // An answer that left no such item has no result to show: a new
        // screen rather than a staging that never ends.
        if (MyScene* result = EquipPowerupResult::scene(below, before))
            EquipScreenParts::push(result);
        else
            MyTransition::fadeReplace([] { return static_cast<engine::Scene*>(EquipPowerupScene::scene()); });
    });
    // The same hub without the walk: the guide stands at her resting place at once and shows her
    // balloon without the voice.
    SceneTable::setBuilder(SceneTable::Screen::EquipTopStanding, [] { return EquipTopScene::scene(false); });
    EquipTopScene::Openers hub;
    // The table is asked when the button is used, not now, so builders may be set before or after
    // this line.
    hub.powerup = [] { return SceneTable::create(SceneTable::Screen::EquipPowerup); };
    hub.repository = [] { return EquipRepositoryTopScene::scene(); };
    hub.list = [] { return EquipListScene::scene(); };
    hub.sale = [] { return EquipSaleScene::scene(false); };
    hub.stamp = [] { return SceneTable::create(SceneTable::Screen::EquipStampTop); };
    hub.foppery = [] { return SceneTable::create(SceneTable::Screen::EquipFoppery); };
    EquipTopScene::setOpeners(std::move(hub));
    EquipRepositoryEditTop::Openers lists;
    lists.deposit = [](std::uint8_t slot) { return EquipRepositoryDepositListScene::scene(slot); };
    lists.recieve = [](std::uint8_t slot) { return EquipRepositoryRecieveListScene::scene(slot); };
    EquipRepositoryEditTop::setOpeners(std::move(lists));
    EquipScreenParts::setSortMenuOpener(
        [](engine::Node* owner, std::uint8_t listKind, std::uint8_t* changed, std::int8_t fixedFilter) {
        return SortMenu::scene(owner, listKind, changed, fixedFilter, 0);
    });
    // Opens on the same weapon kind as the hub's change button; only the last argument differs,
    // true here and false there.
    QuestStartingWaitScene::setEquipChangeScene(
        [] { return EquipChangeScene::scene(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON, false, true); });
    // The first callback only creates the request and sets its id and level; it does not connect
    // it, so starting it is up to the receiver.
    ItemDetailMasterPages::setEquipment(
        [](std::uint32_t id, std::uint16_t level) -> ConnectBase* {
            EquipBaseGetConnect* fetch = EquipBaseGetConnect::create();
            if (fetch) {
                fetch->setPostEquipId(static_cast<std::int32_t>(id));
                fetch->setPostEquipLv(level);
            }
            return fetch;
        },
        [](std::uint32_t detailId, ConnectBase* finished) -> ItemDetailPart* {
            // The cast gives null for a request of another type as well as for none, and both end
            // as a null record below.
            auto* fetch = dynamic_cast<EquipBaseGetConnect*>(finished);
            EquipmentBase* record = fetch ? fetch->getRetEquipmentBase() : nullptr;
            // An answer without a record fills none: nothing to show.
            if (!record || record->getEquipId() == 0)
                return nullptr;
            // The page borrows the record; the finished request is kept by the loader.
            return BaseEquipmentDetailPart::create(detailId, record);
        });
}
