/*
 * Assembles everything shown for one enemy and turns that enemy's battle events into motions. init
 * creates the rig and lays the other parts out from its size, then hides the layer and subscribes
 * to the emitter of the enemy's subject id. The appearance event shows the layer, the end of the
 * fall hides it again, and the burst, stamp and pulse events put a pooled effect on the rig and
 * start the matching motion. The aura is created early but joins the rig only when a burst wait
 * begins.
 */
#include "battle/view/BattleEnemyLayer.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/view/BattleEnemyAnim.h"
#include "battle/view/BattleEnemyParameter.h"
#include "battle/view/BattleLayerActionEffect.h"
#include "battle/view/BattleStagingAilmentEffect.h"
#include "battle/view/BattleStagingEnemySpAction.h"

#include "core/MyListener.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "anim/AnimNode.h"

namespace {

constexpr int kZRig = 1;
constexpr int kZPanel = 3;
// Ranks the aura among the rig's children, whereas the two values above rank children of the
// layer.
constexpr int kZAura = -1; // behind the enemy

// Only monsters that are not small charge a burst visibly.
bool wearsAura(BattleEnemy* enemy)
{
    return enemy->getAnimType() == DefineBattleUtil::getDefine().DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY
        && enemy->getSizeId() != DefineUtil::getDefine().DEF_ENEMY_SIZE_SMALL;
}

} // namespace

// Constructor and destructor stay in this file, where the staging classes held by the smart
// pointer members are complete types.
BattleEnemyLayer::BattleEnemyLayer() = default;

BattleEnemyLayer::~BattleEnemyLayer() = default;

BattleEnemyLayer* BattleEnemyLayer::create(BattleEnemy* enemy, BattleEnemyManager* manager, BattleRoom* room)
{
    auto* layer = new BattleEnemyLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(enemy, manager, room));
}

std::vector<std::string> BattleEnemyLayer::getImageFiles(BattleEnemy* enemy)
{
    std::vector<std::string> files = BattleEnemyAnim::getImageFiles(enemy);
    // The same test decides in init whether an aura is created, so its images are listed exactly
    // for the enemies that get one. The null check comes first because wearsAura reads the enemy.
    if (enemy && wearsAura(enemy)) {
        const std::vector<std::string> aura = anim::AnimNode::getImageFiles(BattleStagingAura::kAnimFile);
        files.insert(files.end(), aura.begin(), aura.end());
    }
    return files;
}

bool BattleEnemyLayer::init(BattleEnemy* enemy, BattleEnemyManager* manager, BattleRoom* room)
{
    if (!enemy || !BattleSubjectLayer::init(enemy, manager))
        return false;
    m_enemy = enemy;
    m_spActionEffect = nullptr;

    BattleEnemyAnim* rig = BattleEnemyAnim::create(enemy);
    if (!rig)
        return false;
    // The rig's size is the measure for the whole layout. With a rig of 200 by 300 the centre is
    // (100, 150), used both as the position and as the neutral position.
    const engine::Size rigSize = rig->getContentSize();
    const engine::Vec2 centre(rigSize.width * 0.5f, rigSize.height * 0.5f);
    rig->setPosition(centre);
    rig->setNeutralPos(centre);
    addChild(rig, kZRig);
    setAnim(rig);

    BattleEnemyParameter* panel = BattleEnemyParameter::create(enemy, room);
    if (!panel)
        return false;
    panel->setVisible(false);
    addChild(panel, kZPanel);
    const bool large = enemy->getSizeId() == DefineUtil::getDefine().DEF_ENEMY_SIZE_LARGE;
    // With that rig and a panel 80 wide, x is 100 + 40 = 140, so a panel anchored at its middle
    // starts at the body's centre line. Its height is 120 for a large enemy and 0 for the others.
    panel->setPosition(rigSize.width * 0.5f + panel->getContentSize().width * 0.5f, large ? rigSize.height * 0.4f : 0.0f);
    setParameter(panel);

    BattleStagingAilmentEffect* ailment = BattleStagingAilmentEffect::create(1.0f);
    // Unlike the rig and the panel, the ailment effect and the aura are optional: the layer works
    // without them.
    if (ailment) {
        ailment->setPosition(rigSize.width * 0.5f, 0.0f);
        setAilmentEffect(ailment);
    }

    if (wearsAura(enemy)) {
        m_aura = BattleStagingAura::create(rig->getBaseScale());
        // The position is meant for the rig as parent. Until the aura is attached there, m_aura
        // alone holds it.
        if (m_aura)
            m_aura->setPosition(centre);
    }

    setContentSize(rigSize);
    // The layer's position is the middle of its bottom edge, where the enemy stands.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setVisible(false);

    // The emitter is chosen by subject id, so events of other enemies do not arrive here.
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterEnemy, enemy->getSubjectId()));
    if (!listener)
        return false;
    // As a child the listener belongs to the layer, which the callbacks below capture as a bare
    // pointer.
    addChild(listener);
    listener->setCallBack(BattleEventName::SubjectAppear, [this]() { callbackAppear(); });
    listener->setCallBack(BattleEventName::SubjectDownEnd,
        [this](MyEmitter* emitter, const VariantMap& payload) { callbackDownEnd(emitter, payload); });
    listener->setCallBack(BattleEventName::EnemyBurstWaitStart, [this]() { callbackBurstWaitStart(); });
    listener->setCallBack(BattleEventName::EnemyBurstStart, [this]() { playEnemyBurst(); });
    listener->setCallBack(BattleEventName::EnemyStampStart, [this]() { playEnemyStamp(); });
    listener->setCallBack(BattleEventName::EnemyPulseStart, [this]() { playEnemyPulse(); });
    return true;
}

