#include "equip/screens/EquipScreens.h"

#include "equip/screens/EquipChangeScene.h"
#include "equip/screens/EquipSaveListScene.h"
#include "quest/screens/QuestStartingWaitScene.h"

#include "data/Define.h"

#include <utility>

void EquipScreens::install()
{
    EquipChangeScene::Openers openers;
    openers.saveList = [](bool withoutFooter) { return EquipSaveListScene::scene(withoutFooter); };
    EquipChangeScene::setOpeners(std::move(openers));
    QuestStartingWaitScene::setEquipChangeScene(
        [] { return EquipChangeScene::scene(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON, false, true); });
}
