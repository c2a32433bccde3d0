/*
 * Plays one section of a staging effect with its sound and takes the node off the scene when the
 * section ends. playStart picks the sound and hands over to playOnce, which stores the caller's
 * callback and starts the motion; the section end brings control to callbackRemove. The attribute
 * class keeps one attribute value, which selects a row of the sound table whenever a sound is
 * asked for. So init, then setAttr, must come before a play.
 */
#include "battle/view/BattleStagingEffectBase.h"

#include "core/SoundManager.h"

#include "data/Define.h"

#include <utility>

namespace {

// init gives the node this name and isChildStagingEffectBase searches for it, so both must use the
// same constant.
constexpr char kName[] = "BattleStagingEffectBase";
constexpr char kHealSe[] = "Se/General/Battle/Heel.ogg";

struct AttrSounds {
    const char* normal;
    const char* strong;
};

// By the attribute constants fire, water, wood, shine and dark, in that order.
const AttrSounds kAttrSounds[] = {
    { "Se/Avatar/Battle/AllskillHitFire.ogg", "Se/Avatar/Battle/AllskillHitFireStrong.ogg" },
    { "Se/Avatar/Battle/AllskillHitWater.ogg", "Se/Avatar/Battle/AllskillHitWaterStrong.ogg" },
    { "Se/Avatar/Battle/AllskillHitWood.ogg", "Se/Avatar/Battle/AllskillHitWoodStrong.ogg" },
    { "Se/Avatar/Battle/AllskillHitShine.ogg", "Se/Avatar/Battle/AllskillHitShineStrong.ogg" },
    { "Se/Avatar/Battle/AllskillHitDark.ogg", "Se/Avatar/Battle/AllskillHitDarkStrong.ogg" },
};

// The sounds of an attribute; nullptr for a value no attribute constant has.
const AttrSounds* findSounds(std::uint8_t attr)
{
    const Define define = DefineUtil::getDefine();
    // The index found here picks the row of kAttrSounds, so both lists need the same order and
    // length: a match at index 2, wood, returns the AllskillHitWood pair.
    const std::uint8_t attrs[] = { define.DEF_ATTR_FIRE, define.DEF_ATTR_WATER, define.DEF_ATTR_WOOD,
        define.DEF_ATTR_SHINE, define.DEF_ATTR_DARK };
    for (std::size_t i = 0; i < std::size(attrs); ++i) {
        if (attrs[i] == attr)
            return &kAttrSounds[i];
    }
    return nullptr;
}

} // namespace

bool BattleStagingEffectBase::init(const std::string& file, float scale)
{
    // A repeated call ignores file and scale. The flag is set only after a successful load, so a
    // failed init can be tried again.
    if (m_initialised)
        return true;
    if (!AnimBase::init(file, scale))
        return false;
    m_initialised = true;
    m_endCallback = nullptr;
    setName(kName);
    return true;
}

void BattleStagingEffectBase::onEnter()
{
    // The animation node starts its own frame updates as it enters with us.
    AnimBase::onEnter();
    // callbackRemove set the flag at the end of the last play; a reused node must enter without
    // it.
    setRemoveFlg(false);
}

void BattleStagingEffectBase::onExit() { AnimBase::onExit(); }

void BattleStagingEffectBase::playMotion(
    const std::string& name, bool loop, const AnimCallback& startCallback, const AnimCallback& endCallback)
{
    setVisible(true);
    AnimBase::playMotion(name, loop, startCallback, endCallback);
}

void BattleStagingEffectBase::playMotion(
    const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    setVisible(true);
    AnimBase::playMotion(name, repeat, startCallbacks, endCallbacks);
}

void BattleStagingEffectBase::playOnce(const std::string& label, const std::string& se, std::function<void()> callback)
{
    m_endCallback = std::move(callback);
    playMotion(label, false, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackRemove(); });
    // An empty path means a silent play, as for an attribute that findSounds does not know.
    if (!se.empty())
        SoundManager::getInstance()->playSe(se);
}

void BattleStagingEffectBase::playStart(std::function<void()> callback)
{
    playOnce("start", getEffectSe(), std::move(callback));
}

void BattleStagingEffectBase::callbackRemove()
{
    // Taken out first: the callback may start this effect again.
    std::function<void()> callback = std::move(m_endCallback);
    m_endCallback = nullptr;
    if (callback)
        callback();
    setVisible(false);
    // AnimBase pauses the motion and detaches the node as this section-end
    // callback returns, which frees it in its pool; pausing here would count
    // as a new motion and keep it attached.
    setRemoveFlg(true);
}

bool BattleStagingEffectBase::isChildStagingEffectBase(engine::Node* node)
{
    return node != nullptr && node->getChildByName(kName) != nullptr;
}

void BattleStagingEffectBase::preloadSe(const std::vector<std::uint8_t>& attrs)
{
    SoundManager* sound = SoundManager::getInstance();
    for (const std::uint8_t attr : attrs) {
        // An attribute without sounds is skipped, and the heal sound below is loaded even for an
        // empty list.
        if (const AttrSounds* sounds = findSounds(attr)) {
            sound->loadSe(sounds->normal);
            sound->loadSe(sounds->strong);
        }
    }
    sound->loadSe(kHealSe);
}

bool BattleStagingEffectAttrBase::init(const std::string& file, float scale)
{
    if (!BattleStagingEffectBase::init(file, scale))
        return false;
    // Reached on reuse too, since the base then answers true at once. A node last shown with
    // attribute 2 goes back to 255, so setAttr(2) counts as a change and swaps the images again.
    m_attr = kNoAttr;
    return true;
}

void BattleStagingEffectAttrBase::setAttr(const std::uint8_t& attr)
{
    if (attr == m_attr)
        return;
    m_attr = attr;
    replaceAttr(m_attr);
}

std::string BattleStagingEffectAttrBase::getEffectSe() const
{
    const AttrSounds* sounds = findSounds(m_attr);
    return sounds != nullptr ? sounds->normal : std::string {};
}

std::string BattleStagingEffectAttrBase::getEffectStrongSe() const
{
    const AttrSounds* sounds = findSounds(m_attr);
    return sounds != nullptr ? sounds->strong : std::string {};
}
