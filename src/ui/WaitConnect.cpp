/*
 * Sets up a touch-blocking layer and centres a looping mark from createMark in the visible area.
 * The mark is optional: when it is null the layer is still built, and animEnabled does nothing.
 */
#include "ui/WaitConnect.h"

#include "ui/AnimBase.h"
#include "ui/Layout.h"
#include "ui/LoadingAnimationModel.h"

#include "engine/Director.h"

AnimBase* WaitConnect::createMark(float scale)
{
    AnimBase* anim = AnimBase::create(LoadingAnimationModel::genLoadingAnimationPath(), scale, 0, nullptr);
    if (anim)
        anim->playMotion(kMotion, true, AnimBase::AnimCallback {});
    return anim;
}

bool WaitConnect::init()
{
    if (!RenderSceneBase::init())
        return false;
    enableTouch(this, this, true);
    m_anim = createMark(kAnimScale);
    if (m_anim) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        addChild(m_anim);
        m_anim->setPosition(visible.width / 2 + origin.x, visible.height / 2 + origin.y);
    }
    // Has to follow addChild, so that the mark is among the children that are raised.
    Layout::setGlobalZorderAllChildren(this, kGlobalZOrder);
    return true;
}

void WaitConnect::animEnabled(bool enabled)
{
    if (m_anim)
        m_anim->setVisible(enabled);
}
