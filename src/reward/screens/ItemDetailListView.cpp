/*
 * Builds the viewer around a list of pages and swaps the figure, foot and head of the current page
 * on each turn. Arrows and flicks both go through turn, which records the old and new page with
 * setNowPart and lets itemView exchange their nodes, at once or with a slide. m_busy holds off
 * further turns during a slide, and m_closing does so once the close has begun. Closing runs
 * through the numbered steps of popSection, which the callbacks of the two requests carry on until
 * the scene is popped.
 */
#include "reward/screens/ItemDetailListView.h"

#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/requests/ItemDetailGuardianConnect.h"

#include "equip/data/UserEquipmentManager.h"
#include "ui/ArrowAction.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <string>

// ---- DetailTapLayerColor ----

DetailTapLayerColor* DetailTapLayerColor::create(const engine::Color4B& color, float width, float height)
{
    auto* layer = new DetailTapLayerColor();
    return engine::autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

void DetailTapLayerColor::setOnFlick(std::int8_t code, std::function<void()> handler)
{
    m_handlers[code] = std::move(handler);
}

// A code without a handler returns before the lock is set, so it does not use up the half second.
// With a handler the lock is set even when the page turn was refused.
void DetailTapLayerColor::onFlick(std::int8_t code)
{
    if (m_locked)
        return;
    const auto found = m_handlers.find(code);
    if (found == m_handlers.end() || !found->second)
        return;
    // Works on a copy, so the handler may replace its own entry through setOnFlick while it runs.
    const std::function<void()> handler = found->second;
    handler();
    m_locked = true;
    scheduleOnce([this](float) { m_locked = false; }, kLockSeconds, "flick_lock");
}

bool DetailTapLayerColor::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!TapLayerColor::onTouchBegan(touch, event))
        return false;
    // Both points start at this touch, so that the first move is measured from here and not from
    // where an earlier touch ended.
    setFlickStartPoint(touch->getLocation());
    setFlickEndPoint(touch->getLocation());
    initFlickFlg();
    return true;
}

// The flick is acted on while the finger still moves, not when it lifts. Several moves of one
// gesture can give the same code, and the lock in onFlick keeps them from turning several pages.
void DetailTapLayerColor::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    setFlickEndPoint(touch->getLocation());
    setFlickFlg();
    onFlick(getFlickFlg());
}

void DetailTapLayerColor::onTouchEnded(engine::Touch*, engine::Event*) { initFlickFlg(); }

void DetailTapLayerColor::onTouchCanceled(engine::Touch*, engine::Event*) { initFlickFlg(); }

// ---- ItemDetailListView ----

namespace {

constexpr float kCounterFont = 14;
constexpr float kCounterHeight = 25;
constexpr float kCounterMargin = 5;
constexpr float kArrowInset = 30;
// The figure is added without an order of its own. The arrows are ordered above it, the tap layer
// above the arrows, and the foot, counter and head above the tap layer.
constexpr int kArrowZ = 1;
constexpr int kTapZ = 2;
constexpr int kFootZ = 3;
constexpr int kHeadZ = 4;

// Lets the callers place and animate the result without a null check when a page or the layout has
// nothing to give.
engine::Node* orEmpty(engine::Node* node) { return node ? node : engine::Node::create(); }

} // namespace

MyScene* ItemDetailListView::scene(
    const Pages& pages, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg, std::uint8_t slotId)
{
    // The scene first: among back-key handlers of one priority the newest
    // answers, and the header's close must come after the scene's own.
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    ItemDetailListView* view = create(pages, startId, std::move(onPop), viewFlg, updateFlg, slotId);
    if (!view)
        return nullptr;
    scene->setName(kSceneLayerName);
    scene->addChild(view);
    return scene;
}

MyScene* ItemDetailListView::scene(
    ItemDetailPart* page, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg, std::uint8_t slotId)
{
    // A null page gives a list without a usable page, which init refuses.
    return scene(Pages { page }, startId, std::move(onPop), viewFlg, updateFlg, slotId);
}

ItemDetailListView* ItemDetailListView::create(
    const Pages& pages, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg, std::uint8_t slotId)
{
    auto* view = new ItemDetailListView();
    return engine::autoreleaseIfInitialised(view, view->init(pages, startId, std::move(onPop), viewFlg, updateFlg, slotId));
}

