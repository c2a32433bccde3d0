// BattleCharacter: what lands once an action has its hits: the staging of
// each hit, the hits on their targets with the event points of the own
// side's deeds, the enemies' bursts (marking, start, the pair's defence and
// its seeded roll, the damage), stamps, the chat's stamp bonus, and the
// landing of guardian summons.

#include "battle/engine/BattleCharacter.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "battle/data/BattleValueRead.h"
#include "battle/engine/MyRandomizer.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

namespace name = BattleEventName;

// These filters are bits, so one mask can address several groups of listeners at once; a new
// filter needs a bit of its own.
constexpr std::uint16_t kFilterScene = 2;
constexpr std::uint16_t kFilterController = 4;
// Correction flags of a hit.
constexpr std::uint8_t kFlagHalfDamage = 0x04;
// Set in callbackEnemyBurstDamage on a burst hit whose reduction key is 0. It is or-ed into the
// hit's flags, so the bits already there survive.
constexpr std::uint8_t kFlagUndefended = 0x20;
// Does not change the damage here; callbackGivenEffect passes it on as the boolean effect_stack.
constexpr std::uint8_t kFlagStack = 0x40;
// Takes effect when the summon's end event carries a tag above 0.
constexpr float kSummonEnhance = 1.1f;
// In seconds, counted from the landing of the summon's hits to the announcement of its end.
constexpr float kSummonEndDelay = 0.1f;

// Says which kind of deed earned event points. The number itself travels as "flg" in the
// StagingEventPoint event, so renumbering the values changes what listeners receive. kPointNone
// also keeps a hit out of the own avatar's total.
enum PointFlag : std::uint8_t { kPointNone = 0, kPointDamage = 1, kPointHeal = 2, kPointBuff = 3, kPointDebuff = 4 };

} // namespace

// Connects three sources to this class: the avatars' events, the enemies' events, and the messages
// that arrive through inbound. The callbacks hold a raw this, so none of them may fire after this
// object is gone.
void BattleCharacter::initLandingListener(MyListener* avatars, MyListener* enemies, MyListener* inbound)
{
    using Handler = void (BattleCharacter::*)(const VariantMap&);
    // Adapts a member function that takes the payload to the listener's callback. A handler with
    // another signature cannot go through it and needs its own lambda.
    const auto on = [this](MyListener* listener, const char* event, Handler handler) {
        listener->setCallBack(event, [this, handler](VariantMap payload) { (this->*handler)(payload); });
    };
    on(inbound, name::ConnectBurstTargetEnemy, &BattleCharacter::callbackSocketEnemyBurstTarget);
    on(inbound, name::ConnectBurstEnemy, &BattleCharacter::callbackSocketEnemyBurst);
    on(inbound, name::ConnectBurstDefence, &BattleCharacter::callbackSocketBurstDefence);

    // Both sides share one handler, and the only difference is the lookup that turns subject_id
    // into a subject. A lookup that finds nobody passes null on, and callbackSubjectEffect drops
    // the event.
    for (const char* effect : { name::SubjectActionEffect, name::SubjectSkillEffect }) {
        avatars->setCallBack(effect, [this](VariantMap payload) {
            callbackSubjectEffect(payload, getCheckAliveAvatar(battleread::u32(payload, "subject_id")));
        });
        enemies->setCallBack(effect, [this](VariantMap payload) {
            callbackSubjectEffect(payload, getCheckAliveEnemy(battleread::u32(payload, "subject_id")));
        });
    }
    // The hits are looked up when the event fires, from the action the subject is in at that
    // moment, not when the listener is set up. The null check has to stand here because the
    // subject is dereferenced to build the handler's second argument.
    for (const char* damage : { name::SubjectActionDamage, name::SubjectSkillDamage }) {
        avatars->setCallBack(damage, [this](VariantMap payload) {
            BattleAvatar* avatar = getCheckAliveAvatar(battleread::u32(payload, "subject_id"));
            if (avatar != nullptr)
                callbackAvatarGivenDamage(avatar, avatar->getReadyActionAffect(avatar->getCurrentAction()));
        });
        enemies->setCallBack(damage, [this](VariantMap payload) {
            BattleEnemy* enemy = getCheckAliveEnemy(battleread::u32(payload, "subject_id"));
            if (enemy != nullptr)
                callbackEnemyGivenDamage(enemy, enemy->getReadyActionAffect(enemy->getCurrentAction()));
        });
    }
    on(avatars, name::AvatarResponseBurstDefense, &BattleCharacter::callbackResponseBurstDefense);
    // Registered directly because this handler takes no payload and so does not match the Handler
    // type.
    avatars->setCallBack(name::AvatarReceiveStampBonus, [this]() { callbackAvatarReceiveStampBonus(); });
    on(avatars, name::AvatarSummonDamage, &BattleCharacter::callbackAvatarSummonDamage);
    on(avatars, name::AvatarSummonEnd, &BattleCharacter::callbackAvatarSummonEnd);
    on(enemies, name::EnemyBurstDamage, &BattleCharacter::callbackEnemyBurstDamage);
    on(enemies, name::EnemyStampDamage, &BattleCharacter::callbackEnemyStampDamage);
}

