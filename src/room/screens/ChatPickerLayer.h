#pragma once

// What the fixed phrase picker and the stamp picker share: a touch-swallowing
// layer of the balloon's size holding a wrapping pager at its centre, the
// page header (a picture and "%d/%dページ" at the pager's top) and the two
// nudging page arrows.
//
// Threads: main thread only.

#include "ui/FeedPageLayer.h"
#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class ChatPickerLayer : public engine::Node,
                        public TouchSimple,
                        public FeedPageLayerDataSource,
                        public FeedPageListener {
public:
    static constexpr const char* kArrowImage = "Parts/General/FlickIcon.png";
    static constexpr int kPagerZ = 1;
    static constexpr int kArrowZ = 2;

    engine::Size getPageSize() override { return getContentSize(); }
    void onFeedPageEnd() override;

    FeedPageLayer* getPager() const { return m_pager; }
    std::uint16_t getPageCount() const { return m_pageCount; }
    // A tap on a page's item counts only while the pager stands still.
    bool isPagerBusy() const;
    // Redraws the header for the page (from 1).
    void pageNumUpdate(std::uint16_t page);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    ChatPickerLayer() = default;
    using Node::init;
    bool init(const engine::Size& size, std::uint16_t pageCount, int headerTag, int labelTag);
    // The header picture of the page (from 1).
    virtual std::string headerImage(std::uint16_t page) const = 0;

private:
    void makeFeedPage();

    FeedPageLayer* m_pager { nullptr };
    std::uint16_t m_pageCount { 0 };
    int m_headerTag { 0 };
    int m_labelTag { 0 };
};
