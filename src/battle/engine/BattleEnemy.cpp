#include "battle/engine/BattleEnemy.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/engine/BattleValueRead.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"

#include <algorithm>

namespace {

constexpr float kFramesPerSecond = 60.0f;

BattleAffect* addHit(BattleAffectManager* manager, BattleSubject* target, std::uint32_t amount)
{
    BattleAffect* affect = BattleAffect::create();
    if (affect == nullptr)
        return nullptr;
    affect->setEffectKind(SubjectEffect::Damage);
    affect->setTargetKind(SubjectTarget::Enemy);
    affect->setTargetId(target->getSubjectId());
    affect->setStagingEffect(SubjectStagingEffect::NormalHit);
    affect->setParam(amount);
    manager->setData(affect);
    return affect;
}

} // namespace

BattleEnemy* BattleEnemy::create(const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    auto* enemy = new BattleEnemy();
    return engine::autoreleaseIfInitialised(enemy, enemy->init(record, quest, room));
}

bool BattleEnemy::init(const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    m_enemyId = battleread::u32(record, "enemy_id");
    if (m_enemyId == 0 || !BattleSubject::init(quest, room))
        return false;
    m_waveId = battleread::u16(record, "wave_id");
    setSortId(battleread::u8(record, "sort_id"));
    getStatus()->setData(ServerResponse::getMap(record, "status"));
    m_actionCooltime = static_cast<float>(battleread::u32(record, "cooltime", 120)) / kFramesPerSecond;
    m_actionTimeLeft = m_actionCooltime;
    initListenerEvent();
    return true;
}

void BattleEnemy::initListenerEvent()
{
    BattleSubject::initListenerEvent();
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterEnemy, m_enemyId));
    if (listener == nullptr)
        return;
    addChild(listener);
    listener->setCallBack(BattleEventName::SubjectActionEnd, [this]() {
        setCurrentAction(SubjectAction::None);
        setNowState(SubjectState::None, false);
    });
}

bool BattleEnemy::canUsualAction() { return getNowHp() > 0 && getNowState() == SubjectState::None; }

void BattleEnemy::updateMyself(float dt)
{
    if (getNowHp() == 0)
        return;
    m_actionTimeLeft -= dt;
    if (m_actionTimeLeft > 0.0f)
        return;
    m_actionTimeLeft = m_actionCooltime;
    if (canUsualAction())
        emitListenerAllAlly(BattleEventName::SubjectAction);
}

std::uint32_t BattleEnemy::drawDamage()
{
    const float factor = 0.9f + 0.2f * getRandomizer()->get_0_1();
    return std::max<std::uint32_t>(1, battleamount::truncate(static_cast<float>(getStatus()->getBaseAtk()) * factor));
}

std::uint32_t BattleEnemy::getTargetEnemyUsualAttack(BattleSubjectManager* enemy)
{
    return enemy != nullptr ? enemy->getRandSubjectId(getRandomizer()) : 0;
}

BattleAffectManager* BattleEnemy::getUsualAttackAffect(BattleSubjectManager*, BattleSubjectManager* enemy,
    bool retarget)
{
    BattleAffectManager* manager = BattleAffectManager::create();
    if (manager == nullptr)
        return nullptr;
    manager->setAffectAction(SubjectAction::UsualAttack);
    if (enemy == nullptr)
        return manager;
    if (retarget || enemy->getSubject(getTargetEnemy()) == nullptr)
        setTargetEnemy(getTargetEnemyUsualAttack(enemy));
    BattleSubject* target = enemy->getSubject(getTargetEnemy());
    if (target != nullptr)
        addHit(manager, target, drawDamage());
    return manager;
}

BattleAffectManager* BattleEnemy::getEnemyBurstAffect(BattleSubjectManager*, BattleSubjectManager* enemy, bool, bool)
{
    BattleAffectManager* manager = BattleAffectManager::create();
    if (manager == nullptr)
        return nullptr;
    manager->setAffectAction(SubjectAction::EnemyBurst);
    if (enemy == nullptr)
        return manager;
    for (const auto& [id, subject] : enemy->getSubjectAll())
        if (subject->getNowHp() > 0)
            addHit(manager, subject.get(), drawDamage());
    return manager;
}

void BattleEnemy::passageSpecial(ActionStep start, ActionStep fallback)
{
    if (getNowHp() == 0)
        return;
    setNowState(SubjectState::EnemySpecial, true);
    if (start && start())
        return;
    if (fallback)
        fallback();
    else
        setNowState(SubjectState::None, false);
}

void BattleEnemy::passageEnemyBurst(ActionStep start, ActionStep fallback) { passageSpecial(start, fallback); }

void BattleEnemy::passageEnemyStamp(ActionStep start, ActionStep fallback) { passageSpecial(start, fallback); }

void BattleEnemy::passageEnemyPulse(ActionStep start, ActionStep fallback) { passageSpecial(start, fallback); }

VariantMap BattleEnemy::getSnapshot() { return VariantMap { { "hp", static_cast<std::int32_t>(getNowHp()) } }; }

void BattleEnemy::overwriteSnapshot(const VariantMap& snapshot)
{
    if (snapshot.count("hp") != 0)
        getStatus()->changeHp(battleread::u32(snapshot, "hp"));
}
