/*
 * Plays a battle avatar's motions and turns their section callbacks into battle events. create
 * picks the leaf class for the main weapon, and init adds the skill motions, the voice and the
 * sounds. To play a motion, the flag and the visible rig are set first; playMotion then checks
 * that flag and may refuse the motion for a downed or held avatar. Section callbacks send the
 * effect and damage events, and the end callbacks go back to the wait motion before reporting the
 * end. A refused usual action or skill still reports its end while the avatar is in that state.
 */
#include "battle/view/BattleAvatarAnim.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleSkill.h"

#include "ui/TouchNode.h"

#include "core/SoundManager.h"
#include "data/Define.h"

#include "anim/AnimNode.h"

#include <utility>

namespace {

constexpr const char* kClothesSkillSe = "Se/Avatar/Battle/ClothesSkill.ogg";

BattleEquipment* mainWeapon(BattleAvatar* avatar)
{
    BattleEquipmentManager* equipment = avatar ? avatar->getEquipment() : nullptr;
    return equipment ? equipment->getMainWeapon() : nullptr;
}

BattleEquipment* mainClothes(BattleAvatar* avatar)
{
    BattleEquipmentManager* equipment = avatar ? avatar->getEquipment() : nullptr;
    return equipment ? equipment->getMainClothes() : nullptr;
}

} // namespace

// The anim kind, not the weapon kind itself, picks the class. nullptr comes back without a main
// weapon or for an anim kind outside 1 to 9, so the caller has to check it.
BattleAvatarAnim* BattleAvatarAnim::create(float scale, BattleAvatar* avatar, BattleAvatarManager* manager)
{
    BattleEquipment* weapon = mainWeapon(avatar);
    if (!weapon)
        return nullptr;
    switch (AvatarAnim::getAnimKindWithWeaponKind(weapon->getKind())) {
    case 1:
        return BattleAvatarAnimSword::create(scale, avatar, manager);
    case 2:
        return BattleAvatarAnimSpear::create(scale, avatar, manager);
    case 3:
        return BattleAvatarAnimAxe::create(scale, avatar, manager);
    case 4:
        return BattleAvatarAnimBow::create(scale, avatar, manager);
    case 5:
        return BattleAvatarAnimGun::create(scale, avatar, manager);
    case 6:
        return BattleAvatarAnimThrow::create(scale, avatar, manager);
    case 7:
        return BattleAvatarAnimCane::create(scale, avatar, manager);
    case 8:
        return BattleAvatarAnimMusical::create(scale, avatar, manager);
    case 9:
        return BattleAvatarAnimMedicine::create(scale, avatar, manager);
    default:
        // No weapon rig knows the kind: there is no file to draw it with.
        return nullptr;
    }
}

// The weapon rig is initialised first; if it fails, the && skips the battle part. Touch is set up
// only on a rig where both succeeded.
template <AvatarAnim::AnimKind Kind>
BattleAvatarAnimLeaf<Kind>* BattleAvatarAnimLeaf<Kind>::create(
    float scale, BattleAvatar* avatar, BattleAvatarManager* manager)
{
    auto* rig = new BattleAvatarAnimLeaf<Kind>();
    const bool built
        = rig->BattleAvatarAnimBaseLeaf<Kind>::init(Kind, scale) && rig->BattleAvatarAnim::init(scale, avatar, manager);
    if (built)
        rig->setTouch();
    return engine::autoreleaseIfInitialised(rig, built);
}

BattleAvatarAnim::~BattleAvatarAnim() = default;

// Lists the images of the usual motion plus the skill motions of the main weapon and main clothes.
// With a weapon skill of motion kind 2 and clothes without a skill, the usual motion and 2 are
// listed. No main weapon, or anim kind 0, gives an empty list.
std::vector<std::string> BattleAvatarAnim::getImageFiles(BattleAvatar* avatar)
{
    std::vector<std::string> files;
    BattleEquipment* weapon = avatar ? mainWeapon(avatar) : nullptr;
    if (!weapon)
        return files;
    const AnimKind kind = AvatarAnim::getAnimKindWithWeaponKind(weapon->getKind());
    if (kind == 0)
        return files;
    const Define define = DefineUtil::getDefine();
    std::vector<std::uint8_t> motions { define.DEF_WEAPON_MOTION_USUAL };
    for (BattleEquipment* item : { weapon, mainClothes(avatar) }) {
        if (item && item->getSkill())
            motions.push_back(item->getSkill()->getSkillMotionKind());
    }
    return getMotionImageFiles(kind, motions);
}

