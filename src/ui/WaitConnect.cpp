#include "ui/WaitConnect.h"

#include "ui/AnimBase.h"
#include "ui/Layout.h"
#include "ui/LoadingAnimationModel.h"

#include "engine/Director.h"

bool WaitConnect::init()
{
    if (!RenderSceneBase::init())
        return false;
    enableTouch(this, this, true);
    m_anim = AnimBase::create(LoadingAnimationModel::genLoadingAnimationPath(), kAnimScale, 0, nullptr);
    if (m_anim) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        addChild(m_anim);
        m_anim->setPosition(visible.width / 2 + origin.x, visible.height / 2 + origin.y);
        m_anim->playMotion(kMotion, true, AnimBase::AnimCallback {});
    }
    Layout::setGlobalZorderAllChildren(this, kGlobalZOrder);
    return true;
}

void WaitConnect::animEnabled(bool enabled)
{
    if (m_anim)
        m_anim->setVisible(enabled);
}
