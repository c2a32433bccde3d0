/*
 * Turns flicks and page requests into slides between page nodes that a data source supplies.
 * pageMoveStart settles the target page and the geometry, startSlide hangs the arriving page on
 * the one showing and runs the move, and pageMoveEnd swaps the nodes and ends in finishMove.
 * gotoPage stores a step that finishMove runs again after each slide until the target is reached.
 * The move state is the gate: it leaves Idle in startSlide and returns there in finishMove. The
 * two-page pager overrides the start, the end and the flicks, but shares startSlide, finishMove
 * and the step chain.
 */
#include "ui/FeedPageLayer.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "ui/FeedPageMark.h"
#include "ui/TouchSe.h"

#include <cstdlib>

namespace {
// Marks the slide on a page node, so that the destructor can stop it without touching other
// actions of the page.
constexpr int kMoveTag = 3;

engine::Node* newEmptyNode() { return engine::Node::create(); }
} // namespace

engine::Node* FeedPageLayerDataSource::nodeAtPage(FeedPageLayer*, std::uint16_t) { return newEmptyNode(); }

engine::Node* FeedDoublePageLayerDataSource::nodeAtPage(FeedDoublePageLayer*, std::uint16_t) { return newEmptyNode(); }

// The page size is read from the source once, here, and all later geometry uses that copy. Without
// a source init is not run and the pager counts as not initialised.
FeedPageLayer* FeedPageLayer::create(
    FeedPageLayerDataSource* dataSource, std::uint16_t pageCount, std::uint16_t firstPage)
{
    auto* pager = new FeedPageLayer();
    pager->m_dataSource = dataSource;
    const engine::Size size = dataSource ? dataSource->getPageSize() : engine::Size::ZERO;
    pager->m_pageSize = size;
    return engine::autoreleaseIfInitialised(pager, dataSource && pager->init(size, pageCount, firstPage));
}

// The first page is not checked against the count here; reloadPage shows nothing when it lies
// outside.
bool FeedPageLayer::init(const engine::Size& size, std::uint16_t pageCount, std::uint16_t firstPage)
{
    if (!ClippingLayer::init())
        return false;
    m_pageCount = pageCount;
    m_nowPage = firstPage;
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    TouchComplex::Init(this);
    enableTouch(this, this, false);
    return true;
}

FeedPageLayer::~FeedPageLayer()
{
    // The slide calls back into this pager; its page may outlive it. With
    // the director gone no action runs any more.
    if (m_nowPageNode && engine::Director::hasInstance())
        m_nowPageNode->stopActionByTag(kMoveTag);
    m_nowPageNode.reset();
    m_waitPageNode.reset();
    m_keptPages.clear();
    m_pendingAction = nullptr;
    m_chainedStep = nullptr;
}

// The one place where pages are asked for. The two-page pager overrides it, since its own source
// is a different type and m_dataSource stays null there.
engine::Node* FeedPageLayer::pageNode(std::uint16_t page)
{
    return m_dataSource ? m_dataSource->nodeAtPage(this, page) : nullptr;
}

engine::Node* FeedPageLayer::makeNewPageNode()
{
    engine::Node* node = engine::Node::create();
    node->setContentSize(m_pageSize);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return node;
}

// Cleanup is off because pages are moved between parents in the middle of a turn, and pageMoveEnd
// itself runs from an action on the page being detached.
void FeedPageLayer::detach(engine::Node* node)
{
    if (node && node->getParent())
        node->removeFromParentAndCleanup(false);
}

void FeedPageLayer::moveMark()
{
    if (m_mark)
        m_mark->updateMark(m_nowPage);
}

void FeedPageLayer::playFlickSound() const { TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick)); }

void FeedPageLayer::dropKeptPages()
{
    // The source may have handed a kept page out again as the current one; that page must stay on
    // the pager and only leaves the list.
    for (const engine::RefPtr<engine::Node>& page : m_keptPages)
        if (page != m_nowPageNode)
            detach(page.get());
    m_keptPages.clear();
}

