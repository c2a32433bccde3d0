#pragma once

// Full-screen banner pages explaining a feature: one picture a page, turned
// by a flick or by the arrows at the sides and wrapping round at both ends,
// with the page marks just above the footer. A node of no size at the
// visible origin; the screen gives the frame around it.
//
// Threads: main thread only.

#include "ui/FeedPageLayer.h"

#include "engine/Node.h"

#include <string>
#include <vector>

class BannerPagerLayer final : public engine::Node, public FeedPageLayerDataSource, public FeedPageListener {
public:
    static constexpr int kNextArrowTag = 2;
    static constexpr int kPreviousArrowTag = 3;
    static constexpr int kImageTag = 2;

    static BannerPagerLayer* create(std::vector<std::string> pages, float footerHeight);

    // Empty for a page past the last.
    std::string getPageResourcePath(std::uint16_t page) const;
    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page) override;
    engine::Size getPageSize() override { return m_pageSize; }
    // A move to the next (FeedPageLayer::Next) or previous page, with the
    // flick sound while the pager moves.
    void movePage(std::uint8_t direction);
    FeedPageLayer* getPager() const { return m_pager; }

private:
    BannerPagerLayer() = default;
    using engine::Node::init;
    bool init(std::vector<std::string> pages, float footerHeight);
    const char* getDumpKind() const override { return "BannerPagerLayer"; }

    std::vector<std::string> m_pages;
    engine::Size m_pageSize;
    FeedPageLayer* m_pager { nullptr };
};
