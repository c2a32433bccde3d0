#include "ui/TouchHandAnim.h"

#include "anim/AnimNode.h"

TouchHandAnim* TouchHandAnim::create()
{
    auto* node = new TouchHandAnim();
    return engine::autoreleaseIfInitialised(node, node->init());
}

bool TouchHandAnim::init()
{
    if (!Node::init())
        return false;
    m_anim = anim::AnimNode::create(kFile, 1, this);
    if (!m_anim)
        return false;
    addChild(m_anim);
    m_anim->setVisible(true);
    m_anim->playSection("hand_start", false);
    const engine::Size& size = m_anim->getContentSize();
    setIgnoreAnchorPointForPosition(false);
    setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setContentSize(size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void TouchHandAnim::onAnimSectionEnd(int, const std::string& label)
{
    if (label == "hand_start" || label == "hand_repeat")
        m_anim->playSection("hand_repeat", false);
    else if (label == "hand_end")
        m_anim->setVisible(false);
}
