/*
 * Builds the pieces that equipment screens have in common: background, header and footer,
 * scrolling item lists, tabs, price and popup buttons, and the sort menu. The functions attach
 * what they make to a node given by the caller and report back through callbacks, so the screen
 * keeps the state. Lists are read page by page: a table row asks for five items by offset, and the
 * detail pager asks for one by its position in the same order. The one thing kept here between
 * calls is the installed sort menu opener, which must be set before a sort menu can open.
 */
#include "equip/screens/EquipScreenParts.h"

#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "core/SoundManager.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

// A local static is built on first use, so the opener can be installed at any point of start-up.
// It is returned by reference because the setter assigns through it, and it tests as empty until
// then.
EquipScreenParts::SortMenuOpener& sortMenuOpener()
{
    static EquipScreenParts::SortMenuOpener installed;
    return installed;
}

} // namespace

void EquipScreenParts::toLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

// Null is ignored, so the result of a scene function that returns null on failure can be passed in
// directly.
void EquipScreenParts::push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

engine::Label* EquipScreenParts::label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
    made->setColor(colour);
    return made;
}

// Adds the background, header and footer to the screen, with the caller choosing depth and tag of
// the last two so that it can order them against its own nodes and find them again. The returned
// pointers are for access; the nodes are children of the screen.
EquipScreenParts::ScreenFrame EquipScreenParts::addScreenFrame(engine::Node* screen, const std::string& title,
    std::function<void()> back, int headerZ, int headerTag, int footerZ, int footerTag)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        screen->addChild(background, -1);
    }
    ScreenFrame frame;
    frame.header = HeaderEx::create(title, std::move(back));
    const float headerHeight = frame.header->getContentSize().height;
    // Places the header by its middle so that its top meets the visible edge: with an origin of 0,
    // a visible height of 568 and a header of 44, y is 568 - 22 = 546.
    frame.header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    screen->addChild(frame.header, headerZ, headerTag);
    frame.footer = Footer::create();
    frame.footer->setPosition(origin.x + visible.width / 2, origin.y + frame.footer->getContentSize().height / 2);
    screen->addChild(frame.footer, footerZ, footerTag);
    return frame;
}

EquipScreenParts::ListTable EquipScreenParts::addListTable(engine::Node* screen, engine::ui::TableViewDataSource* source,
    engine::ui::TableViewDelegate* delegate, float height, const engine::Vec2& at, int z, int rangeZ)
{
    ListTable list;
    // A negative height, which can result when bars take more than the screen has, is raised to 0.
    list.table = engine::ui::TableView::create(source, engine::Size(320, height > 0 ? height : 0));
    // The caller gets a null table here and has to test for it, as nothing was added to the
    // screen.
    if (!list.table)
        return list;
    list.table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list.table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    list.table->setDelegate(delegate);
    list.table->setPosition(at);
    screen->addChild(list.table, z);
    // An empty node over the table's window, sized by the view and not by the scrolled content. It
    // has a depth of its own and goes back to the caller beside the table.
    list.range = engine::Node::create();
    list.range->setContentSize(list.table->getViewSize());
    list.range->setPosition(at);
    screen->addChild(list.range, rangeZ);
    return list;
}

void EquipScreenParts::reloadList(engine::ui::TableView* table, bool keepOffset)
{
    if (!table)
        return;
    // Read before the reload, because reloading may move the list. It is put back afterwards when
    // keepOffset is set; otherwise the list stays where the reload leaves it.
    const float y = table->getContentOffset().y;
    table->reloadData();
    if (keepOffset)
        table->setContentOffset(engine::Vec2(0, y));
}

std::string EquipScreenParts::ownedWhere(bool foppery)
{
    return UserEquipmentManager::makeWhereStringWrap(foppery ? UserEquipmentManager::Foppery : UserEquipmentManager::Equipment);
}

