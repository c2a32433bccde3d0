#pragma once

// "イベント詳細"'s four pages explaining the partner battle, one banner a
// page, turned by a flick or by the arrows at the sides and wrapping round
// at both ends, with the page marks above the footer. Its back button leads
// to the partner battle's hub built from what is stored.
//
// Threads: main thread only.

#include "ui/FeedPageLayer.h"

#include "engine/Layer.h"

#include <array>
#include <string>

class MyScene;

class PartnerBattleEventDetailScene final : public engine::Layer, public FeedPageLayerDataSource, public FeedPageListener {
public:
    static constexpr int kNextArrowTag = 2;
    static constexpr int kPreviousArrowTag = 3;
    static constexpr int kImageTag = 2;
    static constexpr std::array<const char*, 4> kPages { "Parts/Partner/PartnerBattleDescriptionBanner1.png",
        "Parts/Partner/PartnerBattleDescriptionBanner2.png", "Parts/Partner/PartnerBattleDescriptionBanner3.png",
        "Parts/Partner/PartnerBattleDescriptionBanner4.png" };

    static MyScene* scene();
    static PartnerBattleEventDetailScene* create();
    bool init() override;

    // Empty for a page past the last.
    static std::string getPageResourcePath(std::uint16_t page);
    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page) override;
    engine::Size getPageSize() override { return m_pageSize; }

    // A move to the next (FeedPageLayer::Next) or previous page.
    void movePage(std::uint8_t direction);
    void callbackReturn();
    FeedPageLayer* getPager() const { return m_pager; }

protected:
    const char* getDumpKind() const override { return "PartnerBattleEventDetailScene"; }

private:
    PartnerBattleEventDetailScene() = default;

    engine::Size m_pageSize;
    FeedPageLayer* m_pager { nullptr };
    bool m_left { false };
};
