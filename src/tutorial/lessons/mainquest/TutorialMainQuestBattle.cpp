/*
 * Prepares and runs the lesson's battle on top of the ordinary download and battle scenes. The
 * download steers the base's section machine past the sections that wait for others, swaps in its
 * own battle-data request and then fades to the battle with the same room and preload. In the
 * battle, a clear pushes the scene made by the installed result builder, while a game over or a
 * drop-out pushes a newly made room. Each of these two exits works once per battle scene.
 */
#include "tutorial/lessons/mainquest/TutorialMainQuestBattle.h"

#include "tutorial/TutorialController.h"
#include "tutorial/lessons/mainquest/TutorialQuestRoomScenes.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/flow/BattleChat.h"
#include "battle/flow/BattlePreload.h"
#include "battle/requests/BattleReadyDownload.h"
#include "battle/view/BattleObjectMenu.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "quest/data/QuestAvatarData.h"

#include "data/Define.h"
#include "data/DefineBattle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <iostream>
#include <string>
#include <utility>

namespace {

// Held as a function-local static, it exists from its first use, so it can be set before any
// battle is made. Until then it is an empty std::function, which callers have to test before
// calling.
TutorialMainQuestBattleScene::ResultBuilder& resultBuilder()
{
    static TutorialMainQuestBattleScene::ResultBuilder builder;
    return builder;
}

} // namespace

MyScene* TutorialMainQuestBattleDownloadScene::scene(BattleRoom* room, const Companions& companions)
{
    TutorialMainQuestBattleDownloadScene* layer = create(room, companions);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (!scene)
        return nullptr;
    scene->setKeyEnabled(false);
    scene->setName("TutorialMainQuestBattleDownloadScene");
    scene->addChild(layer);
    return scene;
}

TutorialMainQuestBattleDownloadScene* TutorialMainQuestBattleDownloadScene::create(
    BattleRoom* room, const Companions& companions)
{
    auto* layer = new TutorialMainQuestBattleDownloadScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson(room, companions));
}

TutorialMainQuestBattleDownloadScene::~TutorialMainQuestBattleDownloadScene() = default;

bool TutorialMainQuestBattleDownloadScene::initLesson(BattleRoom* room, const Companions& companions)
{
    // The base init comes first because the controller used below belongs to it. No third argument
    // is supplied beyond null.
    if (!BattleDownloadScene::init(room, companions, nullptr))
        return false;
    // Kept as a copy of its own, since the battle-data request in section 8 needs the companions
    // long after this call, and again on a retry.
    m_lessonCompanions = companions;
    // Nobody else is in the room: no progress goes out or comes in.
    getController()->setProgressRequestCallback([] {});
    getController()->setProgressCallback([](std::uint32_t, std::uint8_t) {});
    return true;
}

std::uint8_t TutorialMainQuestBattleDownloadScene::skippedTo(std::uint8_t section)
{
    // With the section numbers from the header, ending 5 leads to 8 and ending 9 leads to 11. The
    // waiting sections are listed too, so that leaving one of them would land in the same place.
    // 4, 8 and 11 return 0 and follow the base's order.
    switch (section) {
    case kJoin:
    case kEntrant:
        return kSetting;
    case kDefine:
    case kWaitEntrants:
    case kWaitHost:
        return kBattleData;
    case kResources:
    case kWaitLoaded:
        return kPreload;
    default:
        return 0;
    }
}

void TutorialMainQuestBattleDownloadScene::nextSection(bool retry)
{
    // A retry must not jump: the section that failed has to run again, so the table is consulted
    // only when moving forward.
    const std::uint8_t target = retry ? 0 : skippedTo(getSection());
    if (target != 0) {
        setSection(target);
        // Passing true makes the base run the section just set; with false it would step on from
        // the target and miss it.
        BattleDownloadScene::nextSection(true);
        return;
    }
    BattleDownloadScene::nextSection(retry);
}

void TutorialMainQuestBattleDownloadScene::runSection(std::uint8_t section)
{
    // Only the battle-data section is replaced; the others, such as resources and preload, run as
    // the base has them.
    if (section == kBattleData) {
        startTutorialBattleDownload();
        return;
    }
    BattleDownloadScene::runSection(section);
}

void TutorialMainQuestBattleDownloadScene::startTutorialBattleDownload()
{
    BattleRoom* room = getRoom();
    writeQuestData(room);
    post(kPath, makeHostParams(room, m_lessonCompanions));
}

