#pragma once

// The horizontal pager: one page (`FeedPageLayer`) or two side by side
// (`FeedDoublePageLayer`) from a data source, sliding to the neighbouring
// page on a horizontal flick, optionally wrapping around at the ends, with
// page dots that follow it. Only the first flick of a touch counts, and it
// acts when the touch ends; a long press cancels it. While a slide runs,
// further moves are ignored.
//
// The data source and the listener are not owned (screens own the pager).
//
// Threads: main thread only.

#include "engine/RefPtr.h"
#include "ui/ClippingLayer.h"
#include "ui/TouchComplex.h"

#include <cstdint>
#include <functional>
#include <vector>

class FeedPageLayer;
class FeedDoublePageLayer;
class FeedPageMark;

class FeedPageLayerDataSource {
public:
    virtual ~FeedPageLayerDataSource() = default;
    // A new empty node by default.
    virtual engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page);
    virtual engine::Size getPageSize() { return engine::Size::ZERO; }
};

class FeedDoublePageLayerDataSource {
public:
    virtual ~FeedDoublePageLayerDataSource() = default;
    virtual engine::Node* nodeAtPage(FeedDoublePageLayer* pager, std::uint16_t page);
    virtual engine::Size getPageSize() { return engine::Size::ZERO; }
    virtual engine::Size getDoublePageSize() { return engine::Size::ZERO; }
};

class FeedPageListener {
public:
    virtual ~FeedPageListener() = default;
    virtual void onFeedPageStart() { }
    virtual void onFeedPageEnd() { }
};

class FeedPageLayer : public ClippingLayer, public TouchComplex {
public:
    enum MoveState : std::uint8_t { Idle = 0, Next = 1, Previous = 2 };
    static constexpr float kDefaultMoveSeconds = 0.2f;
    static constexpr float kStepMoveSeconds = 0.1f;

    // No page shows until `reloadPage`.
    static FeedPageLayer* create(FeedPageLayerDataSource* dataSource, std::uint16_t pageCount, std::uint16_t firstPage);

    virtual void reloadPage();
    // An empty node of the page size anchored at its centre, for data sources.
    virtual engine::Node* makeNewPageNode();
    virtual engine::Node* getNowPageNode() const { return m_nowPageNode.get(); }
    virtual std::uint16_t getNowPage() const { return m_nowPage; }
    // A duration of 0 means the default; nothing while a slide runs.
    virtual void pageMoveStart(std::uint8_t direction, float duration);
    // Slides page by page (0.1 s each) to the page, the shorter way round
    // when looping.
    virtual void gotoPage(std::uint16_t page);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // 0 up, 90 left, 180 down, 270 right.
    void onFlick(engine::Touch* touch, engine::Event* event, std::int16_t angle) override;
    virtual void onFlickLeft();
    virtual void onFlickRight();
    virtual void pageMoveEnd();

    virtual FeedPageListener* getListener() const { return m_listener; }
    virtual void setListener(FeedPageListener* listener) { m_listener = listener; }
    // Not owned: the owner adds the dots where it wants them.
    virtual FeedPageMark* getMark() const { return m_mark; }
    virtual void setMark(FeedPageMark* mark) { m_mark = mark; }
    virtual bool getLoop() const { return m_loop; }
    virtual void setLoop(bool loop) { m_loop = loop; }
    // With page keeping on, the page left is never handed back for reuse
    // (`getWaitPageNode` stays empty): it stays under the pager until the
    // next reload, a flick, or `dropKeptPages`.
    virtual bool getPageKeep() const { return m_pageKeep; }
    virtual void setPageKeep(bool keep) { m_pageKeep = keep; }

    // Takes the kept pages off the pager (a turn that carries no drag).
    void dropKeptPages();
    std::size_t getKeptPageCount() const { return m_keptPages.size(); }

    bool isPageMoving() const { return m_moveState != Idle; }
    bool isFlick() const { return m_flickFlg || m_pendingAction != nullptr; }
    engine::Node* getWaitPageNode() const { return m_waitPageNode.get(); }
    std::uint16_t getPageCount() const { return m_pageCount; }

    ~FeedPageLayer() override;

protected:
    FeedPageLayer() = default;
    using Node::init;
    bool init(const engine::Size& size, std::uint16_t pageCount, std::uint16_t firstPage);
    const char* getDumpKind() const override { return "FeedPageLayer"; }

    virtual engine::Node* pageNode(std::uint16_t page);
    void playFlickSound() const;
    // The waiting page placed and the current page sliding to the end; the
    // listener told.
    void startSlide(std::uint8_t direction, engine::Node* waiting, const engine::Vec2& waitingAt,
        const engine::Vec2& end, float duration);
    // Idle again: the dots, the listener, then the next step of `gotoPage`.
    void finishMove();
    void runChainedStep();
    void abandonMove();
    void moveMark();
    // Out of its parent when it has one, keeping its actions.
    static void detach(engine::Node* node);

    engine::Size m_pageSize;
    std::uint16_t m_nowPage { 0 };
    std::uint16_t m_targetPage { 0 };
    std::uint16_t m_pageCount { 0 };
    engine::RefPtr<engine::Node> m_nowPageNode;
    engine::RefPtr<engine::Node> m_waitPageNode;
    std::vector<engine::RefPtr<engine::Node>> m_keptPages;
    std::uint8_t m_moveState { Idle };

private:
    void chainStep(std::uint8_t direction, std::uint16_t target);

    FeedPageLayerDataSource* m_dataSource { nullptr };
    FeedPageListener* m_listener { nullptr };
    FeedPageMark* m_mark { nullptr };
    bool m_loop { false };
    bool m_pageKeep { false };
    bool m_flickFlg { false };
    std::function<void()> m_pendingAction;
    std::function<void()> m_chainedStep;
};

class FeedDoublePageLayer final : public FeedPageLayer {
public:
    static FeedDoublePageLayer* create(
        FeedDoublePageLayerDataSource* dataSource, std::uint16_t pageCount, std::uint16_t firstPage);

    void reloadPage() override;
    void pageMoveStart(std::uint8_t direction, float duration) override;
    void onFlickLeft() override;
    void onFlickRight() override;
    void pageMoveEnd() override;

    engine::Node* getNowPageNodeFirst() const { return m_nowPageNode.get(); }
    engine::Node* getNowPageNodeSecond() const { return m_secondNode.get(); }
    std::uint16_t getNowPageFirst() const { return m_nowPage; }
    std::uint16_t getNowPageSecond() const { return m_secondPage; }

protected:
    const char* getDumpKind() const override { return "FeedDoublePageLayer"; }
    engine::Node* pageNode(std::uint16_t page) override;

private:
    FeedDoublePageLayer() = default;
    engine::Vec2 firstPosition() const;
    engine::Vec2 secondPosition() const;

    FeedDoublePageLayerDataSource* m_doubleSource { nullptr };
    engine::RefPtr<engine::Node> m_secondNode;
    std::uint16_t m_secondPage { 0 };
    std::uint16_t m_targetSecond { 0 };
};
