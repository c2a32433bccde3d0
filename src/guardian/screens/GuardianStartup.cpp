/*
 * Registers the guardian screens with the parts of the program that open them, all from one call
 * at start-up. Apart from the answer fields, what it hands over are functions, so a screen is
 * built when something opens it and not during install.
 */
#include "guardian/screens/GuardianStartup.h"

#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "guardian/screens/GuardianEvolveScene.h"
#include "guardian/screens/GuardianFoodSceneEx.h"
#include "guardian/screens/GuardianSaleScene.h"
#include "guardian/screens/GuardianTopScene.h"
#include "guardian/screens/GuardianTreasureScene.h"
#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailMasterPages.h"
#include "room/screens/RoomMenuScenes.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <utility>

void GuardianStartup::install()
{
    GuardianAnswerFields::install();
    SceneTable::setBuilder(
        SceneTable::Screen::GuardianTop, [] { return static_cast<engine::Scene*>(GuardianTopScene::scene()); });
    SceneTable::setAhead(SceneTable::Screen::GuardianTop, &GuardianTopScene::loadImagesAhead);
    ItemDetailMasterPages::setGuardianPage(&BaseGuardianDetailPart::create);
    ItemDetailPart::setGuardianPageMaker(&UserGuardianDetailPart::create);
    // The player's own guardian with its main button and lock; another
    // player's guardian only to look at.
    RoomMenuScenes rooms = RoomMenuScenes::get();
    rooms.guardianDetail = [](UserGuardian* guardian, bool own) -> MyScene* {
        if (own)
            return UserGuardianDetailPart::scene(guardian);
        // A null guardian gives a null page and so a null scene. The uid in the next line is read
        // only when the page exists, which implies a guardian.
        UserGuardianDetailPart* page = guardian ? UserGuardianDetailPart::create(guardian->getUId(), guardian) : nullptr;
        return page ? ItemDetailListView::scene(page, guardian->getUId(), nullptr, true, true, 0) : nullptr;
    };
    // The set is read, changed in one entry and installed again as a whole, so the entries not
    // touched here keep their values.
    RoomMenuScenes::install(std::move(rooms));
    GuardianTopScene::setEvolveBuilder([] { return static_cast<engine::Scene*>(GuardianEvolveScene::scene()); });
    GuardianTopScene::setFoodBuilder([] { return static_cast<engine::Scene*>(GuardianFoodSceneEx::scene()); });
    GuardianTopScene::setSaleBuilder([] { return static_cast<engine::Scene*>(GuardianSaleScene::scene()); });
    GuardianTopScene::setTreasureBuilder([] { return static_cast<engine::Scene*>(GuardianTreasureScene::scene(true)); });
}