// ---- Effects ----

void BattleCharacter::callbackSubjectEffect(const VariantMap& event, BattleSubject* subject)
{
    // The check comes before the call because the subject supplies its own hits;
    // callbackGivenEffect checks again for callers that pass both in, such as the end of a summon.
    if (subject != nullptr)
        callbackGivenEffect(event, subject, subject->getReadyActionAffect(subject->getCurrentAction()));
}

// Queues one staging job for each current hit that is aimed at a side. It reads the current hits
// without advancing them, while the damage handlers end with setNextAffect. For one and the same
// set of hits, the effect therefore has to be handled before the damage.
void BattleCharacter::callbackGivenEffect(const VariantMap& event, BattleSubject* subject,
    BattleAffectManager* affects)
{
    if (subject == nullptr || affects == nullptr)
        return;
    // An effect named by the event wins over the one stored in the hit. With 7 in the event and 3
    // in the hit, 7 is sent; with 0 in the event, 3 is sent.
    const std::uint32_t eventEffect = battleread::u32(event, "effect_kind");
    for (const auto& [index, affect] : affects->getNowAffect()) {
        // The target kind names the side itself (1 avatars, 2 enemies), whoever acts.
        if (affect->getTargetKind() != SubjectTarget::Ally && affect->getTargetKind() != SubjectTarget::Enemy)
            continue;
        // Filter and target id belong together: the id is looked for on the side that the filter
        // names, so both must come from the same hit.
        const std::uint16_t filter = affect->getTargetKind() == SubjectTarget::Ally ? BattleRootEmitter::kFilterAvatar
                                                                                  : BattleRootEmitter::kFilterEnemy;
        const std::uint32_t target = affect->getTargetId();
        // Numbers go out as decimal text, effect_stack as a plain boolean. The hit's own kind
        // (affect_effect) and the effect to be shown (effect_kind) are separate entries and may
        // differ.
        const VariantMap payload { { "action", decimal(static_cast<int>(affects->getAffectAction())) },
            { "themselves", decimal(subject->getThemselves()) }, { "attacker", decimal(subject->getSubjectId()) },
            { "affect_effect", decimal(static_cast<int>(affect->getEffectKind())) },
            { "effect_kind",
                decimal(eventEffect != 0 ? eventEffect : static_cast<std::uint32_t>(affect->getStagingEffect())) },
            { "attr_id", decimal(affect->getAttrId()) }, { "weapon_img_id", decimal(subject->getWeaponImgId()) },
            { "effect_stack", (affect->getCorrectionFlg() & kFlagStack) != 0 } };
        // The job captures copies of payload, filter and target. It holds no pointer to the hit or
        // the subject, so it does not matter if the hits have moved on by the time it runs.
        addStagingJob([payload, filter, target]() {
            BattleRootEmitter::getInstance()->emitListener(name::SubjectReceiveActionEffect, payload, filter, target);
        });
    }
}

// ---- Damage ----

BattleSubject* BattleCharacter::getAffectTarget(BattleAffect* affect) const
{
    // The result is null for a kind that names neither side, and also when the manager has no
    // subject under that id. Callers must skip such a hit and carry on with the others.
    if (affect->getTargetKind() == SubjectTarget::Ally)
        return m_avatars->getAvatar(affect->getTargetId());
    if (affect->getTargetKind() == SubjectTarget::Enemy)
        return m_enemies->getBattleEnemy(affect->getTargetId());
    return nullptr;
}