bool ItemDetailListView::init(
    const Pages& pages, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg, std::uint8_t slotId)
{
    if (!Node::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setContentSize(visible);
    setName(kSceneLayerName);
    m_onPop = std::move(onPop);
    m_viewFlg = viewFlg;
    m_updateFlg = updateFlg;
    m_slotId = slotId;

    if (updateFlg) {
        m_guardianConnect = ItemDetailGuardianConnect::create();
        m_equipmentConnect = ItemDetailEquipmentConnect::create(slotId);
        // Both requests are needed with the update flag, even if the list holds pages of one type,
        // so the view fails as a whole when either is missing.
        if (!m_guardianConnect || !m_equipmentConnect)
            return false;
        addChild(m_guardianConnect);
        addChild(m_equipmentConnect);
        for (ItemDetailPart* page : pages) {
            if (!page)
                continue;
            // Pages of one type share one request, which is how changes made on several pages go
            // out together at the close.
            if (page->getType() == ItemDetailPart::Equipment) {
                page->setItemDetailEquipmentConnect(m_equipmentConnect);
            } else if (page->getType() == ItemDetailPart::UserGuardian) {
                page->setItemDetailGuardianConnect(m_guardianConnect);
                // A uid of 0 means that the page names no main guardian, and the request is then
                // left as it was.
                if (const std::uint32_t main = page->getMainGuardianUid())
                    m_guardianConnect->setPrevMainUid(main);
            }
        }
    }

    if (engine::Sprite* bg = engine::Sprite::create(kBackground)) {
        bg->setPosition(visible.width / 2, visible.height / 2);
        addChild(bg);
    }
    m_header = HeaderEx::createClose("詳細", [this] { scenePop(); });
    float headerHeight = 0;
    if (m_header) {
        headerHeight = m_header->getContentSize().height;
        m_header->setPosition(visible.width / 2, visible.height - headerHeight / 2);
        addChild(m_header, HeaderEx::kLocalZ);
    }

    // Page numbers count from 1 and null pages take none, so a page's number is its index in
    // m_order plus 1. getNextPart and getPrevPart depend on this.
    std::uint32_t number = 1;
    for (ItemDetailPart* page : pages) {
        if (!page)
            continue;
        m_pages[page->getDetailId()] = page;
        m_order.push_back(page->getDetailId());
        page->setAtNum(number++);
        // A page listed twice is one node.
        if (!page->getParent())
            addChild(page);
    }
    // A list that is empty or holds just null pages makes no view; the code below relies on a
    // first entry.
    if (m_order.empty())
        return false;
    // A start id of 0, or one that no page has, opens the first page of the list.
    const auto start = startId != 0 ? m_pages.find(startId) : m_pages.end();
    m_nowPart = start != m_pages.end() ? start->second : m_pages[m_order.front()];

    // Both halves use the total, which has at least as many digits as any page number, so the
    // frame is sized once. Twelve pages are measured as "12/12" and the frame also holds "3/12".
    const std::string widest = std::to_string(m_order.size()) + "/" + std::to_string(m_order.size());
    engine::Label* measure = Layout::createDefaultLabel(widest, kCounterFont);
    const float counterWidth = (measure ? measure->getContentSize().width : 0) + 8;
    engine::Node* counter = Layout::makeBrackFrame({ counterWidth, kCounterHeight });
    counter = orEmpty(counter);
    counter->setContentSize({ counterWidth, kCounterHeight });
    counter->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    counter->setPosition(visible.width - kCounterMargin, visible.height - headerHeight);
    addChild(counter, kHeadZ);
    // Starts empty; the itemView call at the end of init writes the first number.
    m_pageLabel = Layout::createDefaultLabel("", kCounterFont);
    if (m_pageLabel) {
        m_pageLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        m_pageLabel->setPosition(counterWidth / 2, kCounterMargin);
        counter->addChild(m_pageLabel);
    }

    if (m_order.size() > 1) {
        m_arrows = true;
        const auto arrow = [this](std::uint8_t direction, float x, std::function<bool()> turnPage) {
            ArrowAction* button = ArrowAction::createRegularSize(direction, [turnPage](engine::Ref*) { turnPage(); }, kArrowImage);
            if (!button)
                return;
            if (TouchNode* touch = button->getTouchNode())
                touch->setTouchSe(TouchSe::Flick);
            button->setPosition(x, kRestY);
            addChild(button, kArrowZ);
        };
        arrow(ArrowAction::Right, visible.width - kArrowInset, [this] { return turnNext(); });
        arrow(ArrowAction::Left, kArrowInset, [this] { return turnPrev(); });
    }

    m_tapLayer = DetailTapLayerColor::create(engine::Color4B(0, 0, 0, 0), visible.width, visible.height);
    if (m_tapLayer) {
        // The sound is played when the page did change. With a single page the neighbour is the
        // page itself, itemView refuses it, and the flick stays silent.
        const auto flick = [](ItemDetailListView* view, bool next) {
            return [view, next] {
                if (next ? view->turnNext() : view->turnPrev())
                    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
            };
        };
        // A flick to the left pulls the next page in from the right, the same turn as the right
        // arrow.
        m_tapLayer->setOnFlick(TapLayerColor::kFlickLeft, flick(this, true));
        m_tapLayer->setOnFlick(TapLayerColor::kFlickRight, flick(this, false));
        addChild(m_tapLayer, kTapZ);
    }
    // Comes last because it reads the content size, the header's height and the counter label set
    // up above. m_prevPart is still null here, so the first page is not refused as already shown.
    itemView(AtOnce);
    return true;
}

void ItemDetailListView::setUserEquipmentManager(UserEquipmentManager* manager)
{
    // The view keeps a reference, since popSection uses the manager as late as the close.
    m_equipmentManager = engine::RefPtr<UserEquipmentManager>(manager);
}

ItemDetailPart* ItemDetailListView::pageAt(std::size_t index) const
{
    if (index >= m_order.size())
        return nullptr;
    const auto found = m_pages.find(m_order[index]);
    return found == m_pages.end() ? nullptr : found->second;
}

// Has to be followed by itemView, which compares the two pages and carries the parameter data from
// the old one to the new one. Calling it twice in a row loses the page that is on screen.
void ItemDetailListView::setNowPart(ItemDetailPart* page)
{
    m_prevPart = m_nowPart;
    m_nowPart = page;
}

ItemDetailPart* ItemDetailListView::getNextPart() const
{
    if (!m_nowPart)
        return nullptr;
    const std::size_t n = m_nowPart->getAtNum();
    // The number counted from 1 is also the index of the following page. Among three pages, page 2
    // gives index 2, which is page 3, and page 3 wraps to index 0.
    return n >= m_order.size() ? pageAt(0) : pageAt(n);
}

ItemDetailPart* ItemDetailListView::getPrevPart() const
{
    if (!m_nowPart)
        return nullptr;
    const std::size_t n = m_nowPart->getAtNum();
    // The page before lies at the number minus 2. Among three pages, page 3 gives index 1, which
    // is page 2, and page 1 wraps to index 2.
    return n < 2 ? pageAt(m_order.size() - 1) : pageAt(n - 2);
}

bool ItemDetailListView::turn(ItemDetailPart* page, std::uint8_t viewType)
{
    // Tested before setNowPart, since a refused turn must leave the current and previous page as
    // they are.
    if (m_busy || m_closing)
        return false;
    setNowPart(page);
    return itemView(viewType);
}

bool ItemDetailListView::turnNext() { return !m_busy && turn(getNextPart(), FromRight); }

bool ItemDetailListView::turnPrev() { return !m_busy && turn(getPrevPart(), FromLeft); }

bool ItemDetailListView::itemView(std::uint8_t viewType)
{
    if (!m_nowPart || m_nowPart == m_prevPart)
        return false;
    // The parameter data follows the player from page to page. It is handed over before the new
    // page makes its nodes, so they can be built from it.
    if (m_prevPart) {
        m_paramData = m_prevPart->getParamData();
        m_nowPart->setParamData(m_paramData);
    }
    const engine::Size size = getContentSize();
    // The old nodes remain children of the view, which keeps them alive through the slide; these
    // pointers are needed to remove them afterwards.
    engine::Node* oldFigure = m_figure;
    engine::Node* oldFoot = m_foot;
    engine::Node* oldHead = m_head;
    m_figure = orEmpty(m_nowPart->makeChar());
    m_foot = orEmpty(m_nowPart->makeDetailFoot(m_viewFlg, m_updateFlg));
    m_head = orEmpty(m_nowPart->makeDetailHead(m_viewFlg, m_updateFlg));
    // A page hands out its nodes again on every visit; ones still shown by
    // the slide that is ending are taken over.
    for (engine::Node* node : { m_figure, m_foot, m_head }) {
        if (node->getParent())
            node->removeFromParentAndCleanup(false);
    }
    addChild(m_figure);
    addChild(m_foot, kFootZ);
    addChild(m_head, kHeadZ);
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    m_foot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    m_foot->setPosition(size.width / 2, 0);
    m_head->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // The head's top edge meets the middle of the header: with a header 40 high it lies 20 below
    // the top of the view.
    m_head->setPosition(size.width / 2, size.height - headerHeight / 2);

    const auto remove = [](engine::Node* node) {
        if (node && node->getParent())
            node->removeFromParent();
    };
    const engine::Vec2 rest(size.width / 2, kRestY);
    if (viewType == AtOnce) {
        remove(oldFigure);
        remove(oldFoot);
        remove(oldHead);
        m_figure->setPosition(rest);
    } else {
        m_busy = true;
        // Heads do not slide. The old one vanishes at the start and the new one appears when its
        // figure has come to rest.
        if (oldHead)
            oldHead->setVisible(false);
        // Minus 1 moves everything to the left for a page that enters from the right, plus 1 the
        // other way round.
        const float d = viewType == FromRight ? -1.0f : 1.0f;
        if (oldFigure) {
            // Goes a full figure width past the edge. In a view 320 wide, a figure 100 wide
            // leaving to the left ends at 160 - (160 + 100) = -100.
            const float x = size.width / 2 + d * (size.width / 2 + oldFigure->getContentSize().width);
            oldFigure->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, { x, oldFigure->getPositionY() }),
                engine::CallFunc::create([oldFigure, oldFoot, oldHead, remove] {
                    // The figure is removed last, because this callback belongs to the action
                    // running on it.
                    remove(oldFoot);
                    remove(oldHead);
                    remove(oldFigure);
                })));
        } else {
            // Without an old figure there is no slide to end with the removal, so the foot and
            // head go now. The test below then leaves the removed foot alone.
            remove(oldFoot);
            remove(oldHead);
        }
        if (oldFoot && oldFigure) {
            const float x = size.width / 2 + d * (size.width / 2 + oldFoot->getContentSize().width / 2);
            oldFoot->runAction(engine::MoveTo::create(kSlideSeconds, { x, 0 }));
        }
        const float footWidth = m_foot->getContentSize().width;
        // The new foot starts right beside the old one, and the two move as one strip. From the
        // right, with a foot and view 320 wide, it starts at 160 + 320 = 480 and so covers 320 to
        // 640.
        const float startX = footWidth / 2 - d * footWidth;
        m_figure->setPosition(startX, rest.y);
        engine::Node* head = m_head;
        m_head->setVisible(false);
        m_figure->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, rest),
            engine::CallFunc::create([this, head] {
                head->setVisible(true);
                // The end of the new figure's slide is what admits the next turn; if this callback
                // did not run, the view would ignore arrows and flicks from then on.
                m_busy = false;
            })));
        m_foot->setPositionX(startX);
        m_foot->runAction(engine::MoveTo::create(kSlideSeconds, { footWidth / 2, 0 }));
    }
    if (m_pageLabel)
        m_pageLabel->setString(std::to_string(m_nowPart->getAtNum()) + "/" + std::to_string(m_order.size()));
    return true;
}

