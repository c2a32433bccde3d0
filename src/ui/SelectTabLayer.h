#pragma once

// The row of two, three or five yellow tabs on a yellow line under a
// screen's header, with which list screens switch pages. Each tab's state
// decides what it is: 0 disabled (shaded), 1 locked (shaded, but a tap
// still calls its callback), 2 selectable (a tap makes it the selected tab,
// then calls its callback), 3 selected (in front of the line, no touch).
// setState changes states; nothing shows until update rebuilds the tabs.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SelectTabLayer : public engine::Layer {
public:
    static constexpr float kHeight = 38.5f;
    static constexpr float kTabHeight = 32.5f;
    // For callers that place the bar.
    static constexpr float kShiftPosY = 6;
    static constexpr engine::Size kTab2Size { 145, 32.5f };
    static constexpr engine::Size kTab3Size { 95, 32.5f };
    static constexpr engine::Size kTab5Size { 62.5f, 32.5f };

    static constexpr int kContainerTag = 100;
    static constexpr int kLineTag = 101;

    static constexpr std::int32_t kStateDisabled = 0;
    static constexpr std::int32_t kStateLocked = 1;
    static constexpr std::int32_t kStateSelectable = 2;
    static constexpr std::int32_t kStateSelected = 3;

    struct TabData {
        // Also the tab's tag.
        std::int32_t id { 0 };
        std::int32_t state { kStateDisabled };
        std::string title;
        // Gets the tapped tab.
        std::function<void(engine::Ref* tab)> callback;
        // A mark or counter laid on the tab; may be empty or answer null.
        std::function<engine::Node*()> badgeMaker;
    };
    struct StateData {
        std::int32_t id { 0 };
        std::int32_t state { kStateDisabled };
    };

    // Null for a number of tabs other than 2, 3 or 5, or a state outside 0
    // to 3: the bar has no layout for them.
    static SelectTabLayer* create(const std::vector<TabData>& tabs);

    // Rebuilds every tab from the current states.
    using engine::Layer::update;
    virtual void update();
    virtual std::uint32_t getSelectTab() const { return m_selectTab; }
    virtual void setSelectTab(std::uint32_t id) { m_selectTab = id; }
    // The first tab of each id takes the state; an unknown id or a state
    // outside 0 to 3 changes nothing.
    void setState(const std::vector<StateData>& states);

    const std::vector<TabData>& getTabs() const { return m_tabs; }
    // The tab nodes as last built, in tab order.
    const std::vector<engine::Node*>& getTabNodes() const { return m_tabNodes; }
    engine::Node* getContainer() const { return m_container; }

protected:
    SelectTabLayer() = default;
    using engine::Layer::init;
    virtual bool init(const std::vector<TabData>& tabs);
    const char* getDumpKind() const override { return "SelectTabLayer"; }

private:
    void buildTabs();
    engine::Node* makeTab(std::size_t index, float offset, const engine::Size& size, float fontSize);

    std::vector<TabData> m_tabs;
    std::vector<engine::Node*> m_tabNodes;
    engine::Node* m_container { nullptr };
    std::uint32_t m_selectTab { 0 };
};
