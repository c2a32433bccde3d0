// The battle scene's staging handlers: combos and the energy ball, event
// points, enemy drops, all-target skill effects, guardian summons, the skill
// camera and the chat's stretch.

#include "battle/flow/BattleScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/view/BattleOBjectRaid.h"
#include "battle/view/BattleObjectWave.h"
#include "battle/view/BattleStagingCombo.h"
#include "battle/view/BattleStagingEffectAllSkill.h"
#include "battle/view/BattleStagingEnergyBall.h"
#include "battle/view/BattleStagingGetEventPoint.h"
#include "battle/view/BattleStagingGuardianSummon.h"

#include "core/ServerResponse.h"
#include "ui/ModalLayer.h"
#include "ui/MySceneManager.h"

#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <map>
#include <vector>

namespace ev = BattleEventName;
using Section = BattleController::Section;

namespace {

constexpr std::uint16_t kFilterEnemy = BattleRootEmitter::kFilterEnemy;
constexpr std::uint16_t kFilterAvatar = BattleRootEmitter::kFilterAvatar;
constexpr int kTagEventPoint = 101;
constexpr int kLineTagOffset = 10;
constexpr float kSummonAbove = 45;

// A key missing from the payload reads as 0, so the handlers below treat an absent field and a
// zero alike unless they check for the key themselves.
std::int32_t intOf(const VariantMap& payload, const char* key) { return ServerResponse::getIVal(payload, key, 0); }

// The origin has to be added because the visible area need not start at zero: origin (0, 40) and
// size 640 x 960 give (320, 520).
engine::Vec2 visibleCentre()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
}

// Pools are typed by the class they hold, so this template takes an object from the pool of T and
// returns it as the common base. It gives null when there is no pool for the kind.
template <typename T> BattleStagingEffectAllSkill* fetchAllSkill(ShareEffect kind)
{
    ObjectPool<T>* pool = BattleShare::getInstance()->getPool<T>(kind);
    return pool ? pool->getObject() : nullptr;
}

using AllSkillFetch = BattleStagingEffectAllSkill* (*)(ShareEffect);
// Ties a kind chosen at run time to the template instance for its pool. The key is also handed to
// the fetch as the pool's kind, so key and class in a row must belong together. A kind without a
// row plays no effect.
const std::map<ShareEffect, AllSkillFetch> kAllSkillFetches {
    { ShareEffect::AllSword, &fetchAllSkill<BattleStagingEffectAllSword> },
    { ShareEffect::AllSwordStrong, &fetchAllSkill<BattleStagingEffectAllSwordStrong> },
    { ShareEffect::AllSpear, &fetchAllSkill<BattleStagingEffectAllSpear> },
    { ShareEffect::AllSpearStrong, &fetchAllSkill<BattleStagingEffectAllSpearStrong> },
    { ShareEffect::AllAxe, &fetchAllSkill<BattleStagingEffectAllAxe> },
    { ShareEffect::AllAxeStrong, &fetchAllSkill<BattleStagingEffectAllAxeStrong> },
    { ShareEffect::AllBow, &fetchAllSkill<BattleStagingEffectAllBow> },
    { ShareEffect::AllBowStrong, &fetchAllSkill<BattleStagingEffectAllBowStrong> },
    { ShareEffect::AllGun, &fetchAllSkill<BattleStagingEffectAllGun> },
    { ShareEffect::AllGunStrong, &fetchAllSkill<BattleStagingEffectAllGunStrong> },
    { ShareEffect::AllThrow, &fetchAllSkill<BattleStagingEffectAllThrow> },
    { ShareEffect::AllThrowStrong, &fetchAllSkill<BattleStagingEffectAllThrowStrong> },
    { ShareEffect::AllCane, &fetchAllSkill<BattleStagingEffectAllCane> },
    { ShareEffect::AllCaneStrong, &fetchAllSkill<BattleStagingEffectAllCaneStrong> },
    { ShareEffect::AllMusical, &fetchAllSkill<BattleStagingEffectAllMusical> },
    { ShareEffect::AllMusicalStrong, &fetchAllSkill<BattleStagingEffectAllMusicalStrong> },
    { ShareEffect::AllMedicine, &fetchAllSkill<BattleStagingEffectAllMedicine> },
    { ShareEffect::AllMedicineStrong, &fetchAllSkill<BattleStagingEffectAllMedicineStrong> },
};

} // namespace

