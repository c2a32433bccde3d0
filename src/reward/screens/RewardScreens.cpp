#include "reward/screens/RewardScreens.h"

#include "data/Define.h"
#include "reward/screens/MissionScene.h"
#include "reward/screens/PresentScene.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void RewardScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::PresentBox, []() -> engine::Scene* {
        return PresentScene::scene(
            PresentScene::ReturnLobby, DefineUtil::getDefine().DEF_PRESENT_KIND_PRESENT_BOX, 0, true);
    });
    SceneTable::setBuilder(SceneTable::Screen::Mission, []() -> engine::Scene* { return MissionScene::scene(); });
}
