/*
 * Reads the owned items into one list per tab, then draws the tabs and a table for the selected
 * one. init fills m_items and picks m_selectTab before it builds the popup, because the tabs and
 * the table take their content from these two. A tap on a tab reaches callbackItemKind, which
 * changes m_selectTab and rebuilds both. The table calls back into this scene for the row count,
 * the row size and the cells, so m_cellSize and the lists must be ready before it loads.
 */
#include "shop/screens/MenuHaveItemListScene.h"

#include "data/Define.h"
#include "reward/data/Item.h"
#include "reward/data/UserItem.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <array>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr std::array<const char*, 3> kTabLabels { "消費アイテム", "たましい", "ハピアメ" };
// The last tab index, not the number of tabs: the loops run up to and including it. It has to
// match kTabLabels and the kinds array in init, which hold three entries each.
constexpr int kLastTab = 2;
// The parts of a row, found again when the row is reused.
constexpr int kRowFrameTag = 1;
constexpr int kThumbPlateTag = 2;
// Used at two levels: for the name plate inside the row and for the label inside that plate.
// fillCell therefore looks up the plate first and then searches the plate for the label.
constexpr int kNameTag = 3;
constexpr int kDetailTag = 4;
constexpr int kCountTag = 5;
constexpr int kThumbTag = 6;

// Gives null for a null parent, a missing child or a child that is not a label, so callers test
// the result before they write text.
engine::Label* labelIn(engine::Node* parent, int tag)
{
    return parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
}

} // namespace

MyScene* MenuHaveItemListScene::scene()
{
    auto* layer = new MenuHaveItemListScene();
    return namedSceneOver(layer, layer->init(), "MenuHaveItemListScene");
}

bool MenuHaveItemListScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const Define d = DefineUtil::getDefine();
    // The order is that of kTabLabels: the index of a kind here is the tab number and the key in
    // m_items.
    const std::array<std::uint8_t, 3> kinds { d.DEF_ITEM_KIND_CONSUMED_ITEM, d.DEF_ITEM_KIND_SOUL,
        d.DEF_ITEM_KIND_EMOTIONALLY };
    for (std::uint8_t tab = 0; tab <= kLastTab; ++tab)
        m_items[tab] = UserItem::getInstance()->getVectorKindFilterData(kinds[tab], 0);
    // With no consumed items but some souls this gives 1. With three empty lists it gives 2, so
    // the selected tab can itself be empty and the table then has no rows.
    m_selectTab = !m_items[0].empty() ? 0 : !m_items[1].empty() ? 1 : 2;

    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 520), " 所持アイテム ", "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    m_base = frame->getBase();
    // The popup still opens without a base, with its frame and close button. m_tabFrame stays null
    // then, which createSelectTab and tableCreate are prepared for.
    if (!m_base)
        return true;
    const engine::Size size = m_base->getContentSize();
    engine::Scale9Sprite* tabFrame = Layout::makePopupTabFrame(engine::Size(size.width * 0.9f, 350));
    tabFrame->setPosition(size.width / 2, size.height / 2 + 5);
    m_base->addChild(tabFrame);
    m_tabFrame = tabFrame;
    createSelectTab();
    tableCreate();
    return true;
}

void MenuHaveItemListScene::createSelectTab()
{
    if (!m_base)
        return;
    // Takes away the tabs of the previous call, tags 30, 40 and 50. Without this a change of tab
    // would stack new sprites on the old ones.
    for (int tag = kFirstTabTag; tag <= kFirstTabTag + 20; tag += 10)
        m_base->removeChildByTag(tag);
    const engine::Size size = m_base->getContentSize();
    for (std::uint8_t tab = 0; tab <= kLastTab; ++tab) {
        engine::Node* node = createTabSprite(tab);
        // Tab 1 sits in the middle; tabs 0 and 2 stand 83 to its left and right.
        node->setPosition(size.width / 2 + kTabOffset * (static_cast<float>(tab) - 1), size.height - 68);
        // The higher order draws the selected tab over its neighbours. The tag follows the tab
        // number, so tab 2 gets 30 + 20 = 50, the last one the removal loop covers.
        m_base->addChild(node, tab == m_selectTab ? 1 : 0, kFirstTabTag + 10 * tab);
    }
}

