/*
 * Lets the player edit a sort key, a direction and a set of filter bits on two pages and stores
 * them as two integers under the given setting name. init reads the stored values first, then
 * builds both pages from tables that tie button tags to values, and shows the sort page. Presses
 * change only the members and the marks on the buttons; the values are written when either page is
 * confirmed. Turning the page leaves the values alone, so both pages edit one shared state.
 */
#include "guardian/screens/GuardianSortMenu.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <utility>

namespace {

constexpr float kPageSeconds = 0.15f;
// Direction flag above the sort key, which fills the low byte: key 3 with the flag set is 0x103,
// or 259, and without it 3.
constexpr std::uint16_t kAscendingBit = 0x100;

// Finds a button by the tag of its group and its own tag. What value means depends on the table: a
// sort key, 0 or 1 for the direction flag, or the position of a filter bit.
struct ButtonValue {
    int holder;
    int button;
    std::uint8_t value;
};

constexpr ButtonValue kSortButtons[] { { 413, 414, 1 }, { 413, 415, 2 }, { 413, 416, 3 }, { 413, 417, 4 },
    { 413, 418, 5 }, { 413, 419, 6 } };
constexpr ButtonValue kOrderButtons[] { { 420, 422, 0 }, { 420, 421, 1 } };
// Positions run from 0 to 12, so all filters together give 8191, which fits the signed 16-bit
// member.
constexpr ButtonValue kFilterButtons[] { { 425, 426, 0 }, { 425, 428, 1 }, { 425, 430, 2 }, { 425, 432, 3 },
    { 425, 434, 4 }, { 289, 290, 5 }, { 289, 292, 6 }, { 289, 294, 7 }, { 289, 296, 8 }, { 436, 437, 12 },
    { 436, 439, 11 }, { 436, 441, 10 }, { 436, 443, 9 } };

// Null when the layout, the group or the button is missing, or when the child is of another type;
// the page builders then skip that entry.
engine::ui::Button* buttonIn(engine::Node* layout, int holder, int tag)
{
    engine::Node* group = layout ? layout->getChildByTag(holder) : nullptr;
    return group ? dynamic_cast<engine::ui::Button*>(group->getChildByTag(tag)) : nullptr;
}

void wire(engine::ui::Button* button, const std::function<void(engine::Node*)>& action)
{
    TouchWidget::addTouchWidget(
        button, [action](engine::ui::Widget* widget) { action(widget); }, nullptr, nullptr, TouchSe::Select);
}

} // namespace

MyScene* GuardianSortMenu::scene(const std::string& settingName, std::function<void()> onFinish)
{
    auto* layer = new GuardianSortMenu();
    return namedSceneOver(layer, layer->init(settingName, std::move(onFinish)), "GuardianSortMenu");
}

GuardianSortMenu* GuardianSortMenu::create(const std::string& settingName, std::function<void()> onFinish)
{
    auto* layer = new GuardianSortMenu();
    return engine::autoreleaseIfInitialised(layer, layer->init(settingName, std::move(onFinish)));
}

bool GuardianSortMenu::init(const std::string& settingName, std::function<void()> onFinish)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_settingName = settingName;
    m_onFinish = std::move(onFinish);
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    const VariantMap stored = FileAsync::getInstance()->readValueMap(settingName, false);
    if (!stored.empty()) {
        m_sortValue = static_cast<std::int16_t>(ServerResponse::getIVal(stored, "sort", 0));
        m_filterValue = static_cast<std::int16_t>(ServerResponse::getIVal(stored, "filter", 0));
    }
    // A sort value of 0, whether stored or for want of a setting, becomes key 1 with the direction
    // flag clear. This must come before the pages are built, as they mark their buttons from the
    // member.
    if (m_sortValue == 0)
        m_sortValue = 1;
    m_frame = engine::Node::create();
    m_sortPage = sortMake();
    m_filterPage = filterMake();
    if (!m_sortPage || !m_filterPage)
        return false;
    m_frame->addChild(m_sortPage);
    m_frame->addChild(m_filterPage);
    m_sortPage->setVisible(true);
    setFrame(m_frame, visibleCentre());
    return true;
}

PopupBase* GuardianSortMenu::sortMake()
{
    engine::Node* layout = engine::layout::createNode(kSortLayout);
    if (!layout)
        return nullptr;
    engine::Node* current = nullptr;
    for (const ButtonValue& entry : kSortButtons) {
        engine::ui::Button* button = buttonIn(layout, entry.holder, entry.button);
        if (!button)
            continue;
        m_sortKeys[button] = entry.value;
        wire(button, [this](engine::Node* node) { callBackSortItem(node); });
        if (entry.value == (static_cast<std::uint16_t>(m_sortValue) & 0xFF))
            current = button;
    }
    engine::Node* direction = nullptr;
    for (const ButtonValue& entry : kOrderButtons) {
        engine::ui::Button* button = buttonIn(layout, entry.holder, entry.button);
        if (!button)
            continue;
        m_orderBits[button] = entry.value;
        wire(button, [this](engine::Node* node) { callBackOrderItem(node); });
        if (entry.value == ((static_cast<std::uint16_t>(m_sortValue) & kAscendingBit) ? 1 : 0))
            direction = button;
    }
    if (engine::ui::Button* filter = buttonIn(layout, 423, 424)) {
        filter->setPressedActionEnabled(true);
        wire(filter, [this](engine::Node*) { callBackFilterView(); });
    }
    // Running the press handler puts the mark on the stored choice; it writes back the same key,
    // so the value does not change.
    if (current)
        callBackSortItem(current);
    if (direction)
        callBackOrderItem(direction);
    PopupBase* page = PopupBase::createWithNode(
        layout, "並び順", "決定", [this](engine::Ref*) { callBackOk(); }, "やめる",
        [this](engine::Ref*) { callBackCancell(); }, "", nullptr);
    if (page)
        page->setVisible(false);
    return page;
}