std::vector<std::string> BattleAvatarAnim::getMotionImageFiles(AnimKind kind, const std::vector<std::uint8_t>& motions)
{
    std::vector<std::string> files;
    for (const std::uint8_t motion : motions) {
        if (motion == 0)
            continue;
        const std::vector<std::string> images = anim::AnimNode::getImageFiles(makeAnimFilePath(kind, motion));
        files.insert(files.end(), images.begin(), images.end());
    }
    return files;
}

bool BattleAvatarAnim::init(float scale, BattleAvatar* avatar, BattleAvatarManager* manager)
{
    (void)scale; // the weapon rig took it
    if (!avatar || !BattleSubjectAnim::init(avatar))
        return false;
    prevMotionFlg = motionFlg;
    motionFlg = None;
    m_avatar = avatar;
    const std::uint8_t element = avatar->getAttackAttr();
    changeEffect(element);
    // A voice from an earlier init is kept. The kind stays 3 for an avatar that is neither the
    // player's own nor the pair's, and when no manager was passed.
    if (!m_voiceManager) {
        std::uint8_t kind = 3;
        if (manager && avatar == manager->getMyAvatar())
            kind = BattleAvatarVoice::My;
        else if (manager && avatar == manager->getPairAvatar())
            kind = BattleAvatarVoice::Pair;
        m_voiceManager = BattleAvatarVoice::create(kind, avatar->getVoiceId());
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // Done before the loop below, so that rigs added here also get the element's effect.
    for (BattleEquipment* item : { mainWeapon(avatar), mainClothes(avatar) }) {
        if (item && item->getSkill())
            addVisibleMotion(item->getSkill()->getSkillMotionKind());
    }
    for (const auto& [kind, rig] : getMotionRigs())
        rig->changeEffect(element);
    SoundManager* sound = SoundManager::getInstance();
    for (const std::string& path :
        { getSwingSe(), getUsualAtkSe(), getSkillAtkSe(), getUsualGuardSe(), std::string(kClothesSkillSe) }) {
        if (!path.empty())
            sound->loadSe(path);
    }
    return true;
}

BattleAvatarAnim::AnimCallback BattleAvatarAnim::bind(
    void (BattleAvatarAnim::*callback)(engine::Node*, const std::string&))
{
    return [this, callback](engine::Node* node, std::string label) { (this->*callback)(node, label); };
}

// Only one earlier flag is remembered. Call this once per motion and before the motion starts:
// playMotion judges the flag and, on a refusal, swaps the two back.
void BattleAvatarAnim::setMotionFlg(std::uint8_t flag)
{
    prevMotionFlg = motionFlg;
    motionFlg = flag;
}

void BattleAvatarAnim::showUsual() { setVisibleMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL); }

void BattleAvatarAnim::playSe(const std::string& path) const
{
    if (!path.empty())
        SoundManager::getInstance()->playSe(path);
}

void BattleAvatarAnim::emitAllAlly(const std::string& name, VariantMap payload)
{
    if (m_avatar)
        m_avatar->emitListenerAllAlly(name, std::move(payload));
}

void BattleAvatarAnim::emitMyself(const std::string& name)
{
    if (m_avatar)
        m_avatar->emitListenerMyself(name);
}

void BattleAvatarAnim::playMotion(
    const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    // The rig's own animation keeps its section while a sub-rig is shown.
    const anim::AnimNode* own = getAnimNode();
    // A section that is already current is not restarted, and the callbacks passed with this call
    // are not used.
    if (own && name == own->getCurrentSection())
        return;
    // Zero health is tested first and lets through Down and DownMove only; a held avatar may show
    // Run or BurstGuard only. The flag decides, not the section name, so it must be set before
    // this call.
    bool refused = false;
    if (m_avatar && m_avatar->getNowHp() == 0)
        refused = motionFlg != Down && motionFlg != DownMove;
    else if (m_avatar && m_avatar->isOverlapState(SubjectOverlapState::HeldStill))
        refused = motionFlg != Run && motionFlg != BurstGuard;
    if (refused) {
        // With WeaponWait current and Damage asked, the flags are now Damage and, as the previous
        // one, WeaponWait; the swap makes WeaponWait current again. The asked flag is saved first
        // because endUnplayed needs it.
        const std::uint8_t asked = motionFlg;
        std::swap(motionFlg, prevMotionFlg);
        endUnplayed(asked);
        return;
    }
    AvatarAnim* rig = getVisibleRig();
    if (!rig)
        return;
    // Copies: a callback of this play may start the next one.
    const CallbackMap starts = startCallbacks;
    const CallbackMap ends = endCallbacks;
    rig->AnimBase::playMotion(name, repeat, starts, ends);
}

