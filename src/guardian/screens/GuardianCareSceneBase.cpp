/*
 * Builds the common frame of the guardian screens and offers the helpers that fill it. initFrame
 * stacks header, head layout and bar from the top down and keeps pointers to them; the grid's size
 * and place, the owned count and the sort item are all worked out from those pointers. It
 * therefore has to run before the list is sized or placed, and usePushedFrame before it. Helpers
 * called without their part of the frame fall back to zero, null or doing nothing.
 */
#include "guardian/screens/GuardianCareSceneBase.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "guardian/screens/GuardianListTableLayer.h"
#include "guardian/screens/GuardianSortMenu.h"
#include "guardian/screens/GuardianTopScene.h"
#include "reward/data/GlobalItem.h"
#include "reward/screens/ItemDetailListView.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Null when the label could not be made, so both callers in initFrame test the result before
// placing it.
engine::Label* magenta(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 10);
    if (label)
        label->setTextColor(engine::Color4B(255, 0, 255, 255));
    return label;
}

} // namespace

// The tag path starts below the kHeadTag group, so { 3 } finds the group's child 3, and an empty
// list gives the group itself. Null for a screen without a head layout.
engine::Node* GuardianCareSceneBase::headNode(std::initializer_list<int> tags) const
{
    engine::Node* group = m_head ? engine::layout::getChildByTagPath(m_head, { kHeadTag }) : nullptr;
    if (!group)
        return nullptr;
    return tags.size() == 0 ? group : engine::layout::getChildByTagPath(group, tags);
}

// headerBottom and headHeight carry the running position down the screen. With an origin of 0, a
// visible height of 480, a header of 40 and a head of 100, the header's middle sits at 460, the
// head's top at 440 and the bar's top at 340. On false the header and footer are already children,
// but there is no bar or count yet.
bool GuardianCareSceneBase::initFrame(
    const std::string& title, const std::string& headLayout, UserGuardianManager* manager, const std::string& hint,
    std::function<void()> back)
{
    // Held as a plain pointer and read again by reloadCount, so the manager must live as long as
    // the count can be refreshed.
    m_manager = manager;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background);

    // A pushed frame ignores back: its close only pops the scene, uncovering the one below with
    // its state kept. The other frame's default back replaces the root scene instead.
    if (m_pushedFrame) {
        m_header = HeaderEx::createClose(title, [] { engine::Director::getInstance()->popScene(); });
    } else {
        if (!back) {
            back = [] {
                if (MyScene* top = GuardianTopScene::scene())
                    engine::Director::getInstance()->replaceRootScene(top);
            };
        }
        m_header = HeaderEx::create(title, std::move(back));
    }
    float headerBottom = origin.y + visible.height;
    if (m_header) {
        const float height = m_header->getContentSize().height;
        m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - height / 2);
        headerBottom -= height;
        addChild(m_header, 2);
    }
    m_footer = m_pushedFrame ? nullptr : Footer::create();
    if (m_footer) {
        m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
        addChild(m_footer, 2);
    }
    float headHeight = 0;
    if (!headLayout.empty()) {
        m_head = engine::layout::createNode(headLayout);
        if (!m_head)
            return false;
        // Anchored at its top middle, the head hangs down from the header whatever its height; the
        // bar's position below relies on this.
        m_head->setAnchorPoint(engine::Vec2(0.5f, 1));
        m_head->setPosition(getContentSize().width / 2, headerBottom);
        addChild(m_head, 1);
        headHeight = m_head->getContentSize().height;
    }

    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 20));
    bar->setName("optionBase");
    bar->setAnchorPoint(engine::Vec2(0, 1));
    bar->setPosition(0, headerBottom - headHeight);
    addChild(bar, 1);
    m_bar = bar;
    const float barHeight = bar->getContentSize().height;
    if (engine::Label* line = magenta(hint)) {
        line->setAnchorPoint(engine::Vec2(0, 0.5f));
        line->setPosition(5, barHeight / 3);
        bar->addChild(line);
    }
    // Starts empty and gets its text from reloadCount at the end. The right anchor keeps the
    // label's end 5 units from the edge, so more digits grow to the left.
    m_count = magenta("");
    if (m_count) {
        m_count->setName("ownedCount");
        m_count->setAnchorPoint(engine::Vec2(1, 0.5f));
        m_count->setPosition(visible.width - 5, barHeight / 3);
        bar->addChild(m_count);
    }
    reloadCount();
    return true;
}

