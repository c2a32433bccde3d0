/*
 * Gives the stamp, item detail, battle result and CPU select screens their access to equipment
 * through callbacks. install() just registers them: the lookups and the building of pages happen
 * when a screen calls, so no equipment is read at install time.
 */
#include "startup/EquipmentSources.h"

#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "data/Define.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "equip/screens/EquipTopScene.h"
#include "outfit/screens/StampScreens.h"
#include "outfit/screens/StampTopScene.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "reward/screens/ItemDetailPart.h"
#include "ui/MyScene.h"

#include <cstdint>
#include <optional>

void EquipmentSources::install()
{
    StampScreens::install({ [] { return EquipTopScene::scene(false); } });
    ItemDetailPart::setEquipmentPageMaker([](std::uint32_t detailId, UserEquipment* item) -> ItemDetailPart* {
        return EquipmentDetailPart::create(detailId, item);
    });
    BattleResultIntimacyUpPopup::setItemReader(
        [](std::uint32_t uid) -> std::optional<BattleResultIntimacyUpPopup::Item> {
            UserEquipmentManager* owned = UserEquipmentManager::createWithNowAvatar();
            UserEquipment* item = owned ? owned->getData(uid) : nullptr;
            // A null manager, a null record and a record whose own uid is 0 give the same nullopt,
            // so the popup has one case to handle for no item.
            if (!item || item->getUId() == 0)
                return std::nullopt;
            return BattleResultIntimacyUpPopup::Item { item->getEquipmentName(), item->getImgId(),
                item->getEquipKind(), item->getAttrId(), item->getRareId(), item->getKind(), item->getLv(),
                item->getIntimacyLv() };
        });
    QuestCpuSelectScene::setMainWeaponSpecialtySource([]() -> std::uint8_t {
        const UserEquipment* weapon = UserEquipmentManager::getMainData(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
        // Without a main weapon the specialty is reported as 0.
        return weapon ? weapon->getSpecialty() : 0;
    });
}