std::vector<UserEquipment*> EquipScreenParts::ownedPage(UserEquipmentManager* owned, const char* settingFile,
    const std::string& where, std::size_t count, std::size_t offset)
{
    if (!owned)
        return {};
    // The range is written as offset, then count: the third row of five asks for \"10,5\".
    // Swapping the two would return the wrong items without an error.
    return owned->getDataVectorWidthSettingFile(settingFile, where, std::to_string(offset) + "," + std::to_string(count));
}

std::int32_t EquipScreenParts::OwnedTabs::itemCount(UserEquipmentManager* owned, bool foppery) const
{
    // Counts with the same setting file and condition that page uses, so the count and the pages
    // describe the same list.
    return owned ? owned->getDataSizeSettingFile(file(foppery), ownedWhere(foppery), "") : 0;
}

std::int32_t EquipScreenParts::OwnedTabs::typeCount(UserEquipmentManager* owned, bool foppery) const
{
    // Differs from itemCount in passing no setting file. The two numbers are the pair that
    // countText prints as items and all.
    return owned ? owned->getDataSizeSettingFile("", ownedWhere(foppery), "") : 0;
}

std::vector<UserEquipment*> EquipScreenParts::OwnedTabs::page(
    UserEquipmentManager* owned, bool foppery, std::size_t count, std::size_t offset) const
{
    return ownedPage(owned, file(foppery), ownedWhere(foppery), count, offset);
}

void EquipScreenParts::addRequest(engine::Node* owner, ConnectBase* request)
{
    // As a child the request is held by its owner, at a fixed depth of 10.
    owner->addChild(request, 10);
}

// Lays out one table row. firstPosition is the list position of the first item, and make receives
// it raised by one per item.
void EquipScreenParts::placeRow(engine::Node* cell, const std::vector<UserEquipment*>& items, std::size_t firstPosition,
    bool tall, const MakeThumb& make)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Node* thumb = make(items[i], firstPosition + i);
        // A missing thumb leaves a gap instead of moving the rest up, since x depends on the
        // index.
        if (!thumb)
            continue;
        // Columns are 63 apart: 32, 95, 158, 221 and 284, which fits five into a list 320 wide.
        // Tall cells have their thumbs higher.
        thumb->setPosition(32 + 63 * static_cast<float>(i), tall ? 55 : 34);
        cell->addChild(thumb);
    }
}

// Builds a whole list screen in one call. Unlike addScreenFrame the footer is optional, and the
// table takes the room that is left. Null means that the header or the table could not be made;
// what was added before that stays on the layer.
engine::ui::TableView* EquipScreenParts::addListScreen(engine::Node* layer, const std::string& title,
    std::function<void()> back, bool withFooter, engine::ui::TableViewDataSource* source,
    engine::ui::TableViewDelegate* delegate, float* footerHeight)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::Sprite* bg = engine::Sprite::create("Bg/BgPatternBrown.png")) {
        bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        layer->addChild(bg, -1);
    }
    HeaderEx* header = HeaderEx::create(title, HeaderEx::Callback(std::move(back)));
    if (!header)
        return nullptr;
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
    layer->addChild(header, 3);
    float footerTall = 0;
    if (withFooter) {
        if (Footer* footer = Footer::create()) {
            footerTall = footer->getContentSize().height;
            footer->setPosition(origin.x + visible.width / 2, origin.y + footerTall / 2);
            layer->addChild(footer, 3);
        }
    }
    // Callers that do not need the height pass null. It is 0 without a footer, and it is written
    // before the table is made, so it holds even if that fails.
    if (footerHeight)
        *footerHeight = footerTall;
    // The extra 5 lets the list reach a little under the header, which is drawn above it at depth
    // 3. With a visible height of 568, a footer of 50 and a header of 44 the table is 479 high and
    // ends at 529, while the header starts at 524.
    const engine::Size size(visible.width, visible.height - footerTall - header->getContentSize().height + 5);
    engine::ui::TableView* table = engine::ui::TableView::create(source, size);
    if (!table)
        return nullptr;
    table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(delegate);
    table->setPosition(origin.x, origin.y + footerTall);
    layer->addChild(table);
    return table;
}

