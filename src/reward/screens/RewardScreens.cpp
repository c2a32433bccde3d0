/*
 * Registers callbacks that build this folder's screens on demand, so nothing is created at
 * start-up itself; the scene table and the thumbnails call them later.
 */
#include "reward/screens/RewardScreens.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "reward/screens/ItemDetailLoadScene.h"
#include "reward/screens/MissionScene.h"
#include "reward/screens/PresentScene.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

void RewardScreens::install()
{
    // The define is read inside the builder, so its value is taken when the box is opened, not at
    // install time.
    SceneTable::setBuilder(SceneTable::Screen::PresentBox, []() -> engine::Scene* {
        return PresentScene::scene(
            PresentScene::ReturnLobby, DefineUtil::getDefine().DEF_PRESENT_KIND_PRESENT_BOX, 0, true);
    });
    SceneTable::setBuilder(SceneTable::Screen::Mission, []() -> engine::Scene* { return MissionScene::scene(); });
    // A touchable equipment or guardian thumbnail opens the detail loader.
    RewardOperation::setDetailOpener([](std::uint8_t kind, std::uint32_t id, std::uint16_t level) {
        // Nothing is pushed when the loader scene could not be made, and the running screen stays.
        if (MyScene* scene = ItemDetailLoadScene::scene(kind, id, level))
            engine::Director::getInstance()->pushScene(scene);
    });
}