PopupBase* GuardianSortMenu::filterMake()
{
    engine::Node* layout = engine::layout::createNode(kFilterLayout);
    if (!layout)
        return nullptr;
    for (const ButtonValue& entry : kFilterButtons) {
        engine::ui::Button* button = buttonIn(layout, entry.holder, entry.button);
        if (!button)
            continue;
        m_filterBits[button] = entry.value;
        wire(button, [this](engine::Node* node) { callBackFilterItem(node); });
        // The mark is added under the tag callBackFilterItem looks for, so the first press on an
        // active filter removes it.
        if (static_cast<std::uint16_t>(m_filterValue) & (1u << entry.value))
            button->addChild(markOn(button), 1, kFilterMarkTag);
    }
    PopupBase* page = PopupBase::createWithNode(
        layout, "絞り込み", "決定", [this](engine::Ref*) { callBackOk(); }, "やめる",
        [this](engine::Ref*) { callBackSortView(); }, "", nullptr);
    if (page)
        page->setVisible(false);
    return page;
}

engine::Node* GuardianSortMenu::markOn(engine::Node* button)
{
    const engine::Size size = button->getContentSize();
    engine::Scale9Sprite* frame = Layout::makeActiveBtn(size);
    frame->setPosition(size.width / 2, size.height / 2);
    return frame;
}

void GuardianSortMenu::callBackSortItem(engine::Node* button)
{
    const auto found = m_sortKeys.find(button);
    if (found == m_sortKeys.end())
        return;
    const auto sort = static_cast<std::uint16_t>(m_sortValue);
    // Replaces the low byte only and keeps the direction: 0x103 with key 5 pressed becomes 0x105.
    // The unsigned type keeps a sign bit from spreading during the mask.
    m_sortValue = static_cast<std::int16_t>((sort & 0xFF00) | found->second);
    if (m_sortMark)
        m_sortMark->removeFromParent();
    m_sortMark = markOn(button);
    button->addChild(m_sortMark);
}

void GuardianSortMenu::callBackOrderItem(engine::Node* button)
{
    const auto found = m_orderBits.find(button);
    if (found == m_orderBits.end())
        return;
    const auto sort = static_cast<std::uint16_t>(m_sortValue);
    // Touches the direction flag only: 0x105 becomes 0x005 when the button with value 0 is
    // pressed.
    m_sortValue = static_cast<std::int16_t>(found->second ? (sort | kAscendingBit) : (sort & ~kAscendingBit));
    if (m_orderMark)
        m_orderMark->removeFromParent();
    m_orderMark = markOn(button);
    button->addChild(m_orderMark);
}

void GuardianSortMenu::callBackFilterItem(engine::Node* button)
{
    const auto found = m_filterBits.find(button);
    if (found == m_filterBits.end())
        return;
    // Flips one bit, and the mark is switched along with it so that the two stay in step. With
    // bits 0 and 2 set the value is 5; pressing the button for bit 2 gives 1.
    m_filterValue = static_cast<std::int16_t>(static_cast<std::uint16_t>(m_filterValue) ^ (1u << found->second));
    if (engine::Node* mark = button->getChildByTag(kFilterMarkTag))
        mark->removeFromParent();
    else
        button->addChild(markOn(button), 1, kFilterMarkTag);
}

namespace {

void turnPage(engine::Node* from, engine::Node* to)
{
    if (!from || !to)
        return;
    from->setVisible(false);
    // Scaled to nothing before it is shown, so the page does not flash at full size before growing
    // over 0.15 seconds.
    to->setScale(0);
    to->setVisible(true);
    to->runAction(engine::ScaleTo::create(kPageSeconds, 1));
}

} // namespace

void GuardianSortMenu::callBackFilterView() { turnPage(m_sortPage, m_filterPage); }

void GuardianSortMenu::callBackSortView() { turnPage(m_filterPage, m_sortPage); }

void GuardianSortMenu::callBackOk()
{
    if (m_closed)
        return;
    // Set before anything else so that a second press, on either button, neither stores nor pops
    // again.
    m_closed = true;
    FileAsync::getInstance()->writeValueMap(m_settingName,
        VariantMap { { "sort", static_cast<std::int32_t>(m_sortValue) },
            { "filter", static_cast<std::int32_t>(m_filterValue) } },
        false);
    // The callback comes after the write call because the list it informs goes by the stored
    // setting.
    if (m_onFinish)
        m_onFinish();
    popOnce(nullptr);
}

// Leaves the stored setting as it was and does not call the list back.
void GuardianSortMenu::callBackCancell()
{
    if (m_closed)
        return;
    m_closed = true;
    popOnce(nullptr);
}
