#pragma once

// The lobby's banner pager: the notice banners that can be shown, turned
// every 5 s after the last page move (automatic, by arrow or by flick), with
// a dot per banner and a tap that opens the banner's target. The target
// screens belong to other features: they reach the pager through
// setTargetOpener at start-up.
//
// Threads: main thread only.

#include "login/lobby/InfoBannerData.h"
#include "ui/FeedPageLayer.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Sprite;
}
class TouchNode;

class LobbyBanner final : public engine::Node, public FeedPageLayerDataSource, public FeedPageListener {
public:
    static constexpr float kSwitchSeconds = 5;
    static constexpr const char* kSwitchKey = "lobby_switch_banner";
    static constexpr int kImageTag = 1;
    static constexpr int kShadeTag = 2;

    enum class Target : std::uint8_t { None, Gacha, Shop, EquipPowerup, Event, SpecialEvent, Info };
    // Opens the target's screen; infoId is the banner's notice (for Info).
    using TargetOpener = std::function<void(Target target, std::uint32_t infoId)>;
    static void setTargetOpener(TargetOpener opener);
    // The target of a scene id, by the server's constants; a constant that
    // reads 0 (not downloaded) matches nothing.
    static Target getTouchTarget(std::uint32_t sceneId);

    // An empty node of no size when no banner can be shown.
    static LobbyBanner* create();

    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page) override;
    engine::Size getPageSize() override { return m_pageSize; }
    void onFeedPageStart() override;
    void onFeedPageEnd() override;
    // The automatic turn.
    void switchBanner(float elapsed);
    // Opens the current banner's target once the pager is at rest.
    void onTouch(engine::Ref* sender);

    FeedPageLayer* getPager() const { return m_pager; }
    InfoBannerData* getBannerData() const { return m_bannerData; }
    std::uint16_t getNowPage() const { return m_nowPage; }
    const std::vector<engine::Sprite*>& getDots() const { return m_dots; }

private:
    LobbyBanner() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LobbyBanner"; }
    void makeDispPlaceImg();
    void openTarget();

    FeedPageLayer* m_pager { nullptr };
    InfoBannerData* m_bannerData { nullptr };
    std::uint16_t m_prevPage { 0 };
    std::uint16_t m_nowPage { 0 };
    TouchNode* m_touchNode { nullptr };
    engine::Size m_pageSize;
    std::vector<engine::Sprite*> m_dots;
};