// Null when the layout cannot be loaded. Otherwise the node is returned even if its button or
// price text is not found, and that part is left out.
engine::Node* EquipScreenParts::addPriceButton(engine::Node* frame, const engine::Vec2& at, float captionScale,
    std::uint32_t price, std::function<void()> buy)
{
    engine::Node* node = engine::layout::createNode("Layouts/General/PriceFrame.csb");
    if (!node)
        return nullptr;
    node->setPosition(at);
    node->setName("price_frame");
    frame->addChild(node);
    if (auto* button = dynamic_cast<engine::ui::Button*>(node->getChildByTag(1))) {
        button->setPressedActionEnabled(true);
        // Lets the touch travel on to what lies behind, so a list can still be dragged by a finger
        // that lands on the button.
        button->setSwallowTouches(false);
        button->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [buy = std::move(buy)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                // Reacts to the release alone, as this listener is also told of the press, moves
                // and cancelling. An empty buy is allowed and does nothing.
                if (type == engine::ui::Widget::TouchEventType::ENDED && buy)
                    buy();
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
        if (engine::Label* caption = label("購入する", 18, NamedColor::WHITE)) {
            caption->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
            caption->setScale(captionScale);
            caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(caption);
        }
    }
    // The price text sits in the frame or, in the shop's frame, on its button.
    engine::Node* text = node->getChildByTag(2);
    if (!text)
        if (engine::Node* button = node->getChildByTag(1))
            text = button->getChildByTag(2);
    // The layout's own text stays when the node found is not a text widget.
    if (auto* value = dynamic_cast<engine::ui::Text*>(text))
        value->setString(std::to_string(price));
    return node;
}

// Returns a cell without content. A reused cell still carries the children of the row it showed
// before, and without clearing them the new thumbs would be drawn over the old.
engine::ui::TableViewCell* EquipScreenParts::emptyCell(engine::ui::TableView* table)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    return cell;
}

engine::ui::TableViewCell* EquipScreenParts::rowCell(
    engine::ui::TableView* table, ssize_t idx, const ListPage& page, bool tall, const MakeThumb& make)
{
    constexpr std::size_t kPerRow = 5;
    engine::ui::TableViewCell* cell = emptyCell(table);
    // Tested before the cast, which would turn a negative index into a huge offset.
    if (idx < 0)
        return cell;
    // Row 2 gives offset 10, so page is asked for five items from there and they get the positions
    // 11 to 15. A short last row simply gets fewer items.
    const std::size_t offset = static_cast<std::size_t>(idx) * kPerRow;
    placeRow(cell, page(kPerRow, offset), offset + 1, tall, make);
    return cell;
}

bool EquipScreenParts::pushListPager(engine::Node* thumb, std::int32_t count, const ListPage& page,
    std::function<void()> onPop, std::uint8_t kindByte)
{
    // An empty list has nothing to page through. This test also keeps a negative count from
    // becoming a huge one in the cast below.
    if (count <= 0)
        return false;
    return UserEquipmentNotInstanceDetailPart::pushListPager(thumb, static_cast<std::uint32_t>(count),
        [page](std::uint32_t at) -> UserEquipment* {
            // Positions start at 1 and offsets at 0: position 11 reads one item at offset 10, the
            // same item rowCell placed there. The lambda keeps its own copy of page, as it is
            // called after this function has returned.
            const std::vector<UserEquipment*> found = page(1, at - 1);
            return found.empty() ? nullptr : found.front();
        },
        std::move(onPop), kindByte);
}