// Lands the enemy's current hits on their targets and moves on to the next set. Unlike the
// avatars' version it awards no event points, and it can take an occurred effect from the enemy's
// ailment as well as from its skill.
void BattleCharacter::callbackEnemyGivenDamage(BattleEnemy* enemy, BattleAffectManager* affects)
{
    if (enemy == nullptr || affects == nullptr)
        return;
    // A hit of a wave that has ended lands nowhere; the action plays on.
    if (!isLanding(affects->getWaveEndCount())) {
        // The set is advanced even though nothing lands. Otherwise the action's next damage event
        // would find these same hits again.
        affects->setNextAffect();
        return;
    }
    // The action decides where an occurred effect comes from: the two skill actions use the skill,
    // the three usual actions use the ailment, and any other action leaves both null.
    const SubjectAction action = affects->getAffectAction();
    BattleSkill* skill = action == SubjectAction::FirstSkill || action == SubjectAction::SecondSkill
        ? enemy->getSkill()
        : nullptr;
    BattleOccurredEffectBase* ailment = action == SubjectAction::UsualAttack || action == SubjectAction::UsualHeal
            || action == SubjectAction::UsualAttackSecond
        ? enemy->getAilment()
        : nullptr;
    // A target that is missing or cannot receive loses just its own hit; the rest of the set still
    // lands.
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleSubject* target = getAffectTarget(affect.get());
        if (target == nullptr || !target->canReceive())
            continue;
        BattleOccurredEffectBase* effect = nullptr;
        // A skill can hold several effects, so the hit's focus id picks one; the ailment is a
        // single effect and needs no id. For hits with another focus the effect stays null.
        if (affect->getFocusKind() == SubjectFocus::OccurredEffect)
            effect = skill != nullptr ? skill->getEffect(affect->getFocusId()) : ailment;
        target->reflectEffect(affect.get(), enemy, effect);
    }
    // Advances once for the whole set, after the loop, because the loop is still walking the
    // current hits.
    affects->setNextAffect();
}

// Works out the points for one hit that has already landed. The caller reads hpBefore ahead of
// reflectEffect and calls this after it, since the heal and effect branches look at the target's
// state as the hit left it. The kind of deed comes back through flag, which can be set even when
// the points are 0.
std::uint32_t BattleCharacter::getEventPoint(BattleAffect* affect, BattleSubject* target, std::uint32_t hpBefore,
    std::uint8_t& flag) const
{
    // Reset first, so that each early return leaves a defined value in the caller's variable.
    flag = kPointNone;
    if (!m_quest || !m_quest->isPointAggregate())
        return 0;
    const std::uint8_t questLv = m_quest->getQuestLv();
    const std::uint32_t basePoint = m_quest->getBasePoint();
    const SubjectFocus focus = affect->getFocusKind();
    const SubjectEffect effect = affect->getEffectKind();
    // Healing, buffs and debuffs earn points only inside this time window; damage to the other
    // side is not bound to it.
    const bool window = isSupportScoreJudgeTime();
    if (target->getThemselves() == 1) {
        if (!window)
            return 0;
        if (focus == SubjectFocus::Hp && effect == SubjectEffect::Heal) {
            // Points follow the HP really gained, not the strength of the heal: from 900 to 1000
            // counts 100, even if the hit was worth 400. When HP did not rise the gain is 0, which
            // also keeps the unsigned subtraction from wrapping.
            const std::uint32_t hpAfter = target->getNowHp();
            flag = kPointHeal;
            return BattlePointAggregateData::getHealPointCalc(hpAfter > hpBefore ? hpAfter - hpBefore : 0, questLv,
                basePoint);
        }
        // An effect earns points only if the target reports through getIsEffect, after the
        // landing, that it took hold.
        if (focus == SubjectFocus::OccurredEffect && (effect == SubjectEffect::None || effect == SubjectEffect::Heal)
            && target->getIsEffect()) {
            flag = kPointBuff;
            return BattlePointAggregateData::getBuffPointCalc(questLv, basePoint);
        }
        return 0;
    }
    if (focus == SubjectFocus::Hp && effect == SubjectEffect::Damage) {
        flag = kPointDamage;
        // The signed type lets an overkill go below zero instead of wrapping. With 300 HP and a
        // hit of 100, 200 is left and the points follow the 100. With 300 HP and a hit of 500, the
        // result is -200 and the points follow the 300 HP that were there to take. A hit that
        // leaves exactly 0 takes the second way too.
        const std::int64_t left = static_cast<std::int64_t>(hpBefore) - affect->getParam();
        return left > 0 ? BattlePointAggregateData::getDamagePointCalc(affect->getParam(), basePoint)
                        : BattlePointAggregateData::getDamageHpOverPointCalc(hpBefore, basePoint);
    }
    // The counterpart of the buff on the own side, but an effect of kind Heal does not count here.
    if (window && focus == SubjectFocus::OccurredEffect && effect == SubjectEffect::None && target->getIsEffect()) {
        flag = kPointDebuff;
        return BattlePointAggregateData::getDeBuffPointCalc(questLv, basePoint);
    }
    return 0;
}

