#include "equip/screens/EquipScreens.h"

#include "equip/screens/EquipChangeScene.h"
#include "quest/screens/QuestStartingWaitScene.h"

#include "data/Define.h"

void EquipScreens::install()
{
    QuestStartingWaitScene::setEquipChangeScene(
        [] { return EquipChangeScene::scene(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON, false, true); });
}