// The cast gives null when m_combo is empty or holds another kind of node, and the update is then
// dropped.
void BattleScene::callbackComboUpdate(MyEmitter*, const VariantMap& payload)
{
    if (auto* combo = dynamic_cast<BattleStagingCombo*>(m_combo.get()))
        combo->playStart(static_cast<std::uint16_t>(intOf(payload, "combo")));
}

// Ends the combo display, then lets an energy ball fly from it to the energy view. AvatarComboEnd
// is emitted from the callback given to the ball, not from here, so with a combo below 2, no ball
// or no own avatar the event is not emitted.
void BattleScene::callbackComoboEnd(MyEmitter*, const VariantMap& payload)
{
    if (auto* combo = dynamic_cast<BattleStagingCombo*>(m_combo.get()))
        combo->playEnd();
    const auto count = static_cast<std::uint8_t>(intOf(payload, "combo"));
    if (count < 2)
        return;
    ObjectPool<BattleStagingEnergyBall>* pool
        = BattleShare::getInstance()->getPool<BattleStagingEnergyBall>(ShareEffect::EnergyBall);
    BattleStagingEnergyBall* ball = pool ? pool->getObject() : nullptr;
    BattleAvatar* own = m_chara->getMyAvatar();
    if (ball == nullptr || own == nullptr)
        return;
    // A pooled ball can still hang from the parent of its last use, and a node can have only one
    // parent, so it is detached before addChild.
    ball->removeFromParent();
    ball->setPosition(m_combo ? m_combo->getPosition() : m_energyPoint);
    addChild(ball, 199);
    const std::uint32_t ownId = own->getAvatarId();
    // The callback holds only the count and the avatar's id, both by value, so it does not depend
    // on the scene or the avatar object still being there when the ball calls it.
    ball->playStart(m_energy ? m_energy->getPosition() : m_energyPoint, [count, ownId] {
        BattleRootEmitter::getInstance()->emitListener(
            ev::AvatarComboEnd, VariantMap { { "combo", static_cast<std::int32_t>(count) } }, kFilterAvatar, ownId);
    });
}

void BattleScene::callbackEventPoint(MyEmitter*, const VariantMap& payload)
{
    BattleStagingGetEventPoint* points = BattleStagingGetEventPoint::create();
    if (points == nullptr)
        return;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Vec2 wave = m_wave ? m_wave->getPosition() : engine::Vec2::ZERO;
    const float waveHeight = m_wave ? m_wave->getContentSize().height : 0;
    const float raidHeight = m_raid ? m_raid->getContentSize().height : 0;
    // Stacks the display below the wave and raid bars. With origin y 0, wave y 900, wave height
    // 60, raid height 40 and an own height of 20, y is 900 - 30 - 40 - 10 = 820. A missing bar
    // counts as height 0.
    points->setPosition(
        origin.x + wave.x, origin.y + wave.y - waveHeight / 2 - raidHeight - points->getContentSize().height / 2);
    // Negative points are raised to 0 before the cast; -1 would otherwise turn into 4294967295.
    points->start(static_cast<std::uint32_t>(std::max(intOf(payload, "point"), 0)));
    addChild(points, 200, kTagEventPoint);
}

