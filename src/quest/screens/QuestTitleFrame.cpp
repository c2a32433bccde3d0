/*
 * Builds a picture with a label as its child and takes its own size from the picture. setTitle()
 * writes straight to the label made in init(), so it relies on create() having succeeded.
 */
#include "quest/screens/QuestTitleFrame.h"

#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

QuestTitleFrame* QuestTitleFrame::create(const std::string& title)
{
    auto* frame = new QuestTitleFrame();
    return engine::autoreleaseIfInitialised(frame, frame->init(title));
}

bool QuestTitleFrame::init(const std::string& title)
{
    if (!Node::init())
        return false;
    engine::Sprite* base = Layout::createSpriteOrEmpty(kBaseImage);
    const engine::Size size = base->getContentSize();
    base->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(base);
    m_label = Layout::createDefaultLabel(title, 12);
    m_label->enableOutline(engine::Color4B::BLACK, 1);
    // Lines of a wrapped title move closer together: a line height of 20 becomes 12.
    m_label->setLineHeight(m_label->getLineHeight() * 0.6f);
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
    base->addChild(m_label);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the centre anchor this puts the lower left corner on the parent's origin until the
    // caller moves the plate.
    setPosition(size.width * 0.5f, size.height * 0.5f);
    return true;
}

void QuestTitleFrame::setTitle(const std::string& title)
{
    m_label->setString(title);
}