// Lands an avatar's current hits, reports their points and moves on to the next set. Summons use
// it as well, with their own set of hits. An occurred effect comes from one of the two skills; in
// any other action reflectEffect gets null for it.
void BattleCharacter::callbackAvatarGivenDamage(BattleAvatar* avatar, BattleAffectManager* affects)
{
    if (avatar == nullptr || affects == nullptr)
        return;
    if (!isLanding(affects->getWaveEndCount())) {
        // As with the enemies, a set that no longer lands is still used up, so the action stays in
        // step with its hits.
        affects->setNextAffect();
        return;
    }
    const SubjectAction action = affects->getAffectAction();
    BattleSkill* skill = action == SubjectAction::FirstSkill ? avatar->getFirstSkill()
        : action == SubjectAction::SecondSkill              ? avatar->getSecondSkill()
                                                            : nullptr;
    // Points of any avatar are reported hit by hit, but only this client's own avatar gets a total
    // for the scene.
    const bool own = isMyAvatar(avatar->getAvatarId());
    std::uint32_t total = 0;
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleSubject* target = getAffectTarget(affect.get());
        if (target == nullptr || !target->canReceive())
            continue;
        BattleOccurredEffectBase* effect = affect->getFocusKind() == SubjectFocus::OccurredEffect && skill != nullptr
            ? skill->getEffect(affect->getFocusId())
            : nullptr;
        // Has to be read before reflectEffect changes the HP, because getEventPoint needs the
        // value from before the hit.
        const std::uint32_t hpBefore = target->getNowHp();
        target->reflectEffect(affect.get(), avatar, effect);
        std::uint8_t flag = kPointNone;
        const std::uint32_t point = getEventPoint(affect.get(), target, hpBefore, flag);
        // Announced only for targets outside the avatars' side, and addressed to the one enemy
        // that was hit.
        if (target->getThemselves() != 1 && (affect->getCorrectionFlg() & kFlagHalfDamage) != 0)
            BattleRootEmitter::getInstance()->emitListener(
                name::SubjectReceiveHalfDamage, BattleRootEmitter::kFilterEnemy, target->getSubjectId());
        if (flag != kPointNone && own)
            total += point;
        // Goes to the controller once per hit that earned something. Hits worth 30, 0 and 50
        // points make two of these events, and for the own avatar one total of 80 afterwards.
        if (point != 0)
            BattleRootEmitter::getInstance()->emitListener(name::StagingEventPoint,
                VariantMap { { "subject_id", decimal(avatar->getAvatarId()) },
                    { "param", decimal(affect->getParam()) }, { "point", decimal(point) }, { "flg", decimal(flag) } },
                kFilterController, 0);
    }
    // The same event name as for the single hits, but sent to the scene and without param and flg.
    // For avatars other than the own one the total stays 0 and nothing is sent.
    if (total != 0)
        BattleRootEmitter::getInstance()->emitListener(name::StagingEventPoint,
            VariantMap { { "subject_id", decimal(avatar->getAvatarId()) }, { "point", decimal(total) } }, kFilterScene,
            0);
    affects->setNextAffect();
}

// ---- Bursts ----

