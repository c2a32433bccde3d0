#include "ui/TouchMovePointerAnim.h"

#include "anim/AnimNode.h"

TouchMovePointerAnim* TouchMovePointerAnim::create()
{
    auto* node = new TouchMovePointerAnim();
    return engine::autoreleaseIfInitialised(node, node->init());
}

bool TouchMovePointerAnim::init()
{
    if (!Node::init())
        return false;
    m_anim = anim::AnimNode::create(kFile, 1, this);
    if (!m_anim)
        return false;
    const engine::Size& size = m_anim->getContentSize();
    m_anim->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // Hidden until the avatar sets off: created, the file's first pose would show.
    m_anim->setVisible(false);
    replaceSprite();
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setContentSize(size);
    addChild(m_anim);
    return true;
}

void TouchMovePointerAnim::playAnim()
{
    m_anim->setVisible(true);
    m_anim->resume();
    m_anim->playSection("MovePointer_start", true);
}

void TouchMovePointerAnim::stopAnim()
{
    m_anim->setVisible(false);
    m_anim->pause();
}

void TouchMovePointerAnim::onAnimSectionEnd(int, const std::string& label)
{
    if (label == "MovePointer_start" || label == "MovePointer_Repeat")
        m_anim->playSection("MovePointer_Repeat", false);
}
