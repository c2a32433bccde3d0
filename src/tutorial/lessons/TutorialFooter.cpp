/*
 * Builds a footer bar whose buttons react to a press but lead nowhere. reload lays out one half of
 * the shared button table as a row over a base strip and registers each button's touch node under
 * its tag, so that a lesson can find it and install a tap. init stores the page before calling
 * reload, which picks the half by it.
 */
#include "tutorial/lessons/TutorialFooter.h"

#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

engine::Sprite* spriteOf(const char* image)
{
    engine::Sprite* sprite = engine::Sprite::create(image);
    // An image that fails to load gives an empty sprite, so the layout below can use the result
    // without a check.
    return sprite ? sprite : engine::Sprite::create();
}

} // namespace

TutorialFooter* TutorialFooter::create(bool secondPage)
{
    auto* footer = new TutorialFooter();
    return engine::autoreleaseIfInitialised(footer, footer->init(secondPage));
}

bool TutorialFooter::init(bool secondPage)
{
    if (!Node::init())
        return false;
    m_secondPage = secondPage;
    reload();
    return true;
}

void TutorialFooter::reload()
{
    // The registered touch nodes belong to buttons that the next line removes, so the registry is
    // emptied first.
    clearButtonNodes();
    removeAllChildren();

    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* base = Layout::makeFooterBase({ 0, 0 });
    base->setContentSize({ visibleWidth, base->getContentSize().height });
    const engine::Size baseSize = base->getContentSize();
    base->setPosition(baseSize.width / 2, baseSize.height / 2);
    addChild(base, 1);

    ModalLayer* row = ModalLayer::create(this);
    // The first page takes table entries 0 to 5, the second 6 to 11.
    const std::size_t first = m_secondPage ? kRowsPerPage : 0;
    float rightEdge = 0;
    for (std::size_t i = first; i < first + kRowsPerPage; ++i) {
        const ButtonEntry& entry = buttonTable()[i];
        engine::Sprite* button = spriteOf(entry.image);
        button->setTag(entry.tag);
        button->setName(entry.name);
        const float halfWidth = button->getContentSize().width / 2;
        // Buttons stand edge to edge with a gap of 0.5. With widths of 100, the first centre is
        // 50.5 and its right edge 100.5, the second centre 151 and its edge 201.
        const float x = rightEdge + halfWidth + 0.5f;
        button->setPosition(x, baseSize.height / 2 - 1);
        row->addChild(button);
        // Press feedback and sound only: a lesson installs the tap it wants.
        setButtonNode(entry.tag, button,
            TouchNode::addTouchNode(
                button, [](engine::Ref*) {}, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select));
        rightEdge = x + halfWidth;
    }
    row->setContentSize({ rightEdge, baseSize.height });
    row->setAnchorPoint({ 0.5f, 0.5f });
    row->setPosition(baseSize.width / 2, baseSize.height / 2);
    row->setEnable(true, true);
    addChild(row, 2);

    addDecorations(baseSize.width / 2, rightEdge, baseSize.height);

    setContentSize(baseSize);
    setAnchorPoint({ 0.5f, 0.5f });
    // Spans the whole bar beneath the base (1) and the row (2), and so takes touches that land
    // beside the buttons.
    ModalLayer* blocker = ModalLayer::create(this, baseSize);
    blocker->setPosition(baseSize.width / 2, baseSize.height / 2);
    blocker->setEnable(true, true);
    addChild(blocker, 0);
    setLocalZOrder(kLocalZ);
}