void BattleCharacter::callbackSocketEnemyBurstTarget(const VariantMap& message)
{
    // First step of a burst: marks the avatars it is aimed at and warns the players. No damage is
    // done here; callbackEnemyBurstDamage lands the hits and removes the marks.
    BattleEnemy* enemy = m_enemies->getBattleEnemy(battleread::u32(message, "subject_id"));
    if (enemy == nullptr)
        return;
    BattleAffectManager* affects = enemy->getReadyOtherAffect(BattleSubject::OtherAffect::Burst);
    // An enemy without HP or without burst hits goes back to its action updates, and no avatar is
    // marked.
    if (enemy->getNowHp() == 0 || affects == nullptr) {
        enemy->startActionUpdate(true);
        return;
    }
    const VariantMap warning { { "enemy_id", decimal(enemy->getSubjectId()) } };
    BattleAvatar* own = getMyAvatar();
    BattleAvatar* pair = m_avatars->getPairAvatar();
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleAvatar* avatar = m_avatars->getAvatar(affect->getTargetId());
        if (avatar == nullptr || avatar->getNowHp() == 0)
            continue;
        // The mark remembers which enemy is bursting, and the overlap state says that a burst is
        // pending. The state is taken off again when the damage lands.
        avatar->setBurstState(enemy->getSubjectId());
        avatar->setOverlapState(SubjectOverlapState::BurstAnnounced);
        // When the pair is the target, the pair hears that it is targeted and the own avatar gets
        // the warning.
        if (pair != nullptr && avatar == pair) {
            pair->emitListenerMyself(name::AvatarReceiveBurstTarget, warning);
            if (own != nullptr)
                own->emitListenerMyself(name::AvatarReceiveBurstWarning, warning);
        }
        // The reverse case: the own avatar is the target and its pair is played by the computer,
        // so the manager is asked to start the pair's response.
        if (own != nullptr && avatar == own && pair != nullptr && pair->getNpcFlg())
            m_avatars->startNpcBurstWarningResponse(pair->getAvatarId(), enemy->getSubjectId());
    }
}

// Second step of a burst: tells the targets, their pairs and the enemy's side that it begins.
void BattleCharacter::callbackSocketEnemyBurst(const VariantMap& message)
{
    BattleEnemy* enemy = m_enemies->getBattleEnemy(battleread::u32(message, "subject_id"));
    if (enemy == nullptr)
        return;
    BattleAffectManager* affects = enemy->getReadyOtherAffect(BattleSubject::OtherAffect::Burst);
    // HP is checked again because a target may have fallen since it was marked. If no target is
    // left, the burst is not started.
    bool anyTarget = false;
    if (affects != nullptr)
        for (const auto& [index, affect] : affects->getNowAffect()) {
            BattleAvatar* avatar = m_avatars->getAvatar(affect->getTargetId());
            if (avatar == nullptr || avatar->getNowHp() == 0)
                continue;
            anyTarget = true;
            BattleRootEmitter* bus = BattleRootEmitter::getInstance();
            bus->emitListener(name::EnemyBurstStart, BattleRootEmitter::kFilterAvatar, avatar->getAvatarId());
            // The pair is told as well. If two targets are each other's pair, each of them hears
            // the event twice.
            if (BattleAvatar* pair = avatar->getPairAvatar())
                bus->emitListener(name::EnemyBurstStart, BattleRootEmitter::kFilterAvatar, pair->getAvatarId());
        }
    // Without a living target the enemy resumes its action updates and gets no start event.
    if (!anyTarget) {
        enemy->startActionUpdate(true);
        return;
    }
    enemy->emitListenerMyself(name::EnemyBurstStart);
    enemy->emitListenerAllAlly(name::EnemyBurstStart);
}

// Only sends the defence out, along with a fresh seed; the roll and its results follow in
// callbackSocketBurstDefence when the message comes in. If either the avatar or the enemy is down
// by now, nothing is sent.
void BattleCharacter::callbackResponseBurstDefense(const VariantMap& payload)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(payload, "subject_id"));
    BattleEnemy* enemy = m_enemies->getBattleEnemy(battleread::u32(payload, "enemy_id"));
    if (avatar == nullptr || enemy == nullptr || avatar->getNowHp() == 0 || enemy->getNowHp() == 0)
        return;
    BattleAvatar* pair = avatar->getPairAvatar();
    // An avatar without a pair sends 0 as to_avatar_id.
    emitConnect(name::ConnectBurstDefence,
        VariantMap { { "enemy_id", decimal(enemy->getSubjectId()) }, { "from_avatar_id", decimal(avatar->getAvatarId()) },
            { "to_avatar_id", decimal(pair != nullptr ? pair->getAvatarId() : 0) }, { "seed", decimal(getSeed()) } });
}

