#pragma once

// The featured rewards of a gacha or an event: the manager's pages side by
// side in a pager over the showcase's background, flicked sideways or turned
// by themselves every four seconds (the last page is followed by the first),
// under an optional top bar. A page is filled anew each time it comes into
// view, so its figures start their motions again.
//
// The view takes the manager as its child (a manager is shown by one view at
// a time: a second view takes it over) and keeps its own references to the
// pick-ups, so a page never outlives what it shows.
//
// Threads: main thread only.

#include "event/data/PickupBase.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Label;
}
class FlickViewLayer;
class PickupManager;

class PickupView final : public engine::Layer {
public:
    static constexpr const char* kBackground = "Parts/Gacha/GachaBg.png";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr float kAutoChangeSeconds = 4;
    static constexpr float kFrameMargin = 14;
    static constexpr float kTopBarHeight = 19;
    static constexpr float kTopFontSize = 12;
    static constexpr float kTopTextRaise = 4;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kPagerZ = 1;
    static constexpr int kTopBarZ = 2;
    static constexpr int kFrameZ = 3;

    // None without a manager holding a page, or when the background is
    // missing. An empty message makes no top bar.
    static PickupView* create(PickupManager* manager, const std::string& topMessage);

    void setTopMessage(const std::string& text);
    // Fills the page node anew from its pick-ups; the pager calls it when a
    // page comes into view.
    void callbackRefresh(engine::Node* page);

    PickupManager* getManager() const { return m_manager.get(); }
    FlickViewLayer* getFlickView() const { return m_flickView; }
    engine::Label* getTopLabel() const { return m_topLabel; }
    // The page nodes in page order.
    const std::vector<engine::Node*>& getPages() const { return m_pageOrder; }

private:
    PickupView() = default;
    const char* getDumpKind() const override { return "PickupView"; }
    using engine::Layer::init;
    bool init(PickupManager* manager, const std::string& topMessage);

    engine::RefPtr<PickupManager> m_manager;
    FlickViewLayer* m_flickView { nullptr }; // a child
    std::map<engine::Node*, std::vector<engine::RefPtr<PickupBase>>> m_pages;
    std::vector<engine::Node*> m_pageOrder;
    engine::Label* m_topLabel { nullptr };
};