void BattleEnemyLayer::setCharaArea(const engine::Rect& area)
{
    // Does nothing while there is no rig.
    if (BattleSubjectAnim* rig = getAnim())
        rig->setCenterPos(area);
}

void BattleEnemyLayer::callbackAppear()
{
    // Shown first, so the appearance motion is visible from its start.
    setVisible(true);
    getAnim()->playBattleMotionAppear();
}

// The layer is only hidden; its listener stays, and another appearance event would show it again.
void BattleEnemyLayer::callbackDownEnd(MyEmitter*, const VariantMap&) { setVisible(false); }

void BattleEnemyLayer::callbackBurstWaitStart()
{
    if (!m_aura)
        return;
    // The first wait attaches the aura; later ones find it in place and only restart it.
    if (m_aura->getParent() != getAnim())
        getAnim()->addChild(m_aura.get(), kZAura);
    m_aura->playStart();
}

BattleStagingEnemySpAction* BattleEnemyLayer::addEnemySpAction()
{
    BattleSubjectAnim* rig = getAnim();
    // A pooled effect may since have been moved to another enemy's rig. It is reused only while it
    // still hangs on this one; otherwise the pool is asked again.
    if (m_spActionEffect && m_spActionEffect->getParent() == rig)
        return m_spActionEffect.get();
    auto* pool = BattleShare::getInstance()->getPool<BattleStagingEnemySpAction>(ShareEffect::EnemySpAction);
    BattleStagingEnemySpAction* effect = pool ? pool->getObject() : nullptr;
    if (!effect)
        return nullptr;
    // The pooled object may still have a parent from its last use, and has to leave it before it
    // is added here.
    effect->removeFromParent();
    m_spActionEffect = effect;
    // The rig works the point out from the effect's size and in its own coordinates, which fits
    // because the effect becomes its child.
    effect->setPosition(rig->getPointEnemySpAction(effect));
    rig->addChild(effect, kZEffect);
    return effect;
}

void BattleEnemyLayer::playEnemyBurst()
{
    // The effect is optional, but the motion is played in any case, because the battle waits for
    // its reports. Stamp and pulse keep the same rule.
    if (BattleStagingEnemySpAction* effect = addEnemySpAction())
        effect->playBurst();
    getAnim()->playBattleMotionBurst();
}

void BattleEnemyLayer::playEnemyStamp()
{
    if (BattleStagingEnemySpAction* effect = addEnemySpAction())
        effect->playStamp();
    getAnim()->playBattleMotionStamp();
}

void BattleEnemyLayer::playEnemyPulse()
{
    if (BattleStagingEnemySpAction* effect = addEnemySpAction())
        effect->playPulse();
    getAnim()->playBattleMotionPulse();
}

void BattleEnemyLayer::runRetire()
{
    BattleSubjectAnim* rig = getAnim();
    // The wait motion is handed over as a callback and not started at once; the lambda captures
    // the rig and does not need the layer.
    rig->runAfterBack([rig]() { rig->playBattleMotionWait(); });
}

void BattleEnemyLayer::callbackReceiveActionEffect(MyEmitter*, const VariantMap& payload)
{
    battleview::showReceivedActionEffect(this, payload, {}, {});
}