// The avatar's state has to agree with the flag, so an end is reported just when the battle is in
// that action. A refused Damage or Run reports nothing. The callbacks ignore their node and label,
// hence nullptr and an empty label.
void BattleAvatarAnim::endUnplayed(std::uint8_t flag)
{
    if (!m_avatar)
        return;
    // Sent the way a played motion sends it, home first and on the next
    // frame at the earliest, so the engine hears it after it started.
    if (flag == UsualAction && m_avatar->getNowState() == SubjectState::UsualAction)
        callbackActionEnd(nullptr, {});
    else if (flag == Skill && m_avatar->getNowState() == SubjectState::Skill)
        callbackSkillEnd(nullptr, {});
}

// The order of the tests is the priority: zero health, paralysis, held still, guarding, then the
// weapon wait. A paralysed avatar with no health left therefore gets the down motion. The flag is
// set just before the motion because playMotion reads it.
void BattleAvatarAnim::playBattleMotionWait()
{
    showUsual();
    const CallbackMap none;
    if (m_avatar && m_avatar->getNowHp() == 0) {
        setMotionFlg(Down);
        playMotionDownRepeat(true, none, none);
    } else if (m_avatar && m_avatar->getNowAilment() == OccEffectKind::Paralysis) {
        setMotionFlg(AbnormalState);
        playMotionAbnormalState(true, none, none);
    } else if (m_avatar && m_avatar->isOverlapState(SubjectOverlapState::HeldStill)) {
        setMotionFlg(BurstGuard);
        playMotionDefence(true, none, none);
    } else if (m_avatar
        && (m_avatar->getUsualAction() == SubjectAction::GuardOnly
            || m_avatar->getUsualAction() == SubjectAction::UsualAttackSecond)) {
        setMotionFlg(GuardWait);
        playMotionDefence(true, none, none);
    } else {
        setMotionFlg(WeaponWait);
        playMotionWaitWeapon(true, none, none);
    }
}

void BattleAvatarAnim::playBattleMotionRun()
{
    showUsual();
    if (m_avatar && m_avatar->getNowHp() == 0) {
        setMotionFlg(DownMove);
        playMotionDownMove(true, {}, {});
        return;
    }
    setMotionFlg(Run);
    playMotionRun(true, nullptr);
}

void BattleAvatarAnim::playBattleMotionDamage()
{
    if (!m_avatar)
        return;
    // The guard staging comes before the state test, so a guarded hit shows it even while the
    // avatar is acting. The damage motion is left out then, since it would replace the attack or
    // skill whose end callback has to report the end.
    if (m_avatar->getUsualAction() == SubjectAction::UsualAttackSecond) {
        playStagingDefense();
        playSe(getUsualGuardSe());
    }
    const SubjectState state = m_avatar->getNowState();
    if (state != SubjectState::None && state != SubjectState::Busy)
        return;
    setMotionFlg(Damage);
    showUsual();
    playMotionDamage(false, {}, { { "damage", bind(&BattleAvatarAnim::callbackDamageEnd) } });
    speak(&BattleAvatarVoice::playDamage);
}

void BattleAvatarAnim::callbackDamageEnd(engine::Node*, const std::string&) { playBattleMotionWait(); }

// When isWaitDead is false, touch is switched off and SubjectDownEnd goes to the allies at once;
// the avatar's own listeners get it later, from callbackDownEnd. When it is true, neither happens
// here and the callback runs the waiting function instead.
void BattleAvatarAnim::playBattleMotionDown()
{
    setMotionFlg(Down);
    showUsual();
    playMotionDown(true, {}, { { "down", bind(&BattleAvatarAnim::callbackDownEnd) } });
    if (m_avatar && !m_avatar->isWaitDead()) {
        if (TouchNode* touch = getTouchNode())
            touch->setEnabled(false);
        emitAllAlly(BattleEventName::SubjectDownEnd);
    }
}