// Turns an enemy's drop into a treasure. The work is split in two: the values are gathered now,
// and the closure `end` adds the treasure to the wave and emits SubjectDisappear once the showing
// is over.
void BattleScene::callbackEnemyDrop(MyEmitter*, const VariantMap& payload)
{
    const auto subjectId = static_cast<std::uint32_t>(intOf(payload, "subject_id"));
    BattleEnemyManager* enemies = m_chara->getEnemyManager();
    BattleEnemy* enemy = enemies ? enemies->getBattleEnemy(subjectId) : nullptr;
    // Rarity 0 stands both for no drop and for an enemy that was not found; either way no treasure
    // is added and no event is emitted here.
    const std::uint8_t rarity = enemy ? enemy->getDropRare() : 0;
    if (rarity == 0)
        return;
    auto* wave = dynamic_cast<BattleObjectWave*>(m_wave.get());
    // Read now and captured, so the treasure is counted by the wave's state at the drop even if
    // that state changes while the treasure is still moving.
    const bool rare = wave != nullptr && wave->getState() == BattleObjectWave::State::Rare;
    // The reference keeps the wave object alive until `end` has run, even if the scene lets go of
    // it in between.
    engine::RefPtr<BattleObjectWave> heldWave(wave);
    // The wave's end waits for this report, so it comes whether or not a
    // treasure is shown.
    auto end = [heldWave, rare, rarity, subjectId] {
        if (heldWave)
            rare ? heldWave->addTreasureRare() : heldWave->addTreasureNormal(rarity);
        BattleRootEmitter::getInstance()->emitListener(
            ev::SubjectDisappear, VariantMap { { "subject_id", std::to_string(subjectId) } }, kFilterEnemy, 0);
    };
    const ViewHooks& hooks = getViewHooks();
    // With the hook set, calling `end` becomes the hook's duty, and the return keeps the timer
    // below from running it a second time. Start and goal fall back to the screen centre when the
    // layer, the position hook or the wave is missing.
    if (hooks.playTreasure) {
        const engine::Vec2 from = m_charaLayer && hooks.enemyAnimPos ? hooks.enemyAnimPos(m_charaLayer.get(), subjectId)
                                                                     : visibleCentre();
        const engine::Vec2 to = wave ? wave->getAddPosToWorld() : visibleCentre();
        hooks.playTreasure(*this, rarity, rare, from, to, end);
        return;
    }
    // A delay of 0 runs `end` on a later scheduler update instead of inside this event's dispatch.
    // The subject id in the key, such as "treasure_7", gives each enemy its own timer when several
    // drop at once.
    scheduleOnce([end](float) { end(); }, 0, "treasure_" + std::to_string(subjectId));
}

void BattleScene::callbackSkillEffectAll(MyEmitter*, const VariantMap& payload)
{
    // A staging_lv of 2 or more passes true and so picks the other variant of the weapon's effect;
    // 0, 1 or a missing field passes false.
    const ShareEffect kind = getAllTargetShareEffect(
        static_cast<std::uint8_t>(intOf(payload, "weapon_kind")), intOf(payload, "staging_lv") >= 2);
    const auto fetch = kAllSkillFetches.find(kind);
    BattleStagingEffectAllSkill* effect = fetch != kAllSkillFetches.end() ? fetch->second(kind) : nullptr;
    if (effect == nullptr)
        return;
    // Effects are reused from the pool, so the old parent is removed and position, flip and
    // attribute are all set again before playStart; otherwise values from the last use could show.
    effect->removeFromParent();
    effect->setPosition(visibleCentre());
    effect->setFlipX(intOf(payload, "flip") > 0);
    addChild(effect, 21);
    effect->setAttr(static_cast<std::uint8_t>(intOf(payload, "attr_id")));
    effect->playStart(nullptr);
}

void BattleScene::callbackAvatarSummonEffectAll(MyEmitter*, const VariantMap& payload)
{
    BattleAvatar* avatar = m_chara->getCheckAliveAvatar(static_cast<std::uint32_t>(intOf(payload, "subject_id")));
    if (avatar == nullptr || !getViewHooks().playSummonEffectAll)
        return;
    // The point lies three quarters across the character area at half its height: an area from x 0
    // with width 640 gives 320 + 160 = 480.
    const engine::Vec2 at(m_charaArea.getMidX() + m_charaArea.size.width / 4, m_charaArea.getMidY());
    getViewHooks().playSummonEffectAll(*this, avatar, at);
}

// Readies up to two summoners on the line's summon view and starts its motion once for both. The
// checks run before anything is changed, so a call that is turned away leaves the view as it was.
void BattleScene::callbackAvatarSummonRun(MyEmitter*, const VariantMap& payload)
{
    const auto line = static_cast<std::uint8_t>(intOf(payload, "line"));
    std::vector<std::uint32_t> summoners;
    for (const char* key : { "summon_id_1", "summon_id_2" })
        if (payload.count(key) != 0)
            summoners.push_back(static_cast<std::uint32_t>(intOf(payload, key)));
    if (summoners.empty())
        return;
    const Section now = m_controller->getNowSection();
    // Passes during Battle and Summon, and also in any other section as long as Summon is the one
    // coming next.
    if (now != Section::Battle && now != Section::Summon && m_controller->getNextSection() != Section::Summon)
        return;
    const auto view = m_summonViews.find(line);
    if (view == m_summonViews.end() || view->second == nullptr)
        return;
    for (const std::uint32_t id : summoners)
        view->second->readySummon(id);
    // The ids are already readied by now; without a line object the view is neither moved nor
    // played.
    if (engine::Node* lineObject = getChildByTag(line + kLineTagOffset)) {
        view->second->setPositionY(lineObject->getPositionY() + kSummonAbove);
        view->second->playMotionSummon();
    }
}