void FeedPageLayer::reloadPage()
{
    dropKeptPages();
    detach(m_waitPageNode.get());
    detach(m_nowPageNode.get());
    m_waitPageNode.reset();
    m_nowPageNode.reset();
    if (m_nowPage < m_pageCount)
        m_nowPageNode = pageNode(m_nowPage);
    // The source may return a node that still sits under another parent, so it is detached before
    // it is added.
    if (m_nowPageNode) {
        detach(m_nowPageNode.get());
        m_nowPageNode->setPosition(engine::Vec2(m_pageSize.width / 2, m_pageSize.height / 2));
        addChild(m_nowPageNode.get());
    }
    moveMark();
}

// Called only before a slide has started, so the move state is still Idle. Dropping the step is
// what ends a gotoPage run when its next slide cannot start.
void FeedPageLayer::abandonMove()
{
    m_targetPage = 0;
    m_chainedStep = nullptr;
}

void FeedPageLayer::pageMoveStart(std::uint8_t direction, float duration)
{
    // Returns without abandonMove, because the target and the stored step still belong to the
    // slide that is running.
    if (m_moveState != Idle)
        return;
    if (duration == 0)
        duration = kDefaultMoveSeconds;
    const float w = m_pageSize.width;
    const float h = m_pageSize.height;
    if (!m_nowPageNode || m_pageCount == 0) {
        abandonMove();
        return;
    }
    engine::Vec2 end;
    engine::Vec2 waiting;
    if (direction == Next) {
        // The current page's centre goes from w/2 to -w/2, one width to the left. The waiting
        // position is in the current page's space: with w = 300 it starts at 450, rides along by
        // -300 and arrives at 150, the middle of the pager.
        end = engine::Vec2(-w / 2, m_nowPageNode->getPositionY());
        waiting = engine::Vec2(1.5f * w, h / 2);
        if (m_nowPage + 1 >= m_pageCount) {
            if (!m_loop) {
                abandonMove();
                return;
            }
            // Past the last page a looping pager goes on at page 0; in the other direction page 0
            // leads to the last one, so with 5 pages to page 4.
            m_targetPage = 0;
        } else {
            m_targetPage = static_cast<std::uint16_t>(m_nowPage + 1);
        }
    } else if (direction == Previous) {
        end = engine::Vec2(1.5f * w, m_nowPageNode->getPositionY());
        waiting = engine::Vec2(-w / 2, h / 2);
        if (m_nowPage == 0) {
            if (!m_loop) {
                abandonMove();
                return;
            }
            m_targetPage = static_cast<std::uint16_t>(m_pageCount - 1);
        } else {
            m_targetPage = static_cast<std::uint16_t>(m_nowPage - 1);
        }
    } else {
        abandonMove();
        return;
    }
    // While the source is asked, the waiting slot still holds the page left last (unless pages are
    // kept), so a source can take it from getWaitPageNode and fill it anew.
    engine::Node* next = pageNode(m_targetPage);
    // A source that hands out the page already showing cannot slide it in.
    if (!next || next == m_nowPageNode.get()) {
        abandonMove();
        return;
    }
    startSlide(direction, next, waiting, end, duration);
}

// Both pagers call this after every refusal has been ruled out, since from here on the state is no
// longer Idle and only the end of the slide resets it.
void FeedPageLayer::startSlide(
    std::uint8_t direction, engine::Node* waiting, const engine::Vec2& waitingAt, const engine::Vec2& end, float duration)
{
    m_moveState = direction;
    m_waitPageNode = waiting;
    waiting->setPosition(waitingAt);
    // It rides one page beyond the current page, in that page's space.
    if (!waiting->getParent())
        m_nowPageNode->addChild(waiting);
    // The callback comes last in the sequence, so the nodes are swapped only once the page has
    // reached its end position. It holds a plain pointer to the pager, which is why the destructor
    // stops this action.
    engine::Action* move = engine::Sequence::create(
        engine::MoveTo::create(duration, end), engine::CallFunc::create([this] { pageMoveEnd(); }));
    move->setTag(kMoveTag);
    m_nowPageNode->runAction(move);
    // Told after the state is set and the action runs, so a listener that asks isPageMoving gets
    // true.
    if (m_listener)
        m_listener->onFeedPageStart();
}

// The state must be Idle before the listener and the stored step run, as pageMoveStart ignores
// calls made while a slide is on. The page number is already the new one by then.
void FeedPageLayer::finishMove()
{
    m_targetPage = 0;
    m_moveState = Idle;
    moveMark();
    if (m_listener)
        m_listener->onFeedPageEnd();
    runChainedStep();
}

