/*
 * Builds one node per entry of the manager's map and gives them to a pager, while the figures on a
 * page are made only when that page is refreshed. init takes the manager over, then stacks
 * background, pager, frame and top bar by z-order, all measured from the background's size.
 * callbackRefresh does the filling: init calls it for the first page, and the pager's callback for
 * the pages that follow.
 */
#include "gacha/screens/PickupView.h"

#include "event/data/PickupManager.h"
#include "gacha/screens/PickupNodeBuilder.h"

#include "ui/FlickViewLayer.h"
#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstddef>
#include <cstdio>

PickupView* PickupView::create(PickupManager* manager, const std::string& topMessage)
{
    auto* view = new PickupView();
    return engine::autoreleaseIfInitialised(view, view->init(manager, topMessage));
}

bool PickupView::init(PickupManager* manager, const std::string& topMessage)
{
    if (!engine::Layer::init())
        return false;
    // An empty map has to be refused here, because the first page is taken with front() further
    // down.
    if (!manager || manager->getPicupMap().empty()) {
        std::fprintf(stderr, "[PickupView] no page to show\n");
        return false;
    }
    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (!background) {
        std::fprintf(stderr, "[PickupView] %s cannot be loaded\n", kBackground);
        return false;
    }
    // Another view showing the manager gives it up; it keeps its pick-ups.
    m_manager = manager;
    // A node has one parent at a time, so the manager must leave its old view before it is added
    // here. m_manager already holds a reference by then, which keeps the removal from freeing it.
    if (manager->getParent())
        manager->removeFromParent();
    addChild(manager);

    const engine::Size size = background->getContentSize();
    setContentSize(size);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, kBackgroundZ);

    for (const auto& [number, pickups] : manager->getPicupMap()) {
        engine::Node* page = engine::Node::create();
        page->setContentSize(size);
        m_pageOrder.push_back(page);
        // An entry is made even for an empty pick-up list, so callbackRefresh still knows the page
        // and shows it blank.
        auto& kept = m_pages[page];
        for (PickupBase* pickup : pickups)
            kept.emplace_back(pickup);
    }
    m_flickView = FlickViewLayer::create(engine::Color4B(255, 0, 0, 0), size.width, size.height, m_pageOrder);
    if (!m_flickView)
        return false;
    m_flickView->enabledDirections = TapLayerColor::kFlickLeft | TapLayerColor::kFlickRight;
    m_flickView->setAutoChange(static_cast<std::int8_t>(kAutoChangeSeconds), TapLayerColor::kFlickLeft);
    m_flickView->pageChangedCallback = [this](engine::Node* page) { callbackRefresh(page); };
    // The first page is filled by hand, so it does not depend on a page change.
    callbackRefresh(m_pageOrder.front());
    addChild(m_flickView, kPagerZ);

    // Centred on the background, the frame stands out by half the margin, 7 of 14, on each side.
    engine::Node* frame = Layout::makeSquareFlame(engine::Size(size.width + kFrameMargin, size.height + kFrameMargin));
    if (frame) {
        frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        frame->setPosition(size.width / 2, size.height / 2);
        addChild(frame, kFrameZ);
    }
    if (!topMessage.empty())
        setTopMessage(topMessage);
    return true;
}

void PickupView::setTopMessage(const std::string& text)
{
    // With the bar in place only its text changes; an empty text leaves the bar standing.
    if (m_topLabel) {
        m_topLabel->setString(text);
        return;
    }
    const engine::Size& size = getContentSize();
    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), size.width, kTopBarHeight);
    m_topLabel = engine::Label::createWithTTF(text, kFont, kTopFontSize);
    // Clearing the label lets a later call build the bar from the start.
    if (!bar || !m_topLabel) {
        m_topLabel = nullptr;
        return;
    }
    bar->setPosition(0, size.height - kTopBarHeight);
    m_topLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_topLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    m_topLabel->setPosition(size.width / 2, kTopTextRaise);
    bar->addChild(m_topLabel);
    addChild(bar, kTopBarZ);
}

void PickupView::callbackRefresh(engine::Node* page)
{
    const auto found = m_pages.find(page);
    if (found == m_pages.end())
        return;
    // Without this, a page shown again would carry a second set of figures.
    page->removeAllChildren();
    const std::vector<engine::RefPtr<PickupBase>>& pickups = found->second;
    const engine::Size& size = page->getContentSize();
    // Columns count from 1. A pick-up without a node still uses up its column, so if the second of
    // three fails, the others keep places 1 and 3 of 3.
    for (std::size_t column = 1; column <= pickups.size(); ++column) {
        const PickupBase* pickup = pickups[column - 1].get();
        engine::Node* node = PickupNodeBuilder::makeViewNode(pickup);
        if (!node)
            continue;
        node->setPosition(pickup->placeOnPage(column, pickups.size(), size));
        // Zero stands for no extra scale; multiplying by it would make the node vanish. The
        // product also decides the z-order below, cut to a whole number: 1.25 times 1.5 is 1.875
        // and gives 1.
        if (pickup->getAddScale() != 0)
            node->setScale(node->getScaleX() * pickup->getAddScale(), node->getScaleY() * pickup->getAddScale());
        // Nodes scaled to 2 or more lie above the others.
        page->addChild(node, static_cast<int>(node->getScaleX()));
    }
}