void TutorialMainQuestBattleDownloadScene::onErrorBattleDownload(std::int16_t code)
{
    // The base's popup: its retry runs section 8 again.
    showErrorPopup(code, nullptr);
}

void TutorialMainQuestBattleDownloadScene::nextScene()
{
    // The lambda owns a reference to both objects, so they stay alive until the fade asks for the
    // battle scene, even if this layer has let go of them by then.
    const engine::RefPtr<BattleRoom> room(getRoom());
    const engine::RefPtr<BattlePreload> preload(getPreload());
    MyTransition::fadeReplace(
        [room, preload]() -> engine::Scene* { return TutorialMainQuestBattleScene::scene(room.get(), preload.get()); });
}

// There is one builder for all battles of the lesson; a later call replaces the earlier one.
void TutorialMainQuestBattleScene::setResultBuilder(ResultBuilder builder) { resultBuilder() = std::move(builder); }

MyScene* TutorialMainQuestBattleScene::scene(BattleRoom* room, BattlePreload* preload)
{
    TutorialMainQuestBattleScene* layer = create(room, preload);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    if (!scene)
        return nullptr;
    scene->setKeyEnabled(false);
    scene->enableTapAnim(false);
    scene->setName("TutorialMainQuestBattleScene");
    scene->addChild(layer);
    return scene;
}

TutorialMainQuestBattleScene* TutorialMainQuestBattleScene::create(BattleRoom* room, BattlePreload* preload)
{
    auto* layer = new TutorialMainQuestBattleScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson(room, preload));
}

TutorialMainQuestBattleScene::~TutorialMainQuestBattleScene() = default;

bool TutorialMainQuestBattleScene::initLesson(BattleRoom* room, BattlePreload* preload)
{
    // Chat and menu exist only after the base init, so they are turned off below it. Either may be
    // absent, or the menu of another type, and is then left alone.
    if (!BattleScene::init(false, room, preload, nullptr))
        return false;
    if (BattleChat* chat = getChat())
        chat->setDisable();
    if (auto* menu = dynamic_cast<BattleObjectMenu*>(getMenuView())) {
        menu->setVisible(false);
        // Hiding alone only affects drawing; the lock is set as well to keep the menu closed.
        menu->setLocked(true);
    }
    return true;
}

void TutorialMainQuestBattleScene::callbackTouchClearNext()
{
    if (m_resultPushed)
        return;
    // Set before the builder is tested, so repeated taps neither push a second result nor repeat
    // the log line.
    m_resultPushed = true;
    // Calling an empty std::function would throw, so this case is logged and ends here.
    if (!resultBuilder()) {
        std::cout << "[tutorial] main-quest battle: no result download installed" << std::endl;
        return;
    }
    // The result is pushed, not swapped in: this battle stays on the stack beneath it and is
    // handed over as the node the download is shown over.
    if (engine::Scene* result
        = resultBuilder()(this, getRoom()->getQuestKind(), getController()->getEvaluation()))
        engine::Director::getInstance()->pushScene(result);
}

void TutorialMainQuestBattleScene::callbackTouchGameOver() { retry("game over"); }

void TutorialMainQuestBattleScene::callbackTouchDropOut()
{
    // The battle remains on the scene stack under the new room, so its revive check is stopped
    // before leaving it.
    unschedule("revive_check");
    retry("dropped out");
}

void TutorialMainQuestBattleScene::retry(const char* why)
{
    // Game over and drop-out share this guard, so whichever comes first makes the only new room.
    if (m_retryPushed)
        return;
    m_retryPushed = true;
    TutorialController::log(std::string("main-quest battle: ") + why + ", the room is made again");
    // The battle constants are dropped before the new room is built; the next download passes
    // through its constants section (5) again.
    DefineBattleUtil::delInstance();
    const Define define = DefineUtil::getDefine();
    // The last two arguments are retry = true and skip = false, which waitingSectionType() turns
    // into kTypeRetry for the waiting scene.
    if (MyScene* room = TutorialQuestMatchingMakeRoomScene::scene(
            define.DEF_QUEST_KIND_MAIN, TutorialQuestMatchingMakeRoomScene::kBattleQuestId,
            define.DEF_QUEST_DIFFICULTY_NORMAL, true, false))
        engine::Director::getInstance()->pushScene(room);
}