void FeedPageLayer::pageMoveEnd()
{
    // These references keep both nodes alive while the members are reassigned and the nodes have
    // no parent.
    engine::RefPtr<engine::Node> old = m_nowPageNode;
    engine::RefPtr<engine::Node> arrived = m_waitPageNode;
    if (arrived && arrived->getParent() == old.get())
        detach(arrived.get());
    if (m_pageKeep) {
        // The page left stays where it is, so that what it holds (a drag
        // carried over the turn) lives on; it goes at the next reload or at
        // a turn made without a drag.
        m_waitPageNode.reset();
        if (old)
            m_keptPages.push_back(old);
    } else {
        detach(old.get());
        // The page left becomes the waiting one, ready to be reused by the source for the next
        // turn.
        m_waitPageNode = old;
    }
    m_nowPageNode = arrived;
    if (m_nowPageNode) {
        // Covers an arriving page that hung under a parent other than the old page, which the
        // first detach leaves alone.
        detach(m_nowPageNode.get());
        m_nowPageNode->setPosition(engine::Vec2(m_pageSize.width / 2, m_pageSize.height / 2));
        addChild(m_nowPageNode.get());
    }
    m_nowPage = m_targetPage;
    finishMove();
}

void FeedPageLayer::runChainedStep()
{
    if (!m_chainedStep)
        return;
    // The step may replace or clear itself.
    std::function<void()> step = m_chainedStep;
    step();
}

// Picks the direction once and keeps it for the whole run. When looping, a distance above half the
// count goes the other way round: with 10 pages, from 1 to 8 is 7, more than 5, so it runs back
// over 0 and 9 to 8 in three slides.
void FeedPageLayer::gotoPage(std::uint16_t page)
{
    if (page >= m_pageCount || page == m_nowPage)
        return;
    std::uint8_t direction = Previous;
    if (m_loop) {
        const int distance = std::abs(static_cast<int>(page) - static_cast<int>(m_nowPage));
        const bool far = distance > m_pageCount / 2;
        if ((page > m_nowPage && !far) || (page < m_nowPage && far))
            direction = Next;
    } else if (page > m_nowPage) {
        direction = Next;
    }
    // Stored before the first slide starts, so that pageMoveStart can clear it through abandonMove
    // if that slide is refused.
    m_chainedStep = [this, direction, page] { chainStep(direction, page); };
    pageMoveStart(direction, kStepMoveSeconds);
}

// Runs after each finished slide, with m_nowPage already updated. It stops at the target or,
// without looping, at the end of the pages; otherwise it starts one more slide.
void FeedPageLayer::chainStep(std::uint8_t direction, std::uint16_t target)
{
    const bool atEnd = direction == Previous ? m_nowPage == 0 : m_nowPage + 1 >= m_pageCount;
    if (m_nowPage == target || (!m_loop && atEnd)) {
        m_chainedStep = nullptr;
        return;
    }
    pageMoveStart(direction, kStepMoveSeconds);
}

bool FeedPageLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!isTouch(touch, event))
        return false;
    return TouchComplex::onTouchBegan(touch, event);
}

void FeedPageLayer::onFlick(engine::Touch*, engine::Event*, std::int16_t angle)
{
    if (m_flickFlg)
        return;
    // Set before the angle is looked at, so a first flick that is vertical also uses up the touch:
    // an angle of 200 stores no action, and a later 90 in the same touch is ignored.
    m_flickFlg = true;
    if (angle >= 46 && angle <= 135)
        m_pendingAction = [this] { onFlickLeft(); };
    else if (angle >= 226 && angle <= 315)
        m_pendingAction = [this] { onFlickRight(); };
}

void FeedPageLayer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (m_pendingAction) {
        // The action is moved out and then run, and the member is set to null below because a
        // moved-from function has no specified content. The flick flag stays set while the action
        // runs.
        std::function<void()> action = std::move(m_pendingAction);
        action();
    }
    m_pendingAction = nullptr;
    m_flickFlg = false;
    TouchComplex::onTouchEnded(touch, event);
}

