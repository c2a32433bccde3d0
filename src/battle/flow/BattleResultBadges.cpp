/*
 * Builds and plays the animated badges of the result screen. Each init loads an animation file,
 * swaps placeholder pictures for the real ones where needed and leaves the badge hidden or resting
 * on its idle section until playStart. The evaluation row holds three badges and plays them one
 * after another: a badge reports through its callback, the row moves its cursor on and starts the
 * next a frame later, then calls its own end callback. End callbacks belong in place before
 * playStart, because the cooperation bonus may call its own straight away.
 */
#include "battle/flow/BattleResultBadges.h"

#include "core/SoundManager.h"
#include "data/DefineBattle.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"

#include <utility>

namespace {

// Name under which the inits join the sections "start" and "stop", so that one playMotion call
// runs both.
constexpr const char* kCombo = "combo_start";
constexpr const char* kIdle = "none";

float contentScale()
{
    return engine::Director::getInstance()->getContentScaleFactor();
}

// Plays the idle section once and rests on its last frame.
void playIdle(AnimBase* anim)
{
    // The callback holds a bare pointer to the animation; it is stored with that animation's own
    // motion.
    anim->playMotion(kIdle, AnimBase::Once, {}, { { kIdle, [anim](engine::Node*, std::string) { anim->pauseMotion(); } } });
}

} // namespace

// ---- BattleResultBonusUp ----

BattleResultBonusUp* BattleResultBonusUp::create(std::uint8_t kind)
{
    auto* anim = new BattleResultBonusUp();
    return engine::autoreleaseIfInitialised(anim, anim->init(kind));
}

std::string BattleResultBonusUp::getImage(std::uint8_t kind)
{
    switch (kind) {
    case 1:
        return "Parts/BattleResult/ResultBonus50Up.png";
    case 2:
        return "Parts/BattleResult/ResultBonus75Up.png";
    case 3:
        return "Parts/BattleResult/ResultBonus100Up.png";
    default:
        return {};
    }
}

bool BattleResultBonusUp::init(std::uint8_t kind)
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    m_kind = kind;
    // Stays hidden until playStart, which never shows kind 0.
    setVisible(false);
    setCombolabel(kCombo, { "start", "stop" });
    // The first name is the placeholder inside the animation file, the second the plate for this
    // kind.
    replaceSprite("Battle/ResultBonusUp/ResultBonusUp_90x58.png", getImage(kind), false);
    return true;
}

void BattleResultBonusUp::playStart()
{
    if (m_kind == 0)
        return;
    setVisible(true);
    playMotion(kCombo, RepeatLast, CallbackMap {}, CallbackMap {});
}

// ---- BattleResultCooperationBonus ----

BattleResultCooperationBonus* BattleResultCooperationBonus::create(bool flag)
{
    auto* anim = new BattleResultCooperationBonus();
    return engine::autoreleaseIfInitialised(anim, anim->init(flag));
}

bool BattleResultCooperationBonus::init(bool flag)
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    m_flag = flag;
    setCombolabel(kCombo, { "start", "stop" });
    playIdle(this);
    return true;
}

void BattleResultCooperationBonus::playStart()
{
    // With no bonus there is nothing to play, yet the waiting screen must go on, so the end is
    // reported inside this very call.
    if (!m_flag) {
        callEnd();
        return;
    }
    SoundManager::getInstance()->playSe(kSound);
    // The end is reported when "stop" has finished, after the animation is paused on its last
    // frame.
    playMotion(kCombo, Once, CallbackMap {}, CallbackMap { { "stop", [this](engine::Node*, std::string) {
        pauseMotion();
        callEnd();
    } } });
}

void BattleResultCooperationBonus::callEnd()
{
    // Calls a copy, so a callback that replaces m_endCallback or releases this node does not
    // destroy the function while it runs.
    if (const Callback callback = m_endCallback)
        callback();
}

// ---- BattleResultEvaluationAnim ----

BattleResultEvaluationAnim* BattleResultEvaluationAnim::create(std::uint8_t kind, bool achieved)
{
    auto* anim = new BattleResultEvaluationAnim();
    return engine::autoreleaseIfInitialised(anim, anim->init(kind, achieved));
}

// Returns the off image first and the on image second; init unpacks them in that order.
std::pair<std::string, std::string> BattleResultEvaluationAnim::getImages(std::uint8_t kind)
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    if (kind == define.DEF_BATTLE_EVALUATION_NO_INJURIES)
        return { "Parts/BattleResult/ResultBonusUninjuredoff.png", "Parts/BattleResult/ResultBonusUninjuredOn.png" };
    if (kind == define.DEF_BATTLE_EVALUATION_SPEED)
        return { "Parts/BattleResult/ResultBonusFastOff.png", "Parts/BattleResult/ResultBonusFastOn.png" };
    if (kind == define.DEF_BATTLE_EVALUATION_COOPERATION)
        return { "Parts/BattleResult/ResultBonusTagOff.png", "Parts/BattleResult/ResultBonusTagOn.png" };
    return {};
}

bool BattleResultEvaluationAnim::init(std::uint8_t kind, bool achieved)
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    m_kind = kind;
    m_achieved = achieved;
    const auto [off, on] = getImages(kind);
    // Both pictures go in at once, the off one in the first placeholder and the on one in the
    // second, so playStart has no picture to change.
    replaceSprite("Battle/ResultBonus/ResultBonus_128x124.png", off, false);
    replaceSprite("Battle/ResultBonus/ResultBonus_128x124_2.png", on, false);
    setCombolabel(kCombo, { "start", "stop" });
    playIdle(this);
    return true;
}