// ---- The skill camera ----

void BattleScene::callbackAvatarSkillStart(MyEmitter*, const VariantMap& payload)
{
    // Other avatars' skills must not move this player's camera.
    if (!m_chara->isMyAvatar(static_cast<std::uint32_t>(intOf(payload, "subject_id"))))
        return;
    const ViewHooks& hooks = getViewHooks();
    // A null anim is allowed: startSkillCamera then holds the camera for a fixed time instead of
    // following.
    engine::Node* anim = m_charaLayer && hooks.myAvatarAnim ? hooks.myAvatarAnim(m_charaLayer.get()) : nullptr;
    startSkillCamera(anim);
}

// Takes the skill camera through one run: place it where the main camera is, switch to it, follow
// the animation, switch back. The switch comes before runAction because it puts the camera into
// the running scene, and actions advance only on a running node.
void BattleScene::startSkillCamera(engine::Node* anim)
{
    resetSkillCamera();
    switchSkillCamera();
    const ViewHooks& hooks = getViewHooks();
    engine::FiniteTimeAction* follow = anim && hooks.focusCamera ? hooks.focusCamera(anim) : nullptr;
    // The plain delay stands in for the follow so that the sequence still has a first step and the
    // switch back still comes.
    if (follow == nullptr)
        follow = engine::DelayTime::create(kSkillCameraTime);
    // A skill that starts during another's run must cancel the earlier sequence; its closing
    // switchMainCamera would otherwise cut the new run short.
    m_skillCamera->stopAllActions();
    m_skillCamera->runAction(engine::Sequence::create(follow, engine::CallFunc::create([this] { switchMainCamera(); })));
}

// Starting from the main camera's position avoids a jump from wherever the last run ended.
void BattleScene::resetSkillCamera()
{
    if (engine::Camera* main = engine::Camera::getDefaultCamera())
        m_skillCamera->setPosition3D(main->getPosition3D());
}

void BattleScene::switchSkillCamera()
{
    // The camera is added to the scene on the first switch and stays there; later runs find a
    // parent and skip this.
    if (m_skillCamera->getParent() == nullptr) {
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->addChild(m_skillCamera.get());
    }
    if (m_modal)
        m_modal->setVisible(true);
    // The mask decides which camera draws a node, and true carries it down to the children, so the
    // scene's whole tree changes over together.
    setCameraMask(static_cast<unsigned short>(engine::CameraFlag::User1), true);
    if (m_chat)
        m_chat->setFooterBtmEnabled(false);
}

// Undoes switchSkillCamera: mask and chat footer come back at once, the cover only under the
// conditions below.
void BattleScene::switchMainCamera()
{
    setCameraMask(static_cast<unsigned short>(engine::CameraFlag::Default), true);
    // The cover stays while the battle may not be commanded (the wave's end,
    // a fall or the end, which await a tap); only a camera run within the
    // battle lifts it.
    const Section now = m_controller->getNowSection();
    const bool inBattle = now == Section::Battle || now == Section::Summon || now == Section::SummonEnd;
    // A set m_touchNode keeps the cover up even within the battle sections.
    if (m_modal && inBattle && m_touchNode == nullptr)
        m_modal->setVisible(false);
    if (m_chat)
        m_chat->setFooterBtmEnabled(true);
}

// The distance is a change, not a height: it is added to the present positions, so a stretch of 30
// followed by -30 brings the help and energy views back to where they were.
void BattleScene::onMoveStretch(float distance)
{
    if (distance == 0)
        return;
    if (m_chat)
        m_chat->stretch(distance);
    for (engine::Node* view : { m_help.get(), m_energy.get() })
        if (view)
            view->setPositionY(view->getPositionY() + distance);
}
