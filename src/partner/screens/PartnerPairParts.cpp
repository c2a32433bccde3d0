/*
 * Thin helpers over the engine's label, touch, scene and frame calls, so that the pair's screens
 * look and move alike. None of them keeps state. The two replace functions take the result of a
 * scene factory directly, and a null one leaves the current screen up.
 */
#include "partner/screens/PartnerPairParts.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

engine::Label* PartnerPairParts::outlined(
    const std::string& text, float size, const engine::Color3B& outline, float lineScale)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    // The scale works on the line height the font gave the label, so it has to come after
    // creation: a height of 20 at a scale of 1.5 becomes 30.
    label->setLineHeight(label->getLineHeight() * lineScale);
    return label;
}

TouchNode* PartnerPairParts::makeButton(engine::Node* button, const TouchNode::Callback& tap, TouchSe sound)
{
    TouchNode* touch = TouchNode::addTouchNode(button, tap, nullptr, nullptr, nullptr, nullptr, nullptr, sound);
    if (touch) {
        touch->setScaleFlg(true, 1, 1.2f);
        touch->setSwallowTouch(true);
    }
    return touch;
}

void PartnerPairParts::replaceRunning(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

void PartnerPairParts::replaceRoot(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceRootScene(scene);
}

engine::Node* PartnerPairParts::addCentredFrame(engine::Node* screen, const engine::Size& size)
{
    engine::Scale9Sprite* frame = Layout::makePopupFrame(size);
    if (!frame)
        return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The visible origin is added because the visible area need not start at 0,0.
    frame->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    screen->addChild(frame);
    return frame;
}
