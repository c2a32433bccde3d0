#pragma once

// "イベント詳細"'s four pages explaining the partner battle, one banner a
// page (ui/BannerPagerLayer: a flick or the arrows at the sides, wrapping
// round at both ends, the page marks above the footer). Its back button
// leads to the partner battle's hub built from what is stored.
//
// Threads: main thread only.

#include "ui/BannerPagerLayer.h"

#include "engine/Layer.h"

#include <array>
#include <string>

class MyScene;

class PartnerBattleEventDetailScene final : public engine::Layer {
public:
    static constexpr std::array<const char*, 4> kPages { "Parts/Partner/PartnerBattleDescriptionBanner1.png",
        "Parts/Partner/PartnerBattleDescriptionBanner2.png", "Parts/Partner/PartnerBattleDescriptionBanner3.png",
        "Parts/Partner/PartnerBattleDescriptionBanner4.png" };

    static MyScene* scene();
    static PartnerBattleEventDetailScene* create();
    bool init() override;

    // Empty for a page past the last.
    static std::string getPageResourcePath(std::uint16_t page);

    // A move to the next (FeedPageLayer::Next) or previous page.
    void movePage(std::uint8_t direction);
    void callbackReturn();
    FeedPageLayer* getPager() const { return m_pages ? m_pages->getPager() : nullptr; }

protected:
    const char* getDumpKind() const override { return "PartnerBattleEventDetailScene"; }

private:
    PartnerBattleEventDetailScene() = default;

    BannerPagerLayer* m_pages { nullptr };
    bool m_left { false };
};
