/*
 * Makes the owned-guardian list as a scene or a bare layer, naming it only once the base list's
 * init has succeeded, so a failed start yields no named screen.
 */
#include "guardian_battle/screens/GuardianBattleMainSelectScene.h"

#include "engine/RefPtr.h"

MyScene* GuardianBattleMainSelectScene::scene() { return wrap([] { return create(); }, kName); }

GuardianBattleMainSelectScene* GuardianBattleMainSelectScene::create()
{
    auto* layer = new GuardianBattleMainSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianBattleMainSelectScene::init()
{
    if (!GuardianListScene::init())
        return false;
    setName(kName);
    return true;
}