void ItemDetailListView::scenePop()
{
    // A close tapped again while the changes go out sends nothing twice.
    if (m_closing)
        return;
    m_closing = true;
    // Without the update flag there are no requests, so the close goes straight to the last step.
    popSection(m_updateFlg ? 0 : 3);
}

// Step 1 sends the guardian changes, step 2 the equipment changes, and a number from 3 up pops the
// scene. A step with nothing to send passes on directly; otherwise the request's callback calls
// the next step, after success and failure alike.
void ItemDetailListView::popSection(std::uint8_t section)
{
    switch (section) {
    case 0:
        popSection(1);
        return;
    case 1:
        if (m_guardianConnect && m_guardianConnect->check()) {
            m_guardianConnect->setOnFinishedUpdate([this] { popSection(2); });
            // A request given up leaves its parent before this runs.
            m_guardianConnect->setOnErr([this] {
                // Cleared so that getGuardianConnect does not hand out a request that is no longer
                // a child.
                m_guardianConnect = nullptr;
                popSection(2);
            });
            m_guardianConnect->connect();
            return;
        }
        popSection(2);
        return;
    case 2:
        if (m_equipmentConnect && m_equipmentConnect->check()) {
            m_equipmentConnect->setOnFinishedUpdate([this] { popSection(3); });
            m_equipmentConnect->setOnErr([this] {
                m_equipmentConnect = nullptr;
                popSection(3);
            });
            m_equipmentConnect->connect();
            // Reached just when equipment changes go out; a close without any leaves the manager's
            // cache as it is.
            if (m_equipmentManager)
                m_equipmentManager->cacheClear();
            return;
        }
        popSection(3);
        return;
    default: {
        // Popping the scene can drop the last other reference to the view, and m_onPop is still
        // read after it.
        const engine::RefPtr<ItemDetailListView> keep(this);
        engine::Director::getInstance()->popScene();
        // The copy lets the callback replace m_onPop through setOnPop while it runs.
        if (const OnPop onPop = m_onPop)
            onPop();
        return;
    }
    }
}
