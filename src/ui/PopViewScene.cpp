/*
 * Builds the mask and the mini frame, and switches the frame between hidden and shown purely by
 * opacity, so it stays a child throughout. unlockSystemPopView clears the last notice, shows the
 * frame and fills it through addUnlockNotice, which takes the rank from one source function shared
 * by the whole program.
 */
#include "ui/PopViewScene.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kNoticeFontSize = 16;
constexpr float kBalloonWidth = 160;
constexpr float kBalloonHeight = 85;
constexpr const char* kBalloonTail = "Telescopic/General/LargeBalloonWhiteRoot.png";
constexpr const char* kNavigator = "Parts/General/ChibiNavigator.png";

// Built on first use and handed out by reference, so setUnlockRankSource can assign into it
// whatever the order of static initialisation.
PopViewScene::UnlockRankSource& unlockRankSource()
{
    static PopViewScene::UnlockRankSource source;
    return source;
}

engine::Label* noticeLabel(const std::string& text, const engine::Color3B& color, float x, float y)
{
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, kNoticeFontSize, engine::Size::ZERO, engine::TextHAlignment::Center);
    label->setTextColor(engine::Color4B(color, 255));
    label->setPosition(x, y);
    return label;
}

} // namespace

bool PopViewScene::init()
{
    if (!Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Without its layout file the frame stays an empty node: the popup above
    // it does not depend on it, and the notices then show nothing.
    m_miniFrame = engine::layout::createNode(kMiniFrameFile);
    if (!m_miniFrame)
        m_miniFrame = engine::Node::create();
    m_miniFrame->setPosition(visible.width / 2 + origin.x, visible.height / 2 + origin.y);
    m_miniFrame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(m_miniFrame, kMiniFrameTag, kMiniFrameTag);
    // Its opacity must reach what the layout put in it, or the hidden frame
    // covers the popup over it.
    closePopView();
    if (!getChildByName(kMaskName)) {
        auto* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskAlpha), visible.width, visible.height);
        mask->setPosition(engine::Vec2::ZERO);
        addChild(mask, 0, kMaskName);
    }
    return true;
}

// The cascade is set again on each call because children added since the last one need it too;
// only then does opacity 0 hide them all.
void PopViewScene::closePopView()
{
    Layout::setCascadeOpacityEnabledAllChildren(m_miniFrame, true);
    m_miniFrame->setOpacity(0);
}

void PopViewScene::unlockSystemPopView(std::uint8_t kind)
{
    // Old parts go first, so showing a second notice does not stack it on the first.
    m_miniFrame->removeChildByTag(kNoticeTextTag);
    m_miniFrame->removeChildByTag(kNavigatorTag);
    m_miniFrame->removeChildByTag(kBalloonTag);
    m_miniFrame->setOpacity(255);

    addUnlockNotice(m_miniFrame, kind);
}

// Only adds: a caller using its own frame has to remove an earlier notice itself. Without a window
// the navigator is still added.
void PopViewScene::addUnlockNotice(engine::Node* frameNode, std::uint8_t kind)
{
    const engine::Size frame = frameNode->getContentSize();
    engine::Node* window = Layout::makeChatDetailWindow(engine::Size(kBalloonWidth, kBalloonHeight));
    if (window) {
        const engine::Size size = window->getContentSize();
        window->setPosition(10 + size.width / 2, frame.height / 2);
        frameNode->addChild(window, 0, kBalloonTag);

        if (engine::Sprite* tail = engine::Sprite::create(kBalloonTail)) {
            tail->setRotation(270);
            tail->setScale(0.5f);
            tail->setPosition(size.width + tail->getContentSize().width / 2 - 3, 20);
            window->addChild(tail);
        }
        // "Rank", the longest 32-bit int (11 characters) and the terminator take 16 bytes.
        char rank[32];
        std::snprintf(rank, sizeof rank, "Rank%d", getUnlockRank(kind));
        const float x = size.width / 2;
        const float y = size.height / 2;
        window->addChild(noticeLabel("この機能は", NamedColor::BLACK, x, y + 14));
        window->addChild(noticeLabel(rank, NamedColor::PINK, x, y - 6));
        window->addChild(noticeLabel("で解放されます", NamedColor::BLACK, x, y - 26));
    }
    if (engine::Sprite* navigator = engine::Sprite::create(kNavigator)) {
        navigator->setPosition(frame.width - navigator->getContentSize().width / 2 - 10, frame.height / 2);
        navigator->setTag(kNavigatorTag);
        frameNode->addChild(navigator);
    }
}

// Replaces the source for every later notice; an empty function brings all ranks back to 0.
void PopViewScene::setUnlockRankSource(UnlockRankSource source)
{
    unlockRankSource() = std::move(source);
}

int PopViewScene::getUnlockRank(std::uint8_t kind)
{
    // The source is asked only for kinds 1 to 6, and never while it is empty.
    if (kind < 1 || kind > 6 || !unlockRankSource())
        return 0;
    return unlockRankSource()(kind);
}
