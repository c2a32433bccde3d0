/*
 * Builds a bar of tabs over one stretched line image and rebuilds the tab nodes on demand. init
 * stores the tab data and sets up the container and line once; buildTabs then makes a node for
 * each entry, in the same order. setState edits only the stored data, so a change shows after
 * update. A tap on a selectable tab stores its id and runs its callback but leaves the states
 * alone, so the owner moves the highlight with setState and then update.
 */
#include "ui/SelectTabLayer.h"

#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kLineImage = "Telescopic/General/SmallTabLineYellow.png";
constexpr float kDesignWidth = 320;
constexpr engine::Color4B kTextColor { 179, 84, 0, 255 };
constexpr int kTabZ = 1;
constexpr int kLineZ = 2;
constexpr int kSelectedTabZ = 3;

bool isState(std::int32_t state)
{
    return state >= SelectTabLayer::kStateDisabled && state <= SelectTabLayer::kStateSelected;
}

bool hasLayout(std::size_t count)
{
    return count == 2 || count == 3 || count == 5;
}

// Before the tab's touch node, which must be its last child.
void addLabel(engine::Node* tab, engine::Label* label, const engine::Vec2& centre)
{
    label->setPosition(centre);
    tab->addChild(label);
}

} // namespace

SelectTabLayer* SelectTabLayer::create(const std::vector<TabData>& tabs)
{
    auto* layer = new SelectTabLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(tabs));
}

bool SelectTabLayer::init(const std::vector<TabData>& tabs)
{
    if (!Layer::init())
        return false;
    // Must pass before buildTabs runs: a sixth tab, for example, would read offsets[5], one past
    // the five entries.
    if (!hasLayout(tabs.size())
        || !std::all_of(tabs.begin(), tabs.end(), [](const TabData& tab) { return isState(tab.state); }))
        return false;
    m_tabs = tabs;
    m_container = engine::Node::create();
    addChild(m_container, 0, kContainerTag);

    engine::Sprite* line = engine::Sprite::create(kLineImage);
    if (!line)
        line = engine::Sprite::create();
    const float lineHeight = line->getContentSize().height;
    // The line's picture is stretched over the whole visible width.
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    line->setTextureRect(engine::Rect(0, 0, width, lineHeight));
    // The width is read back after setTextureRect, so the container follows the stretched line;
    // makeTab later centres the tabs on this size.
    m_container->setContentSize(engine::Size(line->getContentSize().width, kHeight));
    const engine::Size& size = m_container->getContentSize();
    line->setPosition(size.width / 2, lineHeight / 2);
    m_container->addChild(line, kLineZ, kLineTag);

    buildTabs();

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setPosition(size.width / 2, size.height / 2);
    setContentSize(size);
    return true;
}

void SelectTabLayer::update()
{
    for (engine::Node* tab : m_tabNodes)
        tab->removeFromParentAndCleanup(true);
    // The list holds plain pointers to nodes that have just left the container, so it is emptied
    // before new ones go in.
    m_tabNodes.clear();
    buildTabs();
}

// Entries apply in order, so the last one for an id wins. No other tab is deselected: to move the
// highlight from tab 1 to tab 2, pass both { 1, 2 } and { 2, 3 }.
void SelectTabLayer::setState(const std::vector<StateData>& states)
{
    for (const StateData& state : states) {
        if (!isState(state.state))
            continue;
        auto tab = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const TabData& t) { return t.id == state.id; });
        if (tab != m_tabs.end())
            tab->state = state.state;
    }
}

void SelectTabLayer::buildTabs()
{
    // Offsets run from the bar's middle and use the design width, so on a wider screen the tabs
    // stay grouped in the centre. Two tabs at -80 and 80 leave 15 between them at 145 wide; five
    // stand 64 apart, which leaves 1.5 at 62.5 wide.
    const float quarter = kDesignWidth * 0.25f;
    const float third = kDesignWidth * 0.33f;
    const float twoFifths = kDesignWidth * 0.4f;
    const float fifth = kDesignWidth * 0.2f;
    std::vector<float> offsets;
    engine::Size size;
    float fontSize = 14;
    switch (m_tabs.size()) {
    case 2:
        offsets = { -quarter, quarter };
        size = kTab2Size;
        break;
    case 3:
        offsets = { -third, 0, third };
        size = kTab3Size;
        break;
    default:
        offsets = { -twoFifths, -fifth, 0, fifth, twoFifths };
        size = kTab5Size;
        fontSize = 10;
        break;
    }
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        m_tabNodes.push_back(makeTab(i, offsets[i], size, fontSize));
}

engine::Node* SelectTabLayer::makeTab(std::size_t index, float offset, const engine::Size& size, float fontSize)
{
    const TabData& data = m_tabs[index];
    engine::Label* label = engine::Label::createWithTTF(data.title, kFont, fontSize);
    label->setTextColor(kTextColor);
    label->setLineHeight(label->getDefaultLineHeight() * 0.5f);
    label->setAlignment(engine::TextHAlignment::Center);

    const bool selected = data.state == kStateSelected;
    engine::Scale9Sprite* tab = selected ? Layout::makeLargeTabYellowActive(size) : Layout::makeLargeTabYellow(size);
    tab->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_container->addChild(tab, selected ? kSelectedTabZ : kTabZ, data.id);
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    const std::int32_t id = data.id;
    const auto callback = data.callback;
    switch (data.state) {
    case kStateDisabled:
    case kStateLocked: {
        // The shade goes in before the label, so the title is drawn over it.
        engine::Scale9Sprite* shade = Layout::makeLargeTabShade(size);
        shade->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        shade->setPosition(centre);
        tab->addChild(shade);
        addLabel(tab, label, centre);
        if (data.state == kStateLocked) {
            TouchNode* touch = TouchNode::addTouchNode(
                tab,
                [callback](engine::Ref* ref) {
                    if (callback)
                        callback(ref);
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
            touch->setScaleFlg(false, 0, 0);
        }
        break;
    }
    case kStateSelectable:
        addLabel(tab, label, centre);
        TouchNode::addTouchNode(
            tab,
            [this, id, callback](engine::Ref* ref) {
                // Stored first, so the callback can already read the new id. The cast wraps a
                // negative id: -1 becomes 4294967295.
                setSelectTab(static_cast<std::uint32_t>(id));
                if (callback)
                    callback(ref);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        break;
    // Only the selected state gets here, as init and setState refuse values outside 0 to 3.
    default:
        label->enableOutline(kTextColor, 1);
        addLabel(tab, label, centre);
        break;
    }

    const engine::Size& bar = m_container->getContentSize();
    // The tab's top edge meets the bar's: 38.5 - 16.25 puts the centre at 22.25 and the lower edge
    // at 6.
    tab->setPosition(bar.width / 2 + offset, kHeight - size.height / 2);
    // Runs on each rebuild, so the maker has to supply a node that has no parent yet.
    if (data.badgeMaker) {
        if (engine::Node* badge = data.badgeMaker())
            tab->addChild(badge);
    }
    return tab;
}
