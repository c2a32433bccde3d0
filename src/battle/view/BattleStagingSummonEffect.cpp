/*
 * Plays a summon's hit effects and turns their animation callbacks into battle events for the
 * summoning subject. begin stores the subject, callbackDamage reports a hit, and callbackEnd
 * reports the end and lets the subject go. The stored subject is the sign that reports are still
 * owed: onExit finds it set only when the play was cut short, and then hands the rest to
 * reportWithoutEffect. The remove flag follows the same cycle, false from begin to the end and
 * true while the effect is idle.
 */
#include "battle/view/BattleStagingSummonEffect.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleSubject.h"

#include "core/SoundManager.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kAllFile[] = "Battle/Effect/ComeOnDamageEffectAll/ComeOnDamageEffectAll.sam";
constexpr char kSingleFile[] = "Battle/Effect/ComeOnDamageEffectSingle/ComeOnDamageEffectSingle.sam";
constexpr char kExplosionSe[] = "Se/Avatar/Battle/PelumoExplosion.ogg";
constexpr char kBurstSe[] = "Se/Avatar/Battle/EnemyBurst.ogg";
constexpr int kBursts = BattleStagingSummonEffectSingle::kBursts;
constexpr int kZAll = 21;
// The damage goes to the avatars' channel as a whole, the end also to the
// section controller's.
constexpr std::uint16_t kFilterAvatars = 32;
constexpr std::uint16_t kFilterSection = 4;

std::string burstLabel(int n) { return "sound_burst" + std::to_string(n); }

void sendDamage(BattleSubject& subject)
{
    subject.emitListenerWhole(BattleEventName::AvatarSummonDamage, kFilterAvatars, 0);
}

void sendEnd(BattleSubject& subject)
{
    subject.emitListenerMyself(BattleEventName::AvatarSummonEnd);
    subject.emitListenerWhole(BattleEventName::AvatarSummonEnd, kFilterSection, 0);
}

} // namespace

// Goes through the virtual overload, so a derived effect still plays its own motion and sound;
// with a null subject the callbacks send nothing.
void BattleStagingSummonEffectBase::playStart() { playStart(nullptr); }

void BattleStagingSummonEffectBase::reportWithoutEffect(engine::Node& host, BattleSubject* subject, int damages)
{
    if (subject == nullptr)
        return;
    // The lambda runs later, so it holds its own reference to the subject until then. With damages
    // at 4 it sends four damage events and then the end, the same order as a real play.
    runInsteadOfStaging(host, [held = engine::RefPtr<BattleSubject>(subject), damages] {
        for (int n = 0; n < damages; ++n)
            sendDamage(*held);
        sendEnd(*held);
    });
}

void BattleStagingSummonEffectBase::begin(BattleSubject* subject)
{
    m_subject = subject;
    m_damagesSent = 0;
    setRemoveFlg(false);
    setVisible(true);
}

void BattleStagingSummonEffectBase::onExit()
{
    // Empty after a normal end, because callbackEnd has already taken it; the detaching that
    // follows then reports nothing a second time.
    engine::RefPtr<BattleSubject> subject = std::move(m_subject);
    m_subject = nullptr;
    if (subject) {
        // A scene that is itself leaving runs nothing any more: the battle is over.
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            reportWithoutEffect(*running, subject.get(), std::max(0, m_damageMoments - m_damagesSent));
        // Left idle as after a normal end, since callbackEnd will find no subject for this play
        // any more.
        setVisible(false);
        setRemoveFlg(true);
    }
    AnimBase::onExit();
}

void BattleStagingSummonEffectBase::playStart(BattleSubject* subject)
{
    begin(subject);
    // The motion's one end serves as both moments, damage first. If a damage listener takes the
    // effect off the scene, onExit has reported the end by then and callbackEnd sends nothing
    // more.
    playMotion(m_startMotion, Once, AnimCallback {}, [this](engine::Node* node, const std::string& label) {
        callbackDamage(node, label);
        callbackEnd(node, label);
    });
}

void BattleStagingSummonEffectBase::callbackDamage(engine::Node*, const std::string&)
{
    if (!m_subject)
        return;
    // Counted before sending: a listener that removes the effect during the send triggers onExit,
    // which must not report this hit again. Cut short after 2 of 6 bursts, onExit reports the 4
    // left.
    ++m_damagesSent;
    // Held: a listener may end the battle's hold on the subject.
    const engine::RefPtr<BattleSubject> subject = m_subject;
    sendDamage(*subject);
}

