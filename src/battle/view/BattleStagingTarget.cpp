/*
 * Moves one target marker between the rigs of battle subjects and tells the caller when it has
 * settled. playStart picks one of two motion chains: a first showing is placed at once, while a
 * hop ends on the old rig and is placed on the new one from a motion callback. m_rig and m_showing
 * carry the state between calls and callbacks, and playEnd clears them only when its motion has
 * finished. The stored subject serves to tell whether the skin must change.
 */
#include "battle/view/BattleStagingTarget.h"

#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleSubject.h"
#include "battle/view/BattleSubjectAnim.h"
#include "battle/view/BattleSubjectLayer.h"

#include "core/SoundManager.h"

#include "engine/Director.h"

#include <utility>
#include <vector>

namespace {

constexpr char kFile[] = "Battle/Target/Target.sam";
constexpr char kInner[] = "Battle/Target/Target_32x32.png";
constexpr char kOuter[] = "Battle/Target/Target_64x63.png";
constexpr char kSe[] = "Se/Avatar/Battle/TargetChange.ogg";

} // namespace

BattleStagingTarget* BattleStagingTarget::create()
{
    auto* target = new BattleStagingTarget();
    return engine::autoreleaseIfInitialised(target, target->init());
}

void BattleStagingTarget::install()
{
    BattleShare::setTargetFactory([]() -> engine::Node* { return BattleStagingTarget::create(); });
}

bool BattleStagingTarget::init()
{
    if (!AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor() * 0.7f))
        return false;
    setMotionPath("");
    setCombolabel("combo_start", { "start", "repeat" });
    // The same chain as a first showing with the "end" section in front, which plays on the old
    // rig before the hop.
    setCombolabel("combo_restart", { "end", "start", "repeat" });
    setVisible(false);
    return true;
}

void BattleStagingTarget::playStart(BattleSubjectAnim* rig, BattleSubject* subject, const Callback& started)
{
    // A marker whose rig left the scene while it showed no longer moves: its
    // hop would never end, so it starts afresh on the new rig.
    if (m_showing && !isRunning()) {
        m_showing = false;
        // Cleared as well, or a call for the same rig would return just below as already marked.
        m_rig = nullptr;
    }
    if (rig == m_rig)
        return;
    // With a rig already marked, a subject at 0 HP that will not revive only ends the old mark;
    // the new rig and callback are not stored, so started is not called.
    if (m_rig != nullptr && subject != nullptr && subject->getNowHp() == 0 && !subject->getToRevival()) {
        playEnd(m_rig);
        return;
    }
    // Has to come before m_subject is stored: it compares the new subject's side with the old
    // one's, and would otherwise find them equal and never change the skin.
    replaceTarget(subject);
    m_subject = subject;
    m_rig = rig;
    m_started = started;
    if (!m_showing) {
        placeOn(rig);
        playMotion("combo_start", RepeatLast, CallbackMap {},
            CallbackMap { { "start", [this](engine::Node*, const std::string&) {
                delFuncEndCallback("start");
                callStarted();
            } } });
    } else {
        playMotion("combo_restart", RepeatLast,
            CallbackMap { { "start",
                [this](engine::Node*, const std::string&) {
                    delFuncStartCallback("start");
                    // Reads the member and not the rig passed in, so the marker lands on the rig
                    // stored last when the section starts.
                    placeOn(m_rig);
                } } },
            CallbackMap { { "end",
                              [this](engine::Node*, const std::string&) {
                                  delFuncEndCallback("end");
                                  setVisible(false);
                                  removeFromParent();
                              } },
                { "repeat", [this](engine::Node*, const std::string&) {
                     // The last section loops, so the callback takes itself off after the first
                     // round. A hop thus settles after one "repeat", a first showing already after
                     // "start".
                     delFuncEndCallback("repeat");
                     callStarted();
                 } } });
    }
    setRemoveFlg(false);
    m_showing = true;
}

void BattleStagingTarget::placeOn(BattleSubjectAnim* rig)
{
    setVisible(true);
    if (rig == nullptr)
        return;
    const engine::Size& size = rig->getContentSize();
    // The middle of the scaled rig: a 200 by 300 rig at scale 0.5 puts the marker at (50, 75).
    setPosition(size.width * rig->getScaleX() * 0.5f, size.height * rig->getScaleY() * 0.5f);
    if (getParent() != rig) {
        // Kept alive across the hop: the shared store holds the marker, but
        // a caller's reference may be the only other one.
        engine::RefPtr<BattleStagingTarget> keep(this);
        removeFromParent();
        rig->addChild(this, BattleSubjectLayer::kZTarget);
    }
    SoundManager::getInstance()->playSe(kSe);
}

void BattleStagingTarget::callStarted()
{
    // Taken out of the member first, so that the callback may call playStart and store a new one
    // without losing it here.
    Callback started = std::move(m_started);
    m_started = nullptr;
    if (started)
        started();
}

void BattleStagingTarget::playEnd(BattleSubjectAnim* rig)
{
    // An end meant for a rig the marker has since left is ignored.
    if (rig == nullptr || rig != m_rig)
        return;
    playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) {
        delFuncEndCallback("end");
        setVisible(false);
        // The pause keeps the marker on its rig; without it AnimBase would detach the node as this
        // callback returns.
        pauseMotion();
        setRemoveFlg(true);
        m_showing = false;
        m_subject = nullptr;
        m_rig = nullptr;
    });
}

void BattleStagingTarget::replaceTarget(BattleSubject* subject)
{
    if (subject == nullptr)
        return;
    // The skin is already right when the side is the same. After playEnd has finished no subject
    // is stored, so the next one sets its skin again.
    if (m_subject != nullptr && m_subject->getThemselves() == subject->getThemselves())
        return;
    switch (subject->getThemselves()) {
    case 1:
        replaceSprite(std::vector<ReplaceData> { { kInner, "Battle/Target/TargetAllyIn.png" },
                          { kOuter, "Battle/Target/TargetAllyOut.png" } },
            true);
        break;
    case 2:
        replaceSprite(std::vector<ReplaceData> { { kInner, "Battle/Target/TargetEnemyIn.png" },
                          { kOuter, "Battle/Target/TargetEnemyOut.png" } },
            true);
        break;
    // A side other than 1 or 2 leaves the present skin as it is.
    default:
        break;
    }
}