engine::Node* MenuHaveItemListScene::createTabSprite(std::uint8_t tab)
{
    const engine::Size tabSize(80, 30);
    const bool empty = m_items[tab].empty();
    const bool selected = tab == m_selectTab;
    engine::Scale9Sprite* sprite = selected ? Layout::makeYellowTab(tabSize) : Layout::makeLargeTabYellow(tabSize);
    engine::Label* label = engine::Label::createWithTTF(kTabLabels[tab], kFont, 12);
    label->setPosition(tabSize.width / 2, tabSize.height / 2 - 4);
    sprite->addChild(label);
    // Tested before the selection, since the selected tab is empty when the player owns nothing in
    // the three kinds. It is then drawn grey although it is selected.
    if (empty) {
        sprite->setColor(NamedColor::GRAY);
        label->setTextColor(NamedColor::DEEPBROWN_4B);
    } else if (selected) {
        label->setTextColor(NamedColor::WHITE_4B);
        label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    } else {
        label->setTextColor(NamedColor::DEEPBROWN_4B);
        // Just the tabs that have items and are not selected get a touch node.
        TouchNode* touch = TouchNode::create(
            tabSize, [this](engine::Ref* sender) { callbackItemKind(sender); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
        if (touch) {
            // The tab number travels as the tag of the touch node, and callbackItemKind reads it
            // back from the sender it is handed.
            touch->setTag(tab);
            touch->setRetRef(touch);
            touch->setPosition(tabSize.width / 2, tabSize.height / 2);
            sprite->addChild(touch);
        }
    }
    return sprite;
}

void MenuHaveItemListScene::callbackItemKind(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    // Tags 1 and 2 are taken as they are. A null sender, a sender that is not a node or another
    // tag falls back to tab 0, so the index stays within the three lists.
    const std::uint8_t tab = tag == 1 || tag == 2 ? static_cast<std::uint8_t>(tag) : 0;
    if (tab == m_selectTab)
        return;
    // Set before the two rebuilds, as both read it to decide what to draw.
    m_selectTab = tab;
    createSelectTab();
    tableCreate();
}

void MenuHaveItemListScene::tableCreate()
{
    if (!m_tabFrame)
        return;
    const engine::Size frame = m_tabFrame->getContentSize();
    // The width leaves room for the scroll bar at the right edge. A tab frame of 270 by 350 gives
    // a table of 246.5 by 335.
    const engine::Size tableSize(frame.width * 0.95f - 10, frame.height - 15);
    m_cellSize = engine::Size(tableSize.width, kRowHeight);
    // The old table goes first and the pointer is cleared, so a failed create leaves null here and
    // not a pointer to the removed table.
    if (m_table) {
        m_table->removeFromParent();
        m_table = nullptr;
    }
    m_table = engine::ui::TableView::create(this, tableSize);
    if (m_table) {
        m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        m_table->setDelegate(this);
        m_table->setPosition(5, 5);
        m_tabFrame->addChild(m_table);
        // Comes last because loading asks this scene for sizes and cells, which needs the source,
        // m_cellSize and the fill order in place.
        m_table->reloadData();
    }
    // Also called when no table was made, so that the bar of the old table does not stay behind.
    settingScrollBar();
}

void MenuHaveItemListScene::settingScrollBar()
{
    if (!m_tabFrame)
        return;
    // The bar was created for one particular table, so it is dropped before the check for a table
    // and made again for the current one.
    m_tabFrame->removeChildByTag(kScrollBarTag);
    if (!m_table)
        return;
    if (engine::Node* bar = ScrollBar::createBarNode(m_table)) {
        const engine::Size frame = m_tabFrame->getContentSize();
        bar->setPosition(frame.width - 10, frame.height / 2 - 2.5f);
        m_tabFrame->addChild(bar, 0, kScrollBarTag);
    }
}

engine::Size MenuHaveItemListScene::cellSizeForTable(engine::ui::TableView*)
{
    return m_cellSize;
}

ssize_t MenuHaveItemListScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_items[m_selectTab].size());
}

engine::ui::TableViewCell* MenuHaveItemListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    // A cell that scrolled out of view may come back here with the parts of its former row still
    // attached; fillCell relies on their tags to find them.
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    const std::vector<UserItemData>& items = m_items[m_selectTab];
    // An index outside the list leaves the cell as it is instead of reading past the vector.
    if (idx >= 0 && static_cast<std::size_t>(idx) < items.size())
        fillCell(cell, items[static_cast<std::size_t>(idx)]);
    return cell;
}