// Turns a defence message into a reduction key. The roll depends on the seed in the message rather
// than on local chance, so clients that handle the same message can reach the same key. If either
// avatar cannot be found, nothing happens.
void BattleCharacter::callbackSocketBurstDefence(const VariantMap& message)
{
    BattleAvatar* from = m_avatars->getAvatar(battleread::u32(message, "from_avatar_id"));
    BattleAvatar* to = m_avatars->getAvatar(battleread::u32(message, "to_avatar_id"));
    if (from == nullptr || to == nullptr || from->getRandomizer() == nullptr)
        return;
    MyRandomizer* randomizer = from->getRandomizer();
    // The seed must be set before the number is drawn, and the draw is closed with end() before
    // the result is used.
    randomizer->start(getCalcSeed(message));
    // The roll lies between 1 and 1000, and the setting maps it to a key. The key, not the roll,
    // is handed on.
    const int roll = randomizer->get(1, 1000);
    randomizer->end();
    const std::uint8_t key = BattleSetting::getInstance()->getBurstReduceKey(roll);
    from->emitListenerMyself(name::AvatarRunBurstDefense,
        VariantMap { { "enemy_id", ServerResponse::getString(message, "enemy_id", "") }, { "reduce", decimal(key) } });
    // Both avatars of the pair are told of the success, but the key goes to the defending one
    // alone.
    from->emitListenerMyself(name::AvatarSuccessBurstDefense);
    to->emitListenerMyself(name::AvatarSuccessBurstDefense);
}

// Last step of a burst: reduces each hit by the target's defence, removes the marks and lands the
// hit. Enemy and hits are checked first; avatars without HP are passed over.
void BattleCharacter::callbackEnemyBurstDamage(const VariantMap& payload)
{
    BattleEnemy* enemy = getCheckAliveEnemy(battleread::u32(payload, "subject_id"));
    BattleAffectManager* affects
        = enemy != nullptr ? enemy->getReadyOtherAffect(BattleSubject::OtherAffect::Burst) : nullptr;
    if (affects == nullptr)
        return;
    const BattleSetting* setting = BattleSetting::getInstance();
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleAvatar* avatar = m_avatars->getAvatar(affect->getTargetId());
        if (avatar == nullptr || avatar->getNowHp() == 0)
            continue;
        // The key is kept per enemy, so a defence against one enemy's burst does not weaken
        // another's.
        const std::uint8_t key = avatar->getBurstReduce(enemy->getSubjectId());
        // Rounded down, but at least 1 remains. With a factor of 0.5, a hit of 1001 becomes 500,
        // while a hit of 1 becomes 0 and is raised to 1. The new value replaces the old one in the
        // hit, so this must run once per hit.
        const float reduced = std::floor(static_cast<float>(affect->getParam()) * setting->getEnemyBurstReduce(key));
        affect->setParam(reduced > 0.0f ? reduced : 1.0f);
        // Has to be set before reflectEffect, which is given the hit with its flags.
        if (key == 0)
            affect->setCorrectionFlg(static_cast<std::uint8_t>(affect->getCorrectionFlg() | kFlagUndefended));
        // The marks are cleared and the avatar resumes its updates whether or not the hit still
        // lands; were this behind the isLanding check, an ended wave would leave the avatar marked
        // and held.
        avatar->delOverlapState(SubjectOverlapState::BurstAnnounced | SubjectOverlapState::HeldStill);
        // Comes after the key was read, so that this defence does not carry over to the enemy's
        // next burst.
        avatar->resetBurstReduce(enemy->getSubjectId());
        avatar->startActionUpdate(true);
        if (isLanding(affects->getWaveEndCount()))
            avatar->reflectEffect(affect.get(), enemy, nullptr);
    }
}

// ---- Stamps ----

void BattleCharacter::callbackEnemyStampDamage(const VariantMap& payload)
{
    // Takes no HP: for each target it announces a change of the sealed state to the target's
    // allies, and again to those of its pair. Targets are not checked for HP here.
    BattleEnemy* enemy = getCheckAliveEnemy(battleread::u32(payload, "subject_id"));
    BattleAffectManager* affects
        = enemy != nullptr ? enemy->getReadyOtherAffect(BattleSubject::OtherAffect::Stamp) : nullptr;
    if (affects == nullptr)
        return;
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleAvatar* avatar = m_avatars->getAvatar(affect->getTargetId());
        if (avatar == nullptr)
            continue;
        avatar->emitListenerAllAlly(name::AvatarChangeSealed);
        if (BattleAvatar* pair = avatar->getPairAvatar())
            pair->emitListenerAllAlly(name::AvatarChangeSealed);
    }
}

