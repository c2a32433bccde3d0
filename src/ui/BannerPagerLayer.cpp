/*
 * Shows a list of pictures as full-screen pages, with this layer standing between a FeedPageLayer
 * and the paths it holds. init stores the paths and the page size before it creates the pager,
 * because nodeAtPage and getPageSize answer from them. The pager takes its page nodes from
 * nodeAtPage, while taps on the side arrows reach it through movePage. Without a pager init fails,
 * but a missing arrow is just left out.
 */
#include "ui/BannerPagerLayer.h"

#include "core/SoundManager.h"
#include "ui/ArrowAction.h"
#include "ui/FeedPageMark.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <utility>

BannerPagerLayer* BannerPagerLayer::create(std::vector<std::string> pages, float footerHeight)
{
    auto* layer = new BannerPagerLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(std::move(pages), footerHeight));
}

bool BannerPagerLayer::init(std::vector<std::string> pages, float footerHeight)
{
    if (!engine::Node::init() || pages.empty())
        return false;
    m_pages = std::move(pages);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_pageSize = visible;
    const auto count = static_cast<std::uint16_t>(m_pages.size());

    FeedPageMark* mark = FeedPageMark::create(1, count, engine::Color4F(1, 1, 1, 1), engine::Color4F(1, 1, 0, 1), 4.0f, 22.0f);
    if (mark) {
        // Its lower edge two points into the footer.
        mark->setPosition(origin.x + visible.width / 2, origin.y + footerHeight + mark->getContentSize().height / 2 - 2);
        addChild(mark, 2);
    }
    m_pager = FeedPageLayer::create(this, count, 0);
    if (!m_pager)
        return false;
    m_pager->setAnchorPoint({ 0.5f, 0.5f });
    m_pager->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    m_pager->setListener(this);
    m_pager->setMark(mark);
    m_pager->setLoop(true);
    m_pager->reloadPage();
    addChild(m_pager, 1);

    const struct {
        std::uint8_t arrow;
        std::uint8_t move;
        int tag;
        bool right;
    } arrows[] { { ArrowAction::Right, FeedPageLayer::Next, kNextArrowTag, true },
        { ArrowAction::Left, FeedPageLayer::Previous, kPreviousArrowTag, false } };
    for (const auto& a : arrows) {
        // Copied so that the callback holds its own value: the array that a refers to is gone once
        // init returns.
        const std::uint8_t move = a.move;
        ArrowAction* arrow = ArrowAction::createRegularSize(
            a.arrow, [this, move](engine::Ref*) { movePage(move); }, "Parts/General/FlickIcon.png");
        if (!arrow)
            continue;
        // The arrow's own tap sound is off because movePage plays the flick sound itself.
        if (TouchNode* touch = arrow->getTouchNode())
            touch->setTouchSe(TouchSe::None);
        // For an arrow 30 wide this is 20, so on a screen 320 wide starting at x 0 the arrows
        // stand at 300 and 20.
        const float half = 5 + arrow->getContentSize().width / 2;
        arrow->setPosition(a.right ? origin.x + visible.width - half : origin.x + half, origin.y + visible.height / 2);
        addChild(arrow, 3, a.tag);
    }
    return true;
}

std::string BannerPagerLayer::getPageResourcePath(std::uint16_t page) const
{
    return page < m_pages.size() ? m_pages[page] : "";
}

engine::Node* BannerPagerLayer::nodeAtPage(FeedPageLayer* pager, std::uint16_t page)
{
    engine::Node* node = pager->getWaitPageNode() ? pager->getWaitPageNode() : pager->makeNewPageNode();
    // A reused node may still carry the picture of the page it showed before; without this the two
    // would lie on top of each other.
    node->removeChildByTag(kImageTag);
    const std::string path = getPageResourcePath(page);
    if (!path.empty()) {
        engine::Sprite* image = Layout::createSpriteOrEmpty(path);
        image->setName(path);
        image->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
        node->addChild(image, 0, kImageTag);
    }
    return node;
}

void BannerPagerLayer::movePage(std::uint8_t direction)
{
    if (!m_pager)
        return;
    m_pager->pageMoveStart(direction, 0);
    // Asked after the start, so a request that sets nothing moving makes no sound.
    if (m_pager->isPageMoving())
        SoundManager::makeFlickSoundFunction(nullptr)(this);
}