void MenuHaveItemListScene::fillCell(engine::ui::TableViewCell* cell, const UserItemData& item)
{
    // A row frame found here means a reused cell: its frame, plate and labels are kept and just
    // get new text and positions. A fresh cell has none, so they are built once with empty
    // strings.
    engine::Node* row = cell->getChildByTag(kRowFrameTag);
    if (!row) {
        engine::Scale9Sprite* frame
            = Layout::makeItemFrame(engine::Size(m_cellSize.width - 5, m_cellSize.height - 5));
        frame->setPosition(m_cellSize.width / 2, m_cellSize.height / 2);
        cell->addChild(frame, 0, kRowFrameTag);
        row = frame;

        engine::Scale9Sprite* namePlate = Layout::makeMountBlackFrameYellow(engine::Size(165, 20));
        engine::Label* name = engine::Label::createWithTTF("", kFont, 12);
        name->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
        name->setPosition(namePlate->getContentSize().width / 2, namePlate->getContentSize().height / 2 - 6);
        namePlate->addChild(name, 0, kNameTag);
        // The anchor is the top left corner, so the position set further down is that corner and
        // the text below can be placed from it.
        namePlate->setAnchorPoint({ 0, 1 });
        row->addChild(namePlate, 0, kNameTag);

        engine::Label* detail = engine::Label::createWithTTF(
            "", kFont, 11, engine::Size(165, 0), engine::TextHAlignment::Left);
        detail->setLineHeight(detail->getLineHeight() * 0.6f);
        detail->setAnchorPoint({ 0, 1 });
        row->addChild(detail, 0, kDetailTag);

        engine::Label* count = engine::Label::createWithTTF("", kFont, 12);
        count->setAnchorPoint({ 1, 0.5f });
        row->addChild(count, 0, kCountTag);
    }
    const engine::Size rowSize = row->getContentSize();
    // The plate is sized to the picture of the item, so it is thrown away and made anew on each
    // fill. Its old thumbnail goes with it.
    row->removeChildByTag(kThumbPlateTag);
    engine::Sprite* thumb = Item::getItemThumImg(item);
    engine::Size thumbSize(0, 0);
    if (thumb) {
        thumb->setScale(0.8f);
        // The content size is multiplied by the same 0.8 as the scale, to get the size as drawn. A
        // picture of 80 by 80 counts as 64 by 64, and the plate behind it becomes 65.5 by 65.5.
        thumbSize = engine::Size(thumb->getContentSize().width * 0.8f, thumb->getContentSize().height * 0.8f);
    }
    // Without a picture the size is 0, which leaves a plate of 1.5 by 1.5. It is still added
    // because the text is laid out from its width.
    engine::Scale9Sprite* plate
        = Layout::makeLightBrownBase(engine::Size(thumbSize.width + 1.5f, thumbSize.height + 1.5f));
    plate->setAnchorPoint({ 0, 0.5f });
    plate->setPosition(10, rowSize.height / 2);
    if (thumb) {
        thumb->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(thumb, 0, kThumbTag);
    }
    row->addChild(plate, 0, kThumbPlateTag);

    engine::Node* namePlate = row->getChildByTag(kNameTag);
    // The left margin of 10, the plate and a gap of 5: a plate 65.5 wide puts the text at 80.5.
    const float nameX = 10 + plate->getContentSize().width + 5;
    namePlate->setPosition(nameX, rowSize.height - 7);
    if (engine::Label* name = labelIn(namePlate, kNameTag))
        name->setString(item.name);
    if (engine::Label* detail = labelIn(row, kDetailTag)) {
        detail->setString(item.detail);
        // Starts 5 below the name plate. In a row 75 high with a plate 20 high, the plate's top is
        // at 68 and this text begins at 43.
        detail->setPosition(nameX, namePlate->getPositionY() - namePlate->getContentSize().height - 5);
    }
    if (engine::Label* count = labelIn(row, kCountTag)) {
        count->setString("×" + std::to_string(item.num));
        // Placed after the text is set, since the height of the label enters the position. The
        // anchor at the right edge lets longer numbers grow to the left.
        count->setPosition(rowSize.width - 10, 5 + count->getContentSize().height / 2);
    }
}