// Puts an invisible area of 120 by 180, centred on rigAt, over the figure to catch taps. tapped
// must hold a function, since it is called without a test, and the touch plays no sound.
engine::Node* EquipScreenParts::addRigTouch(engine::Node* screen, const engine::Vec2& rigAt, std::function<void()> tapped)
{
    engine::Node* touch = engine::Node::create();
    touch->setContentSize({ 120, 180 });
    touch->setAnchorPoint({ 0.5f, 0.5f });
    touch->setPosition(rigAt);
    touch->setName("rig_touch");
    screen->addChild(touch, 2);
    TouchNode::addTouchNode(touch, [tapped = std::move(tapped)](engine::Ref*) { tapped(); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::None);
    return touch;
}

// Replaces an opener set earlier. Setting an empty one makes openSortMenu return false.
void EquipScreenParts::setSortMenuOpener(SortMenuOpener opener) { sortMenuOpener() = std::move(opener); }

// False means that no menu opened: no opener is installed, or it returned null. Then changed keeps
// its value and closed is not scheduled. When a menu does open, changed must point to a byte that
// outlives it.
bool EquipScreenParts::openSortMenu(engine::Node* owner, std::uint8_t listKind, std::uint8_t* changed,
    std::function<void()> closed, std::int8_t fixedFilter)
{
    MyScene* menu = sortMenuOpener() ? sortMenuOpener()(owner, listKind, changed, fixedFilter) : nullptr;
    if (!menu)
        return false;
    *changed = 0;
    // The byte was cleared just before this, so a 1 left from an earlier visit is not mistaken for
    // a new change.
    engine::Director::getInstance()->pushScene(menu);
    // Scheduled on the owner, which is covered by the menu, so it runs when the owner's screen is
    // active again. It runs whether or not the sorting changed; closed can read the byte to find
    // out.
    owner->scheduleOnce([closed = std::move(closed)](float) { closed(); }, 0, "sort_init");
    return true;
}

void EquipScreenParts::setSortButton(HeaderEx* header, const char* settingFile, std::function<void()> onSort)
{
    HeaderTitle* title = header ? header->getHeaderTitle() : nullptr;
    if (!title)
        return;
    // The old item goes first, so calling this again after a change of sorting replaces the
    // caption instead of adding a second button.
    title->removeItem();
    title->addSortItem(EquipmentData::getNowSortTypeName(settingFile), std::move(onSort));
}

// Makes the two tabs and reports a tap by tag, 1 or 2. A tap does not change the look by itself:
// onTab has to call showTab, which counts from 0, so tag 2 belongs to showTab(tabs, 1).
engine::Node* EquipScreenParts::addTabBar(
    engine::Node* parent, const engine::Vec2& at, int z, std::function<void(std::uint8_t tag)> onTab)
{
    engine::Node* tabs = engine::layout::createNode("Layouts/General/ViewSelectTab.csb");
    if (!tabs)
        return nullptr;
    tabs->setAnchorPoint({ 0.5f, 0.5f });
    tabs->setPosition(at);
    parent->addChild(tabs, z);
    engine::Node* base = engine::layout::findNodeByName(tabs, "tab_base");
    for (std::uint8_t tag = 1; tag <= 2 && base; ++tag) {
        auto* tab = dynamic_cast<engine::ui::Button*>(base->getChildByTag(tag));
        if (!tab)
            continue;
        tab->setPressedActionEnabled(true);
        tab->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [onTab, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED && onTab)
                    onTab(tag);
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
    }
    // Marks the first tab as selected without calling onTab, so the caller fills the first list
    // itself.
    showTab(tabs, 0);
    return tabs;
}

void EquipScreenParts::showTab(engine::Node* tabs, std::uint8_t tab)
{
    engine::Node* base = tabs ? engine::layout::findNodeByName(tabs, "tab_base") : nullptr;
    for (int tag = 1; tag <= 2 && base; ++tag) {
        auto* button = dynamic_cast<engine::ui::Button*>(base->getChildByTag(tag));
        if (!button)
            continue;
        // tab counts from 0 and the tags from 1: tab 1 selects the button with tag 2. A value
        // above 1 selects neither.
        const bool selected = tag == tab + 1;
        // The selected tab uses the button's not-bright picture and is raised over its neighbour,
        // which goes behind its siblings at -1.
        button->setBright(!selected);
        button->setLocalZOrder(selected ? 2 : -1);
        showTabCaption(dynamic_cast<engine::ui::Text*>(button->getChildByTag(1)), selected);
    }
}

void EquipScreenParts::showTabCaption(engine::ui::Text* caption, bool selected)
{
    if (!caption)
        return;
    if (selected) {
        caption->setTextColor(engine::Color4B::WHITE);
        caption->enableOutline(engine::Color4B(183, 90, 0, 255), 1);
    } else {
        // Takes off the outline left from when this tab was selected; setting the colour alone
        // would keep it.
        caption->disableEffect();
        caption->setTextColor(Layout::getTabTextColor().text);
    }
}

// Returns the count label, still empty, for the caller to fill, for instance with countText. The
// band itself is handed out through the last argument when that is not null.
engine::Label* EquipScreenParts::addCountBand(engine::Node* parent, const engine::Vec2& topLeft,
    const engine::Size& size, const std::string& hint, engine::Node** band)
{
    engine::Scale9Sprite* made = Layout::makeHeaderOptionBaseWhite(size);
    // Anchored at its upper left corner, so topLeft is taken as it stands and the band extends
    // right and down from it.
    made->setAnchorPoint({ 0, 1 });
    made->setPosition(topLeft);
    parent->addChild(made, 1);
    if (band)
        *band = made;
    engine::Label* hintLabel = label(hint, 10, NamedColor::MAGENTA);
    hintLabel->setAnchorPoint({ 0, 0.5f });
    hintLabel->setPosition(5, size.height / 3);
    made->addChild(hintLabel);
    engine::Label* count = label("", 10, NamedColor::MAGENTA);
    count->setName("count");
    // Anchored on the right, so the text grows to the left and keeps its 5 of margin as the
    // numbers get longer.
    count->setAnchorPoint({ 1, 0.5f });
    count->setPosition(size.width - 5, size.height / 3);
    made->addChild(count);
    return count;
}

// Tab 0 with 12 of 40 items gives \"通常数 [12/40]\"; other tab values use the second word.
std::string EquipScreenParts::countText(std::uint8_t tab, std::int32_t items, std::int32_t all)
{
    return std::string(tab == 0 ? "通常" : "おしゃれ") + "数 [" + std::to_string(items) + "/" + std::to_string(all) + "]";
}

void EquipScreenParts::addPopupButtons(
    engine::Node* base, bool square, float captionDrop, const std::vector<PopupButton>& buttons)
{
    const engine::Size size = base->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    // With the menu at zero the item positions below are coordinates of the base itself.
    menu->setPosition(engine::Vec2::ZERO);
    base->addChild(menu);
    const engine::Size faceSize(110, 40);
    for (const PopupButton& button : buttons) {
        engine::Scale9Sprite* face = square ? Layout::makeSquareYellowBtn(faceSize) : Layout::makeYellowBtn(faceSize);
        if (engine::Label* caption = label(button.caption, 12, NamedColor::WHITE)) {
            caption->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
            caption->setPosition(faceSize.width / 2, faceSize.height / 2 - captionDrop);
            face->addChild(caption);
        }
        // A copy, because the button list belongs to the caller and may be gone when the item is
        // tapped. An empty action is allowed.
        const std::function<void()> action = button.action;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
            face, [action](engine::Ref*) { if (action) action(); }, true, 1.2f, TouchSe::Select);
        if (!item)
            continue;
        item->setName(button.name);
        // dx is measured from the middle: on a base 300 wide, -60 puts the button at 90 and 60
        // puts it at 210.
        item->setPosition(size.width / 2 + button.dx, size.height / 2 - 15);
        menu->addChild(item);
    }
}
