/*
 * Gives the result popups their common frame, way out and row painting. initFrame must succeed
 * first: it sets m_frame, from which base() and baseSize() serve the drawing methods. Rows and
 * total boxes go in at z-order 2 and the surrounding frame at 1, so the rows stay in front
 * whichever is drawn first. The arrow button leads to callBackPopScene, where canClose can refuse.
 */
#include "battle/flow/BattleResultPopup.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>

// Wraps the popup in a scene and returns it; putting that scene on the director's stack is left to
// the caller.
MyScene* BattleResultPopup::pushScene(BattleResultPopup* popup)
{
    MyScene* scene = sceneOver(popup, getNowSceneRender(), kSceneTag);
    // Named as the popup it holds, for the scene log.
    if (scene && popup)
        scene->setName(popup->getDumpKind());
    return scene;
}

std::string BattleResultPopup::multiplierText(const ResultBonusRate& bonus)
{
    char text[64];
    // A set flag with 1.5 gives ×1.5倍; a cleared flag gives ×1.0倍 whatever the rate.
    std::snprintf(text, sizeof text, "×%.1f倍", static_cast<double>(effectiveRate(bonus)));
    return text;
}

bool BattleResultPopup::initFrame(const engine::Size& size, const std::string& title, float nextX)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_frame = PopupBase::createPopupSizeSpecification(size, title, "", nullptr, "", nullptr, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    const engine::Size frameSize = baseSize();
    // A nextX of 0 is a real position at the left edge. The handler holds a bare this, so the
    // button must not outlive the popup.
    m_frame->addYesArrowButton({ nextX < 0 ? frameSize.width / 2 : nextX, 56 }, kNext,
        [this](engine::Ref* button) { callBackPopScene(button); });
    return true;
}

void BattleResultPopup::callBackPopScene(engine::Ref*)
{
    // Asked at each press, so a popup can refuse now and agree later. popScene takes off the top
    // scene, which has to be this popup's.
    if (canClose())
        engine::Director::getInstance()->popScene();
}

engine::Node* BattleResultPopup::base() const
{
    // Null until initFrame has made the frame; a frame without a base stands in for it.
    return m_frame && m_frame->getBase() ? m_frame->getBase() : m_frame;
}

engine::Size BattleResultPopup::baseSize() const
{
    return base() ? base()->getContentSize() : engine::Size();
}

engine::Label* BattleResultPopup::makeLabel(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(engine::Color4B(colour, 255));
    return label;
}

void BattleResultPopup::drawRow(const std::string& label, const std::string& value, float y, float size,
    const std::string& icon, bool whiteValue, float extra, float iconDy)
{
    engine::Node* node = base();
    const engine::Size frame = baseSize();
    // On a base 300 wide the plate runs from x 30 to 270, the label starts at 33 and the value
    // ends at 263.
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase({ frame.width * 0.8f, size + extra });
    plate->setPosition(frame.width / 2, y + size / 2);
    node->addChild(plate, 2);
    if (!label.empty()) {
        engine::Label* text = makeLabel(label, size, NamedColor::WHITE);
        text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        text->setPosition(plate->getPositionX() - plate->getContentSize().width / 2 + 3, y);
        node->addChild(text, 2);
    }
    engine::Label* number
        = makeLabel(value, size, whiteValue && !label.empty() ? NamedColor::WHITE : NamedColor::YELLOW);
    number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    number->setPosition(frame.width * 0.9f - 7, y);
    node->addChild(number, 2);
    if (icon.empty())
        return;
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
        // The icon ends where the value begins, so a longer value pushes it further left.
        const float valueLeft = number->getPositionX() - number->getContentSize().width;
        picture->setPosition(valueLeft - picture->getContentSize().width / 2, y + iconDy);
        node->addChild(picture, 2);
    }
}

void BattleResultPopup::drawFrameAround(float top, float bottom, float centreY)
{
    const engine::Size frame = baseSize();
    // top and bottom give just the height and centreY alone places the frame, so the caller keeps
    // the three in step.
    engine::Scale9Sprite* around = Layout::makePopupFrame({ frame.width * 0.9f, top - bottom });
    around->setPosition(frame.width / 2, centreY);
    base()->addChild(around, 1);
}

void BattleResultPopup::drawTotalBox(const std::string& label, const std::string& value, const engine::Color3B& colour,
    const engine::Vec2& at, const engine::Vec2& labelAnchor, float widthShare, float gap, const std::string& icon,
    float iconDy, const engine::Vec2& valueAnchor, const engine::Vec2& valuePosition)
{
    engine::Node* node = base();
    const engine::Size frame = baseSize();
    engine::Label* text = makeLabel(label, 20, NamedColor::WHITE);
    text->setAnchorPoint(labelAnchor);
    text->setPosition(at);
    node->addChild(text, 2);
    // The box starts at the label's right edge, whatever its anchor.
    const float labelRight = at.x + text->getContentSize().width * (1 - labelAnchor.x);
    // For a label 60 wide at x 100 the right edge is 160 with anchor 0, 130 with 0.5 and 100 with
    // 1.
    engine::Scale9Sprite* box = Layout::makeDarkBrownBase({ frame.width * widthShare, 31 });
    const engine::Size boxSize = box->getContentSize();
    box->setPosition(labelRight + boxSize.width / 2 + gap, at.y + boxSize.height / 2 - 8);
    node->addChild(box, 2);
    if (!icon.empty()) {
        if (engine::Sprite* picture = engine::Sprite::create(icon)) {
            picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
            // The icon and the value are children of the box, so their positions count from its
            // lower left corner, unlike at, which is on the base.
            picture->setPosition(0, boxSize.height / 2 + iconDy);
            box->addChild(picture);
        }
    }
    engine::Label* number = makeLabel(value, 20, colour);
    number->setAnchorPoint(valueAnchor);
    number->setPosition(valuePosition);
    box->addChild(number);
}
