/*
 * Installs the outfit screens, the stamp screens and the answer fields in one call, handing the
 * stamp screens a function that builds the equipment hub.
 */
#include "outfit/OutfitStartup.h"

#include "equip/screens/EquipTopScene.h"
#include "outfit/data/OutfitAnswerFields.h"
#include "outfit/screens/OutfitScreens.h"
#include "outfit/screens/StampScreens.h"
#include "ui/MyScene.h"

namespace {

MyScene* standingEquipTop()
{
    return EquipTopScene::scene(false);
}

} // namespace

void OutfitStartup::install()
{
    OutfitScreens::install();
    StampScreens::install({ &standingEquipTop });
    OutfitAnswerFields::install();
}
