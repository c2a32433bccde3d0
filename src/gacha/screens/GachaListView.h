#pragma once

// The page of the gacha top for one kind: a scrolling column of gacha
// panels, one per offered gacha in stored order, and the kind's caution box
// under them. A panel ("Layouts/Gacha/GachaLayout.csb", "...Event.csb" for
// event box gachas, "...Recycle.csb" for the exchange kind) shows the banner,
// the single and multi price buttons, the contents and rates buttons, an
// event box's remaining count, message, reset button and event banner, and
// the pick-up showcase. A price button tapped while the list is not being
// dragged starts the price check.
//
// A banner name that could leave the banner folder loads no pack, and the
// panel keeps its placeholder.
//
// Threads: main thread only.

#include "gacha/data/GachaData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class FlexibleLayer;
class ScrollViewEx;
class TouchCheckNode;

class GachaListView final : public engine::Layer {
public:
    static constexpr int kPanelTagBase = 3000;
    static constexpr const char* kErrText = "err";

    // Layout tags.
    static constexpr int kPriceArea = 501;
    static constexpr int kSinglePanel = 511;
    static constexpr int kMultiPanel = 502;
    static constexpr int kContentsButton = 184;
    static constexpr int kRatesButton = 112;
    static constexpr int kBanner = 89;
    static constexpr int kEventBox = 78;
    static constexpr int kBoxMessage = 32;
    static constexpr int kResetButton = 86;
    static constexpr int kRemainPlate = 125;
    static constexpr int kRemainText = 130;
    static constexpr int kEventBanner = 500;
    static constexpr int kPickupArea = 199;

    static GachaListView* create(engine::Node* parent, GachaKind kind, const engine::Size& size, float scrollOffset);

    void gachaListView();
    engine::Node* gachaView(std::uint32_t gachaId);
    void gachaTap(GachaData* gacha, bool multi);

    engine::Node* getGachaView(int tag) const;
    GachaData* getGachaData(std::uint32_t gachaId) const;
    GachaData* getGachaDataBegin() const;
    ScrollViewEx* getScrollView() const { return m_scrollView; }
    GachaKind getKind() const { return m_kind; }

    void onEnter() override;

protected:
    const char* getDumpKind() const override { return "GachaListView"; }

private:
    struct Block;

    GachaListView() = default;
    using engine::Layer::init;
    bool init(engine::Node* parent, GachaKind kind, const engine::Size& size, float scrollOffset);
    bool isDragging() const;
    void buildPricePanel(engine::Node* panel, GachaData* gacha, const Block& block);
    void buildEventParts(engine::Node* panel, EventGachaData* gacha);
    void openResetQuestion(GachaData* gacha);

    engine::Node* m_parent { nullptr };
    GachaKind m_kind { GachaKind::Standard };
    ScrollViewEx* m_scrollView { nullptr };
    TouchCheckNode* m_touchCheck { nullptr };
    FlexibleLayer* m_stack { nullptr };
    std::map<std::uint32_t, engine::RefPtr<GachaData>> m_gachaData;
};
