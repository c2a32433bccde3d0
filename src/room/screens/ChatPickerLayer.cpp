/*
 * Sets up a looping pager with a page header and two arrows, and leaves the pages and the header
 * pictures to the subclass. The layer is its pager's data source and its listener at once, so the
 * end of a page move comes back here and redraws the header. The pager counts pages from 0, the
 * header from 1, so one is added on the way. A subclass must set the fields its pages and header
 * depend on before it calls init, which already loads pages and asks for the first picture.
 */
#include "room/screens/ChatPickerLayer.h"

#include "ui/ArrowAction.h"
#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

constexpr engine::Color4B kDeepGrey { 61, 52, 46, 255 };

} // namespace

bool ChatPickerLayer::init(const engine::Size& size, std::uint16_t pageCount, int headerTag, int labelTag)
{
    if (!Node::init())
        return false;
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    m_pageCount = pageCount;
    m_headerTag = headerTag;
    m_labelTag = labelTag;
    m_pager = FeedPageLayer::create(this, pageCount, 0);
    if (!m_pager)
        return false;
    m_pager->setPosition(size.width / 2, size.height / 2);
    m_pager->setListener(this);
    m_pager->setLoop(true);
    m_pager->reloadPage();
    addChild(m_pager, kPagerZ);
    // The header hangs on the pager, so the pager has to exist before this first drawing; later
    // ones come through onFeedPageEnd.
    pageNumUpdate(1);
    makeFeedPage();
    enableTouch(this, this, true);
    return true;
}

bool ChatPickerLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) { return isTouch(touch, event); }

// Covers both the finger's drag and the movement after it, when the current page index may not
// match what is under the finger.
bool ChatPickerLayer::isPagerBusy() const { return m_pager->isFlick() || m_pager->isPageMoving(); }

void ChatPickerLayer::onFeedPageEnd() { pageNumUpdate(static_cast<std::uint16_t>(m_pager->getNowPage() + 1)); }

void ChatPickerLayer::pageNumUpdate(std::uint16_t page)
{
    const engine::Size pagerSize = m_pager->getContentSize();
    // The picture depends on the page and is replaced on each call, while the label is kept and
    // gets a new text. On the first call there is nothing to remove.
    m_pager->removeChildByTag(m_headerTag);
    engine::Sprite* header = Layout::createSpriteOrEmpty(headerImage(page));
    header->setAnchorPoint({ 0, 0.5f });
    header->setPosition(15, pagerSize.height - header->getContentSize().height / 2 - 15);
    m_pager->addChild(header, 0, m_headerTag);
    auto* label = dynamic_cast<engine::Label*>(m_pager->getChildByTag(m_labelTag));
    if (!label) {
        label = engine::Label::createWithTTF("", "FOT-RodinPro-B.otf", 10);
        label->setTextColor(kDeepGrey);
        m_pager->addChild(label, 0, m_labelTag);
    }
    // Two five-digit numbers, the slash, nine UTF-8 bytes for the word and the terminator take 21
    // bytes, so the text fits.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%dページ", page, m_pageCount);
    label->setString(text);
    // Placed after the text is set, because the height used here comes from the label's content.
    label->setPosition(pagerSize.width * 0.86f, pagerSize.height - label->getContentSize().height / 2 - 18);
}

void ChatPickerLayer::makeFeedPage()
{
    const engine::Size size = getContentSize();
    ArrowAction* next = ArrowAction::createRegularSize(
        ArrowAction::Right, [this](engine::Ref*) { m_pager->pageMoveStart(FeedPageLayer::Next, 0); }, kArrowImage);
    ArrowAction* previous = ArrowAction::createRegularSize(
        ArrowAction::Left, [this](engine::Ref*) { m_pager->pageMoveStart(FeedPageLayer::Previous, 0); }, kArrowImage);
    for (ArrowAction* arrow : { next, previous })
        if (arrow && arrow->getTouchNode())
            arrow->getTouchNode()->setTouchSe(TouchSe::Flick);
    if (next) {
        next->setPosition(size.width - 2, size.height / 2);
        addChild(next, kArrowZ);
    }
    if (previous) {
        previous->setPosition(2, size.height / 2);
        addChild(previous, kArrowZ);
    }
}
