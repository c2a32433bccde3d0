/*
 * Reuses the popup bottom's mini frame as a plain text notice, shown from the moment it is
 * created.
 */
#include "ui/PopViewReportLayer.h"

#include "ui/NamedColor.h"

#include "engine/Label.h"

PopViewReportLayer* PopViewReportLayer::create(const std::string& text)
{
    auto* layer = new PopViewReportLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(text));
}

bool PopViewReportLayer::init(const std::string& text)
{
    // The base makes m_miniFrame, so nothing below may run before it.
    if (!PopViewScene::init())
        return false;
    engine::Label* label = engine::Label::createWithTTF(
        text, "FOT-RodinPro-B.otf", kFontSize, engine::Size::ZERO, engine::TextHAlignment::Center);
    label->setTextColor(NamedColor::YELLOW_4B);
    const engine::Size frame = m_miniFrame->getContentSize();
    label->setPosition(frame.width / 2, frame.height / 2);
    m_miniFrame->addChild(label, 0);
    // The base's init left the frame at opacity 0; this makes it visible with the label in it.
    m_miniFrame->setOpacity(255);
    m_miniFrame->setPosition(engine::Vec2::ZERO);
    return true;
}