void BattleAvatarAnim::callbackDownEnd(engine::Node*, const std::string&)
{
    playBattleMotionWait();
    if (!m_avatar)
        return;
    if (m_avatar->isWaitDead())
        m_avatar->runWaitDeadFunc();
    else
        emitMyself(BattleEventName::SubjectDownEnd);
}

void BattleAvatarAnim::playBattleMotionFirstAction()
{
    setMotionFlg(UsualAction);
    showUsual();
    const SubjectAction action = m_avatar ? m_avatar->getUsualAction() : SubjectAction::None;
    // For an attack, the start of atk_hit_eff plays the sounds and sends SubjectActionEffect, the
    // start of atk_hit_dmg sends SubjectActionDamage, and its end leads to SubjectActionEnd.
    // Healing follows the same path with its own sections.
    if (action == SubjectAction::UsualAttack || action == SubjectAction::UsualAttackSecond) {
        playMotionAttack(false,
            { { "atk_hit_eff", bind(&BattleAvatarAnim::callbackActionAttackEffect) },
                { "atk_hit_dmg", bind(&BattleAvatarAnim::callbackActionDamage) } },
            { { "atk_hit_dmg", bind(&BattleAvatarAnim::callbackActionEnd) } });
    } else if (action == SubjectAction::UsualHeal) {
        playMotionHeal(false,
            { { "heal_hit_eff", bind(&BattleAvatarAnim::callbackActionHealEffect) },
                { "heal_hit_dmg", bind(&BattleAvatarAnim::callbackActionDamage) } },
            { { "heal_hit_dmg", bind(&BattleAvatarAnim::callbackActionEnd) } });
    } else {
        endUnplayed(UsualAction);
    }
    speak(&BattleAvatarVoice::playUsualAction);
}

void BattleAvatarAnim::callbackActionAttackEffect(engine::Node*, const std::string&)
{
    playSe(getSwingSe());
    playSe(getUsualAtkSe());
    callbackActionEffect();
}

void BattleAvatarAnim::callbackActionHealEffect(engine::Node*, const std::string&)
{
    playSe(getUsualHealSe());
    callbackActionEffect();
}

void BattleAvatarAnim::callbackActionEffect() { emitAllAlly(BattleEventName::SubjectActionEffect); }

void BattleAvatarAnim::callbackActionDamage(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::SubjectActionDamage);
}

void BattleAvatarAnim::callbackActionEnd(engine::Node*, const std::string&)
{
    // The wait motion starts before the event goes out. A listener may start the next action at
    // once, and with the order reversed the wait motion would then replace it.
    runAfterBack([this] {
        playBattleMotionWait();
        emitMyself(BattleEventName::SubjectActionEnd);
    });
}

// Remembers whose skill is being played, the weapon's here and the clothes' in the second skill.
// The skill callbacks read m_skillEquipment, and callbackSkillEnd clears it.
void BattleAvatarAnim::playBattleMotionFirstSkill()
{
    m_skillEquipment = mainWeapon(m_avatar);
    playBattleMotionSkill();
}

void BattleAvatarAnim::playBattleMotionSecondSkill()
{
    m_skillEquipment = mainClothes(m_avatar);
    playBattleMotionSkill();
}

void BattleAvatarAnim::playBattleMotionSkill()
{
    BattleSkill* skill = m_skillEquipment ? m_skillEquipment->getSkill() : nullptr;
    // The motion flag is tested here, not the health: a rig already set to Down plays no skill,
    // but the end is still reported if the avatar's state is Skill.
    if (!skill || motionFlg == Down) {
        endUnplayed(Skill);
        return;
    }
    using battle_avatar_rigs::SkillMotion;
    // The roles offer the callbacks a skill's sections may need; skillSections gets the empty maps
    // with them and returns the motion to play. It has to run before playSkillMotion, which takes
    // both maps.
    const battle_avatar_rigs::SkillRoles roles { bind(&BattleAvatarAnim::callbackSkillEffect),
        bind(&BattleAvatarAnim::callback5SkillEffect), bind(&BattleAvatarAnim::callback5SkillEffectLast),
        bind(&BattleAvatarAnim::callback5SkillEffectSet), bind(&BattleAvatarAnim::callbackSkillEffectAll),
        bind(&BattleAvatarAnim::callbackSkillDamage), bind(&BattleAvatarAnim::callbackSkillEnd) };
    CallbackMap starts;
    CallbackMap ends;
    const SkillMotion motion = battle_avatar_rigs::skillSections(*skill, roles, starts, ends);
    setMotionFlg(Skill);
    if (battle_avatar_rigs::reportSkillWithoutFigure(*this, skill->getSkillMotionKind(), motion, roles))
        return;
    setVisibleMotion(skill->getSkillMotionKind());
    battle_avatar_rigs::playSkillMotion(*this, motion, starts, ends);
    speak(motion == SkillMotion::Support ? &BattleAvatarVoice::playSupportSkill : &BattleAvatarVoice::playAttackSkill);
    if (motion == SkillMotion::Support)
        playSe(kClothesSkillSe);
}