void FeedPageLayer::onTouchLong(engine::Touch* touch, engine::Event* event)
{
    m_pendingAction = nullptr;
    m_flickFlg = false;
    TouchComplex::onTouchLong(touch, event);
}

void FeedPageLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    m_pendingAction = nullptr;
    m_flickFlg = false;
    TouchComplex::onTouchCancelled(touch, event);
}

// The duration 0 selects the default. Kept pages go first, as a flick carries no drag that would
// need them.
void FeedPageLayer::onFlickLeft()
{
    playFlickSound();
    dropKeptPages();
    pageMoveStart(Next, 0);
}

void FeedPageLayer::onFlickRight()
{
    playFlickSound();
    dropKeptPages();
    pageMoveStart(Previous, 0);
}

// --- Two pages side by side ---

FeedDoublePageLayer* FeedDoublePageLayer::create(
    FeedDoublePageLayerDataSource* dataSource, std::uint16_t pageCount, std::uint16_t firstPage)
{
    auto* pager = new FeedDoublePageLayer();
    pager->m_doubleSource = dataSource;
    bool ok = false;
    if (dataSource) {
        pager->m_pageSize = dataSource->getPageSize();
        ok = pager->init(dataSource->getDoublePageSize(), pageCount, firstPage);
        // The second page is the one after the first, or 0 past the end: first page 4 of 5 gives
        // 0, whether or not the pager loops. The sum is an int, so it cannot wrap at 65535.
        pager->m_secondPage = firstPage + 1 >= pageCount ? 0 : static_cast<std::uint16_t>(firstPage + 1);
    }
    return engine::autoreleaseIfInitialised(pager, ok);
}

engine::Node* FeedDoublePageLayer::pageNode(std::uint16_t page)
{
    return m_doubleSource ? m_doubleSource->nodeAtPage(this, page) : nullptr;
}

engine::Vec2 FeedDoublePageLayer::firstPosition() const
{
    return engine::Vec2(getContentSize().width / 4, getContentSize().height / 2);
}

engine::Vec2 FeedDoublePageLayer::secondPosition() const
{
    return engine::Vec2(getContentSize().width * 3 / 4, getContentSize().height / 2);
}

// With a single page both numbers are 0. If the source then gives the same node twice, the second
// place stays empty, and pageMoveStart refuses to slide without both nodes.
void FeedDoublePageLayer::reloadPage()
{
    detach(m_nowPageNode.get());
    detach(m_secondNode.get());
    detach(m_waitPageNode.get());
    m_nowPageNode.reset();
    m_secondNode.reset();
    m_waitPageNode.reset();
    if (m_nowPage < m_pageCount)
        m_nowPageNode = pageNode(m_nowPage);
    if (m_secondPage < m_pageCount)
        m_secondNode = pageNode(m_secondPage);
    // One node cannot stand in both places.
    if (m_secondNode == m_nowPageNode)
        m_secondNode.reset();
    if (m_nowPageNode) {
        detach(m_nowPageNode.get());
        m_nowPageNode->setPosition(firstPosition());
        addChild(m_nowPageNode.get());
    }
    if (m_secondNode) {
        detach(m_secondNode.get());
        m_secondNode->setPosition(secondPosition());
        addChild(m_secondNode.get());
    }
    moveMark();
}