void BattleCharacter::callbackAvatarReceiveStampBonus()
{
    // The number of lines in the battle is the size of the bonus: with three lines, each avatar
    // that has HP gets addEnergyBonus(3).
    const auto lines = static_cast<std::uint16_t>(m_avatars->getAllLine().size());
    for (const auto& [id, avatar] : m_avatars->getAll()) {
        if (avatar->getNowHp() == 0)
            continue;
        // A plain copy, because the job may run after the loop has ended, and a structured binding
        // cannot be captured by a lambda before C++20.
        const std::uint32_t subjectId = id;
        addStagingJob([subjectId]() {
            BattleRootEmitter::getInstance()->emitListener(
                name::AvatarReceiveStampBonus, BattleRootEmitter::kFilterAvatar, subjectId);
        });
        // The energy is added at once; only the event that shows it waits in the staging queue.
        avatar->addEnergyBonus(lines);
    }
}

// ---- Summons ----

void BattleCharacter::callbackAvatarSummonDamage(const VariantMap& payload)
{
    // Feeds the summon's hits into the same landing as an avatar's action, points included. The
    // guardian must be present; a missing set of hits is caught by callbackAvatarGivenDamage.
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(payload, "subject_id"));
    if (avatar != nullptr && avatar->getGuardian() != nullptr)
        callbackAvatarGivenDamage(avatar, avatar->getReadyOtherAffect(BattleSubject::OtherAffect::Summon));
}

// Finishes a summon according to the guardian's tribe. Two tribes only send an event and leave;
// the others stage and land their hits here and announce the end shortly after.
void BattleCharacter::callbackAvatarSummonEnd(const VariantMap& payload)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(payload, "subject_id"));
    BattleAffectManager* affects = avatar != nullptr && avatar->getGuardian() != nullptr
        ? avatar->getReadyOtherAffect(BattleSubject::OtherAffect::Summon)
        : nullptr;
    if (affects == nullptr)
        return;
    // Set before the tribes part, so the enhancement is on the hits in each branch. A missing tag
    // counts as 0 and leaves them as they are.
    if (ServerResponse::getIVal(payload, "tag", 0) > 0)
        affects->setEnhance(kSummonEnhance);
    const Define define = DefineUtil::getDefine();
    const std::uint8_t tribe = avatar->getGuardian()->getTribeId();
    const VariantMap subject { { "subject_id", decimal(avatar->getSubjectId()) } };
    // This tribe sends its effect to the scene for all; no hits land in this call and no end is
    // scheduled here.
    if (tribe == define.DEF_GUARDIAN_TRIBE_DOG) {
        BattleRootEmitter::getInstance()->emitListener(name::AvatarSummonEffectAll, subject, kFilterScene, 0);
        return;
    }
    // Likewise without landing, but the event goes out under the avatars' filter.
    if (tribe == define.DEF_GUARDIAN_TRIBE_HUMAN) {
        BattleRootEmitter::getInstance()->emitListener(
            name::AvatarSummonEffect, subject, BattleRootEmitter::kFilterAvatar, 0);
        return;
    }
    // Effect first, then damage: callbackAvatarGivenDamage advances to the next hits, and the
    // effect would otherwise be staged for the wrong ones.
    callbackGivenEffect(payload, avatar, affects);
    callbackAvatarGivenDamage(avatar, affects);
    // Raw: the key names the avatar, and the world outlives its avatars.
    const std::uint32_t subjectId = avatar->getSubjectId();
    // Captures the id instead of the avatar. The id in the key also keeps the timers of two
    // avatars apart.
    scheduleOnce(
        [this, subjectId](float) {
            // Looked up afresh, since the avatar may be gone after the delay; then no end is
            // announced.
            BattleAvatar* ended = m_avatars->getAvatar(subjectId);
            if (ended == nullptr)
                return;
            ended->emitListenerMyself(name::AvatarSummonEnd);
            ended->emitListenerWhole(name::AvatarSummonEnd, kFilterController, 0);
        },
        kSummonEndDelay, "summon_end_" + decimal(subjectId));
}