// The height left between the bar's lower edge and the footer's upper edge. A bar with its top at
// 340 and a height of 20, over a footer 50 high at the bottom, leaves 320 - 50 = 270. Without a
// footer the list reaches down to 0, and a head too tall for the screen gives 0, not a negative
// height.
engine::Size GuardianCareSceneBase::getListSize() const
{
    const float footerTop = m_footer ? m_footer->getPositionY() + m_footer->getContentSize().height / 2 : 0;
    const float barBottom = m_bar ? m_bar->getPositionY() - m_bar->getContentSize().height : 0;
    return engine::Size(getContentSize().width, std::max(0.0f, barBottom - footerTop));
}

// Centres a grid 320 wide: a visible width of 375 puts it at x 27.5. The footer's top is computed
// as in getListSize, so the two must change together or the grid will overlap the bar or leave a
// gap.
void GuardianCareSceneBase::placeList(GuardianListTableLayer* list)
{
    const float footerTop = m_footer ? m_footer->getPositionY() + m_footer->getContentSize().height / 2 : 0;
    list->setPosition((engine::Director::getInstance()->getVisibleSize().width - 320) / 2, footerTop);
}

// Has to be called again whenever the number of guardians changes, since the label holds plain
// text. Without an avatar the limit shows as 0, and without a manager the owned number does.
void GuardianCareSceneBase::reloadCount()
{
    if (!m_count)
        return;
    std::uint32_t limit = 0;
    if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() })
        limit = avatar->getGuardianMax();
    const std::size_t owned = m_manager ? m_manager->getSize() : 0;
    m_count->setString("所持数[" + std::to_string(owned) + "/" + std::to_string(limit) + "]");
}

// The sort's name is read once, when the item is made, so a new choice shows only after resortList
// has rebuilt the item. The file name and callback are captured by value because the tap comes
// long after this call returns.
void GuardianCareSceneBase::addSortItem(const std::string& sortFile, std::function<void()> onSort)
{
    HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr;
    if (!title)
        return;
    title->addSortItem(UserGuardianManager::getNowSortTypeName(sortFile), [sortFile, onSort = std::move(onSort)] {
        if (MyScene* menu = GuardianSortMenu::scene(sortFile, onSort))
            engine::Director::getInstance()->pushScene(menu);
    });
}

void GuardianCareSceneBase::resortList(
    GuardianListTableLayer* list, const std::string& sortFile, const std::function<void()>& addItems)
{
    // The old items go first; adding before removing would take the new ones away as well.
    if (HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr)
        title->removeItem();
    if (addItems)
        addItems();
    if (list)
        list->loadSortFile(sortFile);
}

// Works in two passes, because the row's height is known only after the tallest label. Widths of
// 30, 12 and 5 put the labels at x 0, 30 and 42 and make the row 47 wide. A label that fails is
// skipped without leaving a gap.
engine::Node* GuardianCareSceneBase::makeCountRow(const std::string& held, const std::string& change, float fontSize)
{
    auto* row = engine::Node::create();
    row->setName("countRow");
    const std::array<std::pair<std::string, engine::Color4B>, 3> parts { { { held + "(", engine::Color4B(255, 255, 255, 255) },
        { change, engine::Color4B(255, 255, 0, 255) }, { ")", engine::Color4B(255, 255, 255, 255) } } };
    float x = 0;
    float height = 0;
    for (const auto& [text, colour] : parts) {
        engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", fontSize);
        if (!label)
            continue;
        label->setTextColor(colour);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->addChild(label);
        label->setPositionX(x);
        x += label->getContentSize().width;
        height = std::max(height, label->getContentSize().height);
    }
    for (engine::Node* label : row->getChildren())
        label->setPositionY(height / 2);
    row->setContentSize(engine::Size(x, height));
    row->setAnchorPoint(engine::Vec2(1, 0.5f));
    row->setIgnoreAnchorPointForPosition(false);
    return row;
}

