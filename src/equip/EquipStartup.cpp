/*
 * Connects the equipment code to the registries and screens that use it, by installing its answer
 * fields and screens and handing over three local functions as hooks. Each hook looks up its data
 * when it is called, so it answers with the equipment of that moment and not of start-up.
 */
#include "equip/EquipStartup.h"

#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "data/Define.h"
#include "equip/data/EquipAnswerFields.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "equip/screens/EquipScreens.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "reward/screens/ItemDetailPart.h"

#include <cstdint>
#include <optional>

namespace {

// Returns the base page type, which gives the function the signature that setEquipmentPageMaker
// takes.
ItemDetailPart* equipmentPage(std::uint32_t detailId, UserEquipment* item)
{
    return EquipmentDetailPart::create(detailId, item);
}

std::optional<BattleResultIntimacyUpPopup::Item> intimacyItem(std::uint32_t uid)
{
    UserEquipmentManager* owned = UserEquipmentManager::createWithNowAvatar();
    UserEquipment* item = owned ? owned->getData(uid) : nullptr;
    // A missing manager, an unknown uid and a record with uid 0 all end as "no item".
    if (!item || item->getUId() == 0)
        return std::nullopt;
    return BattleResultIntimacyUpPopup::Item { item->getEquipmentName(), item->getImgId(), item->getEquipKind(),
        item->getAttrId(), item->getRareId(), item->getKind(), item->getLv(), item->getIntimacyLv() };
}

std::uint8_t mainWeaponSpecialty()
{
    const UserEquipment* weapon = UserEquipmentManager::getMainData(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
    return weapon ? weapon->getSpecialty() : 0;
}

} // namespace

void EquipStartup::install()
{
    EquipAnswerFields::install();
    EquipScreens::install();
    ItemDetailPart::setEquipmentPageMaker(&equipmentPage);
    BattleResultIntimacyUpPopup::setItemReader(&intimacyItem);
    QuestCpuSelectScene::setMainWeaponSpecialtySource(&mainWeaponSpecialty);
}
