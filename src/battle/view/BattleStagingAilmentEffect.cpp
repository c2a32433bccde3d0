/*
 * Two animations that are loaded once, kept hidden until played and then reused. The ailment mark
 * loops one section per ailment and ties its visibility to playMotion and pauseMotion, which it
 * overrides. The aura plays a single section and is hidden by that section's end callback. Both
 * swap the pictures named in their animation files for the ones listed in the maps below, while
 * they initialise.
 */
#include "battle/view/BattleStagingAilmentEffect.h"

#include "data/DefineBattle.h"

#include "engine/Director.h"

#include <map>
#include <string>

namespace {

// Each key is a placeholder named in the animation file, each value the picture drawn in its
// place.
const std::map<std::string, std::string> kAilmentImages = {
    { "Battle/Effect/State/State_40x40.png", "Flash/Battle/Effect/State/1.png" },
    { "Battle/Effect/State/State_80x80.png", "Flash/Battle/Effect/State/2.png" },
    { "Battle/Effect/State/State_128x129.png", "Flash/Battle/Effect/State/3.png" },
    { "Battle/Effect/State/State_143x128.png", "Flash/Battle/Effect/State/4.png" },
    { "Battle/Effect/State/State_143x128_2.png", "Flash/Battle/Effect/State/5.png" },
    { "Battle/Effect/State/State_143x128_3.png", "Flash/Battle/Effect/State/6.png" },
};

const std::map<std::string, std::string> kAuraImages = {
    { "Battle/Effect/Aura/Aura_400x364.png", "Flash/General/Effect/Aura/1.png" },
    { "Battle/Effect/Aura/Aura_400x364_2.png", "Flash/General/Effect/Aura/2.png" },
    { "Battle/Effect/Aura/Aura_400x364_3.png", "Flash/General/Effect/Aura/3.png" },
    { "Battle/Effect/Aura/Aura_400x364_4.png", "Flash/General/Effect/Aura/4.png" },
    { "Battle/Effect/Aura/Aura_400x364_5.png", "Flash/General/Effect/Aura/5.png" },
    { "Battle/Effect/Aura/Aura_400x364_6.png", "Flash/General/Effect/Aura/6.png" },
};

} // namespace

BattleStagingAilmentEffect* BattleStagingAilmentEffect::create(float scale)
{
    auto* effect = new BattleStagingAilmentEffect();
    return engine::autoreleaseIfInitialised(effect, effect->init(scale));
}

bool BattleStagingAilmentEffect::init(float scale)
{
    if (!AnimBase::init("Battle/Effect/State/State.sam", scale))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    // Hidden until playMotion shows it, so a subject without an ailment carries no visible mark.
    setVisible(false);
    replaceSprite(kAilmentImages, true);
    return true;
}

// The typed empty maps select the overload overridden below, which shows the node; AnimBase also
// has one that takes single callbacks. The other three ailments do the same.
void BattleStagingAilmentEffect::playMotionPoison() { playMotion("poison_repeat", true, CallbackMap {}, CallbackMap {}); }

void BattleStagingAilmentEffect::playMotionParalysis()
{
    playMotion("paralysis_repeat", true, CallbackMap {}, CallbackMap {});
}

void BattleStagingAilmentEffect::playMotionDarkness()
{
    playMotion("darkness_repeat", true, CallbackMap {}, CallbackMap {});
}

void BattleStagingAilmentEffect::playMotionSlow() { playMotion("slow_repeat", true, CallbackMap {}, CallbackMap {}); }

// An unknown kind leaves a mark that is already playing as it is; taking a mark away needs
// pauseMotion.
void BattleStagingAilmentEffect::playMotionAilment(std::uint8_t kind)
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    if (kind == define.DEF_BATTLE_AILMENT_POISON)
        playMotionPoison();
    else if (kind == define.DEF_BATTLE_AILMENT_PARAILYSIS)
        playMotionParalysis();
    else if (kind == define.DEF_BATTLE_AILMENT_DARKNESS)
        playMotionDarkness();
    else if (kind == define.DEF_BATTLE_AILMENT_SLOW)
        playMotionSlow();
}

void BattleStagingAilmentEffect::playMotion(
    const std::string& name, bool loop, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    setVisible(true);
    // The qualified call reaches the base class instead of this override again. The callbacks are
    // passed on as copies.
    AnimBase::playMotion(name, loop, CallbackMap(startCallbacks), CallbackMap(endCallbacks));
}

void BattleStagingAilmentEffect::pauseMotion()
{
    setVisible(false);
    AnimBase::pauseMotion();
}

BattleStagingAura* BattleStagingAura::create(float scale)
{
    auto* aura = new BattleStagingAura();
    return engine::autoreleaseIfInitialised(aura, aura->init(scale));
}

bool BattleStagingAura::init(float scale)
{
    // The scale is multiplied by the director's content scale factor, so 1.5 becomes 3 at a factor
    // of 2. The ailment mark passes its scale on as given.
    if (!AnimBase::init(kAnimFile, scale * engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    replaceSprite(kAuraImages, true);
    setVisible(false);
    return true;
}

void BattleStagingAura::playStart()
{
    // Shown by hand, because the aura does not override playMotion as the ailment mark does.
    setVisible(true);
    playMotion("start", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackPlayEnd(); });
}

// Runs when "start" ends. The aura is hidden and paused, not marked for removal, so playStart can
// use it again.
void BattleStagingAura::callbackPlayEnd()
{
    setVisible(false);
    pauseMotion();
}