void FeedDoublePageLayer::pageMoveStart(std::uint8_t direction, float duration)
{
    if (m_moveState != Idle)
        return;
    if (duration == 0)
        duration = kDefaultMoveSeconds;
    const float w = m_pageSize.width;
    const float W = getContentSize().width;
    const float h = m_pageSize.height;
    if (!m_nowPageNode || !m_secondNode || m_pageCount == 0) {
        abandonMove();
        return;
    }
    engine::Vec2 firstEnd;
    engine::Vec2 secondEnd;
    engine::Vec2 waiting;
    std::uint16_t waitingPage = 0;
    // The three nodes move by one page width together. With w = 300 and W = 600 the first goes
    // from 150 to -150 and the second from 450 to 150; the waiting page starts at 750 in the first
    // page's space and arrives at 450.
    if (direction == Next) {
        firstEnd = engine::Vec2(-w / 2, m_nowPageNode->getPositionY());
        secondEnd = engine::Vec2(w / 2, m_secondNode->getPositionY());
        waiting = engine::Vec2(W + w / 2, h / 2);
        if (m_secondPage + 1 >= m_pageCount) {
            if (!getLoop()) {
                abandonMove();
                return;
            }
            waitingPage = 0;
        } else {
            waitingPage = static_cast<std::uint16_t>(m_secondPage + 1);
        }
        // The pair shifts by one page: from 2 and 3, Next leads to 3 and 4, and Previous to 1 and
        // 2.
        m_targetPage = m_secondPage;
        m_targetSecond = waitingPage;
    } else if (direction == Previous) {
        firstEnd = engine::Vec2(1.5f * w, m_nowPageNode->getPositionY());
        secondEnd = engine::Vec2(W + w / 2, m_secondNode->getPositionY());
        waiting = engine::Vec2(-w / 2, h / 2);
        if (m_nowPage == 0) {
            if (!getLoop()) {
                abandonMove();
                return;
            }
            waitingPage = static_cast<std::uint16_t>(m_pageCount - 1);
        } else {
            waitingPage = static_cast<std::uint16_t>(m_nowPage - 1);
        }
        m_targetPage = waitingPage;
        m_targetSecond = m_nowPage;
    } else {
        abandonMove();
        return;
    }
    engine::Node* next = pageNode(waitingPage);
    if (!next || next == m_nowPageNode.get() || next == m_secondNode.get()) {
        abandonMove();
        return;
    }
    // The second page gets a bare move without a callback, so the turn is ended once, by the first
    // page's sequence.
    engine::Action* second = engine::MoveTo::create(duration, secondEnd);
    second->setTag(kMoveTag);
    m_secondNode->runAction(second);
    startSlide(direction, next, waiting, firstEnd, duration);
}

void FeedDoublePageLayer::pageMoveEnd()
{
    engine::RefPtr<engine::Node> first = m_nowPageNode;
    engine::RefPtr<engine::Node> second = m_secondNode;
    engine::RefPtr<engine::Node> waiting = m_waitPageNode;
    detach(first.get());
    detach(second.get());
    detach(waiting.get());
    // The direction is read from the move state, so this rotation has to come before finishMove
    // sets it to Idle. The page pushed out takes the waiting slot.
    if (m_moveState == Next) {
        m_nowPageNode = second;
        m_secondNode = waiting;
        m_waitPageNode = first;
    } else {
        m_nowPageNode = waiting;
        m_secondNode = first;
        m_waitPageNode = second;
    }
    if (m_nowPageNode) {
        m_nowPageNode->setPosition(firstPosition());
        addChild(m_nowPageNode.get());
    }
    if (m_secondNode) {
        m_secondNode->setPosition(secondPosition());
        addChild(m_secondNode.get());
    }
    m_nowPage = m_targetPage;
    m_secondPage = m_targetSecond;
    m_targetSecond = 0;
    finishMove();
}

// Turns by two pages through gotoPage, which makes two short slides. Without a loop the target
// stops at the last page: with 5 pages showing 2 and 3, the target is 4, one slide brings 3 and 4,
// and the next is refused, which ends the run.
void FeedDoublePageLayer::onFlickLeft()
{
    playFlickSound();
    // An empty pager has no last page, and the remainder below would divide by 0.
    if (m_pageCount == 0)
        return;
    std::uint32_t target = m_nowPage + 2u;
    if (target >= m_pageCount)
        target = getLoop() ? target % m_pageCount : m_pageCount - 1u;
    gotoPage(static_cast<std::uint16_t>(target));
}

void FeedDoublePageLayer::onFlickRight()
{
    playFlickSound();
    // Signed, so that the result can drop below 0. With 5 looping pages, page 1 gives 5 + 1 - 2 =
    // 4, reached backwards over 0. Without a loop, pages 0 and 1 give 0, and gotoPage ignores it
    // when already there.
    std::int32_t target = 0;
    if (m_nowPage > 1)
        target = m_nowPage - 2;
    else if (getLoop())
        target = m_pageCount + m_nowPage - 2;
    // Below 0 (a loop of fewer than two pages) no page is the target.
    if (target < 0)
        return;
    gotoPage(static_cast<std::uint16_t>(target));
}