void BattleResultEvaluationAnim::playStart(Callback callback)
{
    m_endCallback = std::move(callback);
    if (!m_achieved) {
        // Delayed by a frame so that the callback never runs inside playStart, which keeps both
        // outcomes asynchronous for the caller.
        scheduleOnce([this](float) {
            if (const Callback end = m_endCallback)
                end();
        }, 0, "end");
        return;
    }
    SoundManager::getInstance()->playSe(kSound);
    // The callback fires at the end of "start", not of "stop". In the row the next badge can
    // therefore begin while this one is still playing its "stop" section, after which it pauses.
    playMotion(kCombo, Once, CallbackMap {},
        CallbackMap {
            { "start", [this](engine::Node*, std::string) {
                 if (const Callback end = m_endCallback)
                     end();
             } },
            { "stop", [this](engine::Node*, std::string) { pauseMotion(); } },
        });
}

// ---- BattleResultEvaluation ----

BattleResultEvaluation* BattleResultEvaluation::create(const std::map<std::uint8_t, bool>& evaluation)
{
    auto* node = new BattleResultEvaluation();
    return engine::autoreleaseIfInitialised(node, node->init(evaluation));
}

bool BattleResultEvaluation::init(const std::map<std::uint8_t, bool>& evaluation)
{
    if (!Node::init())
        return false;
    const DefineBattle define = DefineBattleUtil::getDefine();
    float width = 0;
    float height = 0;
    // This list fixes the order from left to right; the order of the map plays no part.
    for (const std::uint8_t kind : { define.DEF_BATTLE_EVALUATION_COOPERATION, define.DEF_BATTLE_EVALUATION_NO_INJURIES,
             define.DEF_BATTLE_EVALUATION_SPEED }) {
        const auto found = evaluation.find(kind);
        BattleResultEvaluationAnim* badge
            = BattleResultEvaluationAnim::create(kind, found != evaluation.end() && found->second);
        // A single badge that cannot be built makes the whole row fail.
        if (!badge)
            return false;
        const engine::Size size = badge->getContentSize();
        // Placed by its centre, with width as the left edge. Three badges 100 wide get centres 50,
        // 165 and 280, and width ends at 345.
        badge->setPosition(width + size.width / 2, size.height / 2);
        addChild(badge);
        m_badges.push_back(badge);
        width += size.width + kGap;
        height = size.height;
    }
    // Takes off the gap added after the last badge: 345 - 15 = 330 in the same example. The height
    // is that of the last badge.
    setContentSize({ width - kGap, height });
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void BattleResultEvaluation::playStart()
{
    // Starting from 0 again lets the row be played more than once.
    m_cursor = 0;
    playCursor();
}

void BattleResultEvaluation::playCursor()
{
    // The cursor is 3 once the last badge has reported, and the row's own end is due.
    if (m_cursor >= m_badges.size()) {
        if (const Callback callback = m_endCallback)
            callback();
        return;
    }
    m_badges[m_cursor]->playStart([this] {
        ++m_cursor;
        // The next badge starts from the scheduler rather than from within the callback of the
        // badge before it.
        scheduleOnce([this](float) { playCursor(); }, 0, "play_next");
    });
}

// ---- BattleResultRankUp ----

BattleResultRankUp* BattleResultRankUp::create()
{
    auto* anim = new BattleResultRankUp();
    return engine::autoreleaseIfInitialised(anim, anim->init());
}

bool BattleResultRankUp::init()
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    setVisible(false);
    replaceSprite(effects(), false);
    return true;
}

std::vector<AnimBase::ReplaceData> BattleResultRankUp::effects()
{
    // The first placeholder has no number in its name; the loop adds 2 to 19, and with the two
    // ripples the list holds 21 entries.
    std::vector<ReplaceData> list { { "Battle/RankUp/RankUp_256x256.png", "Flash/General/Fireworks/1.png" } };
    for (int number = 2; number <= 19; ++number) {
        list.push_back({ "Battle/RankUp/RankUp_256x256_" + std::to_string(number) + ".png",
            "Flash/General/Fireworks/" + std::to_string(number) + ".png" });
    }
    list.push_back({ "Battle/RankUp/RankUp_512x512.png", "Flash/General/Effect/Ripple/2.png" });
    list.push_back({ "Battle/RankUp/RankUp_1024x1024.png", "Flash/General/Effect/Ripple/3.png" });
    return list;
}

// Adds the replacement pictures to those named by the animation file, since the file itself knows
// only its placeholders. Sharing effects() with init keeps both lists the same.
std::vector<std::string> BattleResultRankUp::getImageFiles()
{
    std::vector<std::string> files = anim::AnimNode::getImageFiles(kFile);
    for (const ReplaceData& entry : effects())
        files.push_back(entry.newName);
    return files;
}

void BattleResultRankUp::playStart()
{
    setVisible(true);
    SoundManager::getInstance()->playSe(kJingle);
    // Hidden again when "start" ends; a later playStart makes it visible once more.
    playMotion("start", Once, AnimCallback {}, [this](engine::Node*, std::string) { setVisible(false); });
}
