#include "ui/TouchAnim.h"

#include "anim/AnimNode.h"
#include "engine/Event.h"

TouchAnim* TouchAnim::create(const Callback& callback)
{
    auto* node = new TouchAnim();
    return engine::autoreleaseIfInitialised(node, node->init(callback));
}

bool TouchAnim::init(const Callback& callback)
{
    if (!callback || !Node::init())
        return false;
    m_callback = callback;
    m_anim = anim::AnimNode::create(kFile, 1, this);
    if (m_anim) {
        addChild(m_anim);
        m_anim->setVisible(true);
        m_anim->playSection(kSection, true);
    }
    enableTouch(this, this, true);
    return true;
}

void TouchAnim::onAnimSectionEnd(int, const std::string&) { }

bool TouchAnim::onTouchBegan(engine::Touch*, engine::Event* event)
{
    // Off first: the callback usually closes the screen, and a second finger
    // in the same frame must not report again. A listener gone from the
    // dispatcher no longer swallows, so the touch is stopped by hand: the
    // tap that dismisses the prompt must not also press what lies below.
    disableTouch();
    if (event)
        event->stopPropagation();
    m_callback(this);
    return true;
}