// The item iterator moves on only when a slot has shown an item, so a null slot uses none up.
// Slots { a, null, b, c } with items { 5: 2, 9: 1 } give a item 5 with "×2", b item 9 with "×1"
// and c the empty frame. Items beyond the last slot are not shown.
void GuardianCareSceneBase::fillSoulSlots(
    const std::vector<engine::Node*>& slots, const std::map<std::uint32_t, std::uint32_t>& items)
{
    auto item = items.begin();
    for (engine::Node* slot : slots) {
        if (!slot)
            continue;
        // Takes off the count label of an earlier call, which would otherwise stay under the new
        // one or on a slot that is now empty.
        slot->removeAllChildren();
        auto* sprite = dynamic_cast<engine::Sprite*>(slot);
        if (item == items.end()) {
            if (sprite)
                sprite->setTexture(kEmptySoulSlot);
            continue;
        }
        const ItemData* data = GlobalItem::getInstance()->getBaseData(item->first);
        if (sprite)
            sprite->setTexture(data ? GlobalItem::getSoulIconName(data->attr_id, data->detail_kind) : kEmptySoulSlot);
        if (engine::Label* count = engine::Label::createWithTTF("×" + std::to_string(item->second), "FOT-RodinPro-B.otf", 7)) {
            count->setName("count");
            count->enableOutline(engine::Color4B(112, 42, 0, 255), 1);
            count->setPosition(slot->getContentSize().width / 2, -2);
            slot->addChild(count);
        }
        ++item;
    }
}

// Pages follow the grid's current order. The opening page is named by u_id and not by position,
// since a page that could not be created is left out and would shift the positions after it.
void GuardianCareSceneBase::openDetailPages(
    GuardianListTableLayer* list, GuardianListTableIndex* index, std::function<void()> onClose)
{
    if (!list || !index || !index->guardian)
        return;
    ItemDetailListView::Pages pages;
    for (UserGuardian* guardian : list->getItems()) {
        if (UserGuardianDetailPart* page = UserGuardianDetailPart::create(guardian->getUId(), guardian))
            pages.push_back(page);
    }
    MyScene* view = ItemDetailListView::scene(pages, index->guardian->getUId(), std::move(onClose), false, true, 0);
    if (view)
        engine::Director::getInstance()->pushScene(view);
}

void GuardianCareSceneBase::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Moved out and cleared before the call, so a later entry finds nothing to run, and the
    // function may itself set a new one without losing it. The explicit null matters: a moved-from
    // std::function is not guaranteed to be empty.
    std::function<void()> entered = std::move(m_onEntered);
    m_onEntered = nullptr;
    if (entered)
        entered();
}

// Takes the list's position once, so call it after placeList. The sum holds for a list that is a
// direct child of this screen with its origin at the lower left: at (0, 50) with a 320 by 270
// view, the area's centre is (160, 185).
engine::Node* GuardianCareSceneBase::addTourListArea(GuardianListTableLayer* list)
{
    const engine::Size view = list->getTableView() ? list->getTableView()->getViewSize() : list->getContentSize();
    engine::Node* area = engine::Node::create();
    area->setName("tutorialListArea");
    area->setContentSize(view);
    area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    area->setPosition(list->getPositionX() + view.width / 2, list->getPositionY() + view.height / 2);
    addChild(area);
    return area;
}
