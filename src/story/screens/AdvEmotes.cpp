/*
 * Loops emote sections on a pooled animation whose entry into and exit from the scene graph drive
 * the pool hooks.
 */
#include "story/screens/AdvEmotes.h"

#include "story/screens/AdvChara.h"

#include "engine/Director.h"

bool AdvEmotes::init()
{
    PoolObjectBase<AdvEmotes>::init();
    if (!AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    m_chara = nullptr;
    m_playing.clear();
    setVisible(false);
    return true;
}

void AdvEmotes::onEnter()
{
    AnimBase::onEnter();
    onPoolEnter();
}

void AdvEmotes::onExit()
{
    // The mirror of onEnter: the pool hook runs before the base leaves, so both hooks run while
    // the base is entered.
    onPoolExit();
    AnimBase::onExit();
}

void AdvEmotes::playStart(const std::string& name)
{
    std::string section = name;
    if (m_chara != nullptr && m_chara->isFlipRight() && (name == "note" || name == "question" || name == "shock"))
        section += "_reverse";
    m_playing = section;
    setVisible(true);
    playMotion(section, true, CallbackMap(), CallbackMap());
}