void BattleAvatarAnim::callbackSkillEffect(engine::Node*, const std::string&)
{
    if (m_skillEquipment)
        emitAllAlly(BattleEventName::SubjectSkillEffect);
}

void BattleAvatarAnim::callback5SkillEffect(engine::Node*, const std::string&)
{
    if (!m_skillEquipment)
        return;
    playSe(getSkillAtkSe());
    emitAllAlly(BattleEventName::SubjectSkillEffect);
}

void BattleAvatarAnim::callback5SkillEffectLast(engine::Node*, const std::string&)
{
    // The fifth hit's own staging.
    if (m_skillEquipment)
        emitAllAlly(BattleEventName::SubjectSkillEffect, { { "effect_kind", std::string("4") } });
}

void BattleAvatarAnim::callback5SkillEffectSet(engine::Node*, const std::string&)
{
    if (m_skillEquipment)
        emitAllAlly(BattleEventName::SubjectSkillEffect, { { "effect_kind", std::to_string(get5SkillSetEffect()) } });
}

void BattleAvatarAnim::callbackSkillEffectAll(engine::Node*, const std::string&)
{
    BattleSkill* skill = m_skillEquipment ? m_skillEquipment->getSkill() : nullptr;
    if (!skill)
        return;
    emitAllAlly(BattleEventName::SubjectSkillEffectAll,
        { { "weapon_kind", std::to_string(m_skillEquipment->getKind()) },
            { "staging_lv", std::to_string(skill->getStagingLv()) },
            { "attr_id", std::to_string(skill->getAttrId()) } });
}

void BattleAvatarAnim::callbackSkillDamage(engine::Node*, const std::string&)
{
    if (m_skillEquipment)
        emitAllAlly(BattleEventName::SubjectSkillDamage);
}

void BattleAvatarAnim::callbackSkillEnd(engine::Node*, const std::string&)
{
    runAfterBack([this] {
        // Cleared before the event, because a listener may start the second skill at once and set
        // m_skillEquipment itself; clearing afterwards would wipe that choice and silence its
        // effect and damage events.
        m_skillEquipment = nullptr;
        playBattleMotionWait();
        emitMyself(BattleEventName::SubjectSkillEnd);
    });
}

void BattleAvatarAnim::playBattleMotionAbnormalState()
{
    setMotionFlg(AbnormalState);
    showUsual();
    playMotionAbnormalState(false, {}, {});
}

void BattleAvatarAnim::playBattleMotionClearJoy()
{
    setMotionFlg(ClearJoy);
    showUsual();
    playMotionJoy(true, nullptr);
}

void BattleAvatarAnim::speak(void (BattleAvatarVoice::*line)())
{
    if (m_voiceManager)
        (m_voiceManager.get()->*line)();
}

// The leaf's create is defined in this file, so other files can link to it only for the kinds
// instantiated here. A new kind needs a line here and a case in BattleAvatarAnim::create.
template class BattleAvatarAnimLeaf<1>;
template class BattleAvatarAnimLeaf<2>;
template class BattleAvatarAnimLeaf<3>;
template class BattleAvatarAnimLeaf<4>;
template class BattleAvatarAnimLeaf<5>;
template class BattleAvatarAnimLeaf<6>;
template class BattleAvatarAnimLeaf<7>;
template class BattleAvatarAnimLeaf<8>;
template class BattleAvatarAnimLeaf<9>;
