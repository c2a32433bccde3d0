/*
 * Shows notification items as pairs of off and on buttons and edits a private copy of the
 * settings. A press or a picked cycle changes m_config, passes the new values to the keep callable
 * and then redraws the buttons from the copy through buttonEventSetting. init wires the touches
 * once, and later refreshes change only how things look. The busy callable is asked before a
 * button press or the opening of the drum roll takes effect.
 */
#include "ui/PushSettingLayer.h"

#include "core/DateTime.h"
#include "ui/DrumRollMenu.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

// Brightness, touch and the label's outline change together, so a disabled button also looks
// disabled.
void showButton(engine::ui::Button* button, bool enabled)
{
    if (!button)
        return;
    button->setBright(enabled);
    button->setEnabled(enabled);
    if (auto* label = dynamic_cast<engine::ui::Text*>(button->getChildByTag(1)))
        label->enableOutline(engine::Color4B(enabled ? NamedColor::BLACK : NamedColor::DEEPBLUE, 255), 1);
}

} // namespace

PushSettingLayer* PushSettingLayer::create(Config config, std::function<void()> close, std::function<bool()> busy)
{
    auto* layer = new PushSettingLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(std::move(config), std::move(close), std::move(busy)));
}

// A layout or panel that is missing does not fail the layer: m_panel stays null, and the lookups
// that follow skip what they cannot find.
bool PushSettingLayer::init(Config config, std::function<void()> close, std::function<bool()> busy)
{
    if (!engine::Layer::init())
        return false;
    m_config = std::move(config);
    m_busy = std::move(busy);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Node* layout = engine::layout::createNode(m_config.layout);
    if (layout) {
        layout->setAnchorPoint({ 0.5f, 0.5f });
        layout->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(layout);
        m_panel = layout->getChildByTag(kPanelTag);
    }
    if (m_panel) {
        // The notice is placed relative to the close button, so a panel without that button gets
        // no notice either.
        if (engine::Node* closeButton = m_panel->getChildByTag(kCloseTag)) {
            TouchNode::addTouchNode(closeButton,
                [close = std::move(close)](engine::Ref*) {
                    if (close)
                        close();
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Return);
            if (!m_config.gamePush) {
                engine::Label* notice = engine::Label::createWithTTF(
                    "※ゲーム状況通知がOFFになっているため\n設定を変更しても通知は届きません\n"
                    "※ゲーム状況通知は[メニュー]→[オプション]\nから変更出来ます",
                    m_config.font, 11);
                notice->setAlignment(m_config.noticeAlignment);
                notice->setColor(NamedColor::YELLOW);
                notice->setLineHeight(notice->getLineHeight() * 0.6f);
                notice->setPosition(
                    m_panel->getContentSize().width / 2, closeButton->getPositionY() + m_config.noticeRaise);
                m_panel->addChild(notice);
            }
        }
        // Both buttons of each item share one handler, which tells them apart by tag.
        for (const Item& item : m_config.items)
            for (const bool on : { false, true })
                if (engine::ui::Button* button = getButton(item.group, on)) {
                    button->setPressedActionEnabled(true);
                    TouchWidget::addTouchWidget(button, [this](engine::ui::Widget* widget) { callBackButton(widget); },
                        nullptr, nullptr, TouchSe::Select);
                }
    }
    // Passing true here, and false in the later calls, keeps the cycle from getting a second touch
    // node.
    buttonEventSetting(true);
    return true;
}

// Only groups listed in the items are found; any other tag gives null, even if the panel has such
// a child.
engine::ui::Button* PushSettingLayer::getButton(int groupTag, bool on) const
{
    engine::Node* group = m_panel ? m_panel->getChildByTag(groupTag) : nullptr;
    for (const Item& item : m_config.items)
        if (item.group == groupTag && group)
            return dynamic_cast<engine::ui::Button*>(group->getChildByTag(on ? item.onTag : item.offTag));
    return nullptr;
}

// With a push state of 5 (binary 101), items 1 and 3 are on and item 2 is off.
bool PushSettingLayer::isItemOn(int item) const
{
    // Item n is bit n - 1; an item outside the word has no bit.
    return item >= 1 && item <= 32 && (m_config.pushState >> (item - 1) & 1u) != 0;
}

// From a state of 5, turning item 2 on gives 7, and turning item 1 off gives 4. The range check
// comes first because shifting a 32-bit value by a negative count or by 32 or more is undefined.
void PushSettingLayer::setItem(int item, bool on)
{
    if (item < 1 || item > 32)
        return;
    const std::uint32_t bit = 1u << (item - 1);
    m_config.pushState = on ? m_config.pushState | bit : m_config.pushState & ~bit;
}

void PushSettingLayer::buttonEventSetting(bool first)
{
    for (const Item& item : m_config.items) {
        const bool on = isItemOn(item.itemId);
        // The button of the current choice is the disabled one: while an item is on, only its off
        // button can be pressed.
        showButton(getButton(item.group, false), on);
        showButton(getButton(item.group, true), !on);
    }
    engine::Node* chat = m_panel && !m_config.items.empty() ? m_panel->getChildByTag(m_config.items.front().group)
                                                            : nullptr;
    engine::Node* cycle = chat ? chat->getChildByTag(kCycleTag) : nullptr;
    if (!cycle)
        return;
    if (auto* text = dynamic_cast<engine::ui::Text*>(cycle->getChildByTag(kCycleTextTag)))
        text->setString(DateTime::getSecondStr(m_config.cycle));
    if (first)
        TouchNode::addTouchNode(cycle, [this](engine::Ref*) { openCyclePicker(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
}

// Tags are compared across all items and not by group, so items that shared a button tag would
// change together.
void PushSettingLayer::callBackButton(engine::ui::Widget* button)
{
    if (!button || isBusy())
        return;
    const int tag = button->getTag();
    for (const Item& item : m_config.items) {
        if (tag == item.offTag)
            setItem(item.itemId, false);
        else if (tag == item.onTag)
            setItem(item.itemId, true);
    }
    kept();
    buttonEventSetting(false);
}

void PushSettingLayer::kept()
{
    if (m_config.keep)
        m_config.keep(m_config.pushState, m_config.cycle);
}

// The picker goes on the parent to cover the whole screen; a layer without a parent hosts it
// itself.
engine::Node* PushSettingLayer::pickerHost() { return getParent() ? getParent() : this; }

void PushSettingLayer::openCyclePicker()
{
    engine::Node* host = pickerHost();
    // The name set on the menu below is what this looks for, so a second tap cannot stack another
    // picker.
    if (host->getChildByName(kPickerName) || isBusy())
        return;
    DrumRollData column;
    column.drumId = 1;
    column.size = engine::Size(130, 200);
    // Each text maps back to its position in cycles. Two cycles with the same text would share one
    // entry, holding the later position.
    for (std::size_t i = 0; i < m_config.cycles.size(); ++i) {
        const std::string text = DateTime::getSecondStr(m_config.cycles[i]);
        column.vecKey.push_back(text);
        column.list[text] = static_cast<std::int32_t>(i);
    }
    column.nowSelect = DateTime::getSecondStr(m_config.cycle);
    DrumRollMenu* menu = DrumRollMenu::create(host->getContentSize(), column, 24);
    if (!menu)
        return;
    menu->setName(kPickerName);
    menu->setPosition(0, 0);
    menu->setOnFinished([this](DrumRollMenu* picked) {
        // The choice is read before the menu is removed, as the menu may be destroyed by the
        // removal. The 1 is the column's drumId.
        pickCycle(picked->getSelectIdx(1));
        picked->removeFromParentAndCleanup(true);
    });
    menu->setOnCancel([](DrumRollMenu* picked) { picked->removeFromParentAndCleanup(true); });
    host->addChild(menu, 100);
}

// A position past the end keeps the old cycle and reports no edit. A negative index turned into
// size_t becomes huge and is refused the same way.
void PushSettingLayer::pickCycle(std::size_t position)
{
    if (position < m_config.cycles.size()) {
        m_config.cycle = m_config.cycles[position];
        kept();
    }
    buttonEventSetting(false);
}
