/*
 * Joins the battle's flow classes to its view classes through callbacks, so that the flow code can
 * work with plain engine nodes. The preload receives makers that build views, and the scene
 * receives hooks that cast a node back to its concrete view before using it. None of the lambdas
 * captures anything; each works only on its arguments and on global access points. The remaining
 * install calls let other battle pieces register themselves. All of this has to be in place before
 * a battle uses the makers or hooks.
 */
#include "battle/BattleWiring.h"

#include "battle/engine/BattleAnswerFields.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattleScene.h"
#include "battle/view/BattleCharacterLayer.h"
#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleObjectMenu.h"
#include "battle/view/BattleStagingDefence.h"
#include "battle/view/BattleStagingDirection.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "battle/view/BattleStagingTarget.h"
#include "battle/view/BattleStagingTimeAdd.h"
#include "battle/view/BattleStagingTreasure.h"
#include "battle/view/BattleSubjectAnim.h"
#include "battle/view/BattleSubjectLayer.h"
#include "battle/view/MyActionFocusCamera.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/UserGuardian.h"

#include "engine/Director.h"
#include "engine/actions/ActionInterval.h"

#include <cstdint>
#include <string>
#include <utility>

void BattleWiring::install()
{
    BattleAnswerFields::install();
    // The quest battle's guardian cut-in shows the guardian's own picture
    // once its sheet is downloaded; the record's image id names it, as it
    // names the guardian's other pictures.
    BattleStagingGuardianCutin::setCutinFrameSource([](const BattleGuardian* guardian) -> std::string {
        // Three cases give an empty name: no guardian, a guardian without a record, and a record
        // whose cut-in frame is not loaded.
        const UserGuardian* record = guardian ? guardian->getRecord() : nullptr;
        if (!record || !record->isLoadCutinSpriteFrame())
            return {};
        return record->getCutinFrameName();
    });
    BattleStagingDefence::install();
    // The battle's energy panel, command layer and direction, beside the
    // makers other features installed.
    BattlePreload::ViewMakers battleViews = BattlePreload::getViewMakers();
    // Needs the player's own avatar, reached through the battle characters. If either is absent
    // the maker returns null, and the panel's preload is skipped too.
    battleViews.energy = [](BattlePreload& preload) -> engine::Node* {
        BattleAvatar* own = preload.getBattleChara() ? preload.getBattleChara()->getMyAvatar() : nullptr;
        if (own == nullptr)
            return nullptr;
        BattleObjectEnergy::preload();
        return BattleObjectEnergy::create(own);
    };
    battleViews.command = [](BattlePreload& preload) -> engine::Node* {
        BattleAvatar* own = preload.getBattleChara() ? preload.getBattleChara()->getMyAvatar() : nullptr;
        // The layer is built for the visible size at the moment the preload asks for it, not at
        // install time.
        return own ? BattleCommandLayer::create(own, engine::Director::getInstance()->getVisibleSize()) : nullptr;
    };
    battleViews.direction = [](BattlePreload& preload) -> engine::Node* {
        return BattleStagingDirection::create(preload.getQuest(), preload.getBattleChara());
    };
    // Replaces the whole set, which is why it began as a copy of the current makers: a fresh set
    // would lose those installed elsewhere.
    BattlePreload::setViewMakers(std::move(battleViews));
    // Comes before the hooks are read below, so anything it puts among them is carried into the
    // copy and survives the final set.
    BattleScene::install();
    // What the battle scene asks of the direction, the command layer, the
    // energy panel, the menu and the skill camera.
    BattleScene::ViewHooks sceneViews = BattleScene::getViewHooks();
    // A node of another type, or null, is ignored. The scene and the area are handed over before
    // the avatars are placed, so placement can rely on both.
    sceneViews.placeCharaLayer = [](engine::Node* node, BattleScene& scene, const engine::Rect& area) {
        if (auto* field = dynamic_cast<BattleCharacterLayer*>(node)) {
            field->setMainLayer(&scene);
            field->setCharaAreaRect(area);
            field->placementAvatarLayer();
        }
    };
    sceneViews.placeEnemyLayer = [](engine::Node* node) {
        if (auto* field = dynamic_cast<BattleCharacterLayer*>(node))
            field->placementEnemyLayer();
    };
    sceneViews.updateCharaLayer = [](engine::Node* node, float dt, bool withBattle) {
        auto* field = dynamic_cast<BattleCharacterLayer*>(node);
        if (field == nullptr)
            return;
        // The battle step is optional and goes first; the usual update runs on every call. With
        // withBattle false only the usual part advances by dt.
        if (withBattle)
            field->updateBattle(dt);
        field->updateUsual(dt);
    };
    sceneViews.enemyAnimPos = [](engine::Node* node, std::uint32_t enemyId) {
        auto* field = dynamic_cast<BattleCharacterLayer*>(node);
        // A node that is not a character layer yields the zero vector, which a caller can't tell
        // from a real position at the origin.
        return field ? field->getEnemyAnimPos(enemyId) : engine::Vec2::ZERO;
    };
    sceneViews.myAvatarAnim = [](engine::Node* node) -> engine::Node* {
        auto* field = dynamic_cast<BattleCharacterLayer*>(node);
        // Each link may be missing: the cast, the own avatar's layer, then its animation. The
        // caller has to accept null.
        BattleSubjectLayer* own = field ? field->getMyAvatarLayer() : nullptr;
        return own ? own->getAnim() : nullptr;
    };
    sceneViews.playDirection = [](engine::Node* node, BattleScene::DirectionMotion motion, std::uint16_t wave) {
        auto* direction = dynamic_cast<BattleStagingDirection*>(node);
        if (direction == nullptr)
            return;
        // Only Wave uses the wave argument; the other motions ignore it.
        switch (motion) {
        case BattleScene::DirectionMotion::Start:
            direction->playMotionStart();
            break;
        case BattleScene::DirectionMotion::Wave:
            // Set before the motion starts, so that it plays with the new number: for wave 2,
            // setNowWave(2) comes first.
            direction->setNowWave(wave);
            direction->playMotionWave();
            break;
        case BattleScene::DirectionMotion::RareBoss:
            direction->playMotionRareBoss();
            break;
        case BattleScene::DirectionMotion::Boss:
            direction->playMotionBoss();
            break;
        case BattleScene::DirectionMotion::Clear:
            direction->playMotionClear();
            break;
        case BattleScene::DirectionMotion::GameOver:
            direction->playMotionGameOver();
            break;
        }
    };
    // One hook serves two kinds of view. The command layer is tried first, then the energy panel,
    // and any other node is left as it is.
    sceneViews.setTouchEnabled = [](engine::Node* view, bool enabled) {
        if (auto* command = dynamic_cast<BattleCommandLayer*>(view))
            command->setTouchEnabled(enabled);
        else if (auto* energy = dynamic_cast<BattleObjectEnergy*>(view))
            energy->setTouchEnabled(enabled);
    };
    sceneViews.playCloseGuide = [](engine::Node* view) {
        // Only the command layer has a guide to close here; the energy panel passes through
        // without effect.
        if (auto* command = dynamic_cast<BattleCommandLayer*>(view))
            command->playCloseGuide();
    };
    sceneViews.makeMenu = [](BattleRoom* room, std::uint8_t speedFlg) -> engine::Node* {
        return BattleObjectMenu::create(room, speedFlg);
    };
    sceneViews.refreshMenu = [](engine::Node* view) {
        if (auto* menu = dynamic_cast<BattleObjectMenu*>(view))
            menu->setVisible();
    };
    // Both report what the battle waits for even without their pool.
    sceneViews.playTreasure = &BattleStagingTreasure::playOn;
    sceneViews.playSummonEffectAll = &BattleStagingSummonEffectAll::playOn;
    sceneViews.focusCamera = [](engine::Node* anim) -> engine::FiniteTimeAction* {
        // The three steps run one after another on the same anim node: zoom in, focus, zoom out.
        // The action is only built here; running it is left to the caller.
        return engine::Sequence::create(MyActionFocusCameraZoomIn::create(0.15f, anim, 1.4f),
            MyActionFocusCamera::create(0.5f, anim), MyActionFocusCameraZoomOut::create(0.15f, anim));
    };
    // Takes effect as a whole, like the makers above: hooks not assigned here keep the values they
    // had when the copy was taken.
    BattleScene::setViewHooks(std::move(sceneViews));
    BattleResultDownloadScene::install();
    BattleStagingTarget::install();
    BattleStagingTimeAdd::install();
    BattleCharacterLayer::install();
}