void BattleStagingSummonEffectBase::callbackEnd(engine::Node*, const std::string&)
{
    // Forgotten first: a listener may start this effect again.
    const engine::RefPtr<BattleSubject> subject = std::move(m_subject);
    m_subject = nullptr;
    if (subject)
        sendEnd(*subject);
    setVisible(false);
    // AnimBase pauses and detaches the node as this section-end callback
    // returns, which frees it in its pool; a pause here would keep it attached.
    setRemoveFlg(true);
}

BattleStagingSummonEffectSingle* BattleStagingSummonEffectSingle::create()
{
    auto* effect = new BattleStagingSummonEffectSingle();
    return engine::autoreleaseIfInitialised(effect, effect->init());
}

void BattleStagingSummonEffectSingle::preload() { anim::AnimCache::getInstance()->load(kSingleFile); }

bool BattleStagingSummonEffectSingle::init()
{
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init(kSingleFile, engine::Director::getInstance()->getContentScaleFactor() * 2.0f))
        return false;
    setMotionPath("");
    setStartMotion("combo");
    // Must equal the number of start callbacks set in playStart, since onExit works out the hits
    // still owed from it.
    setDamageMoments(kBursts);
    std::vector<std::string> labels;
    std::vector<ReplaceData> images;
    for (int n = 1; n <= kBursts; ++n) {
        labels.push_back(burstLabel(n));
        // The first image has no number in its name: n = 1 gives "280x400.png" and n = 3 gives
        // "280x400_3.png", replaced by "Burst/3.png".
        const std::string sprite = n == 1 ? "" : "_" + std::to_string(n);
        images.push_back({ "Battle/Effect/ComeOnDamageEffectSingle/ComeOnDamageEffectSingle_280x400" + sprite + ".png",
            "Flash/Battle/Effect/Burst/" + std::to_string(n) + ".png" });
    }
    setCombolabel("combo", labels);
    replaceSprite(images, true);
    SoundManager::getInstance()->loadSe(kBurstSe);
    setVisible(false);
    setRemoveFlg(true);
    return true;
}

void BattleStagingSummonEffectSingle::playStart(BattleSubject* subject)
{
    begin(subject);
    CallbackMap starts;
    for (int n = 1; n <= kBursts; ++n) {
        // The sound plays with or without a subject; only the damage report depends on one.
        starts[burstLabel(n)] = [this](engine::Node* node, const std::string& label) {
            SoundManager::getInstance()->playSe(kBurstSe);
            callbackDamage(node, label);
        };
    }
    // Each section's start is a hit, but only the last section's end finishes the effect, so the
    // end event follows all six damage events.
    playMotion("combo", Once, starts,
        CallbackMap { { burstLabel(kBursts),
            [this](engine::Node* node, const std::string& label) { callbackEnd(node, label); } } });
}

BattleStagingSummonEffectAll* BattleStagingSummonEffectAll::create()
{
    auto* effect = new BattleStagingSummonEffectAll();
    return engine::autoreleaseIfInitialised(effect, effect->init());
}

void BattleStagingSummonEffectAll::playOn(engine::Node& parent, BattleSubject* subject, const engine::Vec2& at)
{
    ObjectPool<BattleStagingSummonEffectAll>* pool
        = BattleShare::getInstance()->getPool<BattleStagingSummonEffectAll>(ShareEffect::SummonAll);
    BattleStagingSummonEffectAll* effect = pool ? pool->getObject() : nullptr;
    if (effect == nullptr) {
        // One damage moment, the same as a whole play of this effect reports, so the battle goes
        // on alike when the pool has nothing to give.
        reportWithoutEffect(parent, subject, 1);
        return;
    }
    // Detached before playStart stores the new subject: leaving the scene with a subject held
    // counts as a cut and would send its reports.
    effect->removeFromParent();
    effect->setPosition(at);
    parent.addChild(effect, kZAll);
    effect->playStart(subject);
}

void BattleStagingSummonEffectAll::preload() { anim::AnimCache::getInstance()->load(kAllFile); }

bool BattleStagingSummonEffectAll::init()
{
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init(kAllFile, engine::Director::getInstance()->getContentScaleFactor() * 0.75f))
        return false;
    setMotionPath("");
    setStartMotion("start");
    SoundManager::getInstance()->loadSe(kExplosionSe);
    setVisible(false);
    setRemoveFlg(true);
    return true;
}

void BattleStagingSummonEffectAll::playStart(BattleSubject* subject)
{
    // The base starts the motion and sends the damage when it ends, so the sound comes at the
    // start of the explosion and the hit at its close.
    BattleStagingSummonEffectBase::playStart(subject);
    SoundManager::getInstance()->playSe(kExplosionSe);
}
