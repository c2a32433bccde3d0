/*
 * Shows the event-point trade's lineup as a scrolling table under a header, two tabs and a strip
 * with the trading period. The current trade kind drives everything: a tab tap goes to
 * reloadTableView, which stores the kind, counts its entries, restyles the tabs and reloads the
 * table. The table then calls back into this layer for the cell size, the count and each cell, and
 * fillCell looks the entry up again by kind and index. A tapped row opens the confirmation popup,
 * with the kind and the return point passed along so the screen can be reopened the same way.
 */
#include "event/screens/SpecialEventTradeScene.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/SpecialEventTradePopups.h"

#include "core/DateTime.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SelectTabLayer.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// Tabs, period strip and footer share this layer, above the table, which is added at the default
// 0, and the background at -1.
constexpr int kFrameZ = 2;
constexpr const char* kDateFormat = "Y年m月d日";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// A tag that is missing from the layout, or that belongs to another type of node, is skipped, so a
// changed layout loses a text but does not crash.
void setText(engine::Node* row, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(row, tag)))
        label->setString(text);
}

} // namespace

MyScene* SpecialEventTradeScene::scene(std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    MyScene* scene = MyScene::create();
    scene->setName("SpecialEventTradeScene");
    // If the layer fails to initialise, the caller still gets a scene, just an empty one.
    if (SpecialEventTradeScene* layer = create(tradeKind, sceneKind))
        scene->addChild(layer);
    return scene;
}

SpecialEventTradeScene* SpecialEventTradeScene::create(std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    auto* layer = new SpecialEventTradeScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(tradeKind, sceneKind));
}

// The range ends at the trade's end date, not the event's own end, because points can still be
// spent after the event closes. Both dates are formatted in Japan time, whatever the device's
// zone.
std::string SpecialEventTradeScene::getPeriodText(const SpecialEventBase& event)
{
    return DateTime::format(kDateFormat, event.getStartDate(), DateTime::TimeDiff::Japan) + "〜"
        + DateTime::format(kDateFormat, event.getTradeEndDate(), DateTime::TimeDiff::Japan);
}

bool SpecialEventTradeScene::init(std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    if (!engine::Layer::init())
        return false;
    m_tradeKind = tradeKind;
    m_sceneKind = sceneKind;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const SpecialEventBase* event = SpecialEventData::getInstance()->getOpenEventKindData();
    SpecialEventScreens::addEventBackground(this);
    // The header has to exist before createSelectTab runs, which reads m_header's height to place
    // the tabs.
    m_header = SpecialEventScreens::addEventHeader(this, kTitle, [this] { callbackEventTop(); }, [this] { callbackReturn(); });
    m_header->getHeaderTitle()->addEventPt();
    m_header->getHeaderTitle()->addEventNorap();
    const float headerHeight = m_header->getContentSize().height;
    Footer* footer = Footer::create();
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);

    createSelectTab();
    // Works down from the top of the visible area: header, a gap of 2, then the tab bar. The strip
    // hangs directly below this edge.
    const float tabBottom = origin.y + visible.height - headerHeight - 2 - SelectTabLayer::kHeight;
    engine::Scale9Sprite* plate = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, kPlateHeight));
    plate->setName("period");
    plate->setPosition(origin.x + visible.width / 2, tabBottom - kPlateHeight / 2);
    addChild(plate, kFrameZ);
    m_plate = plate;
    engine::Label* caption = Layout::createDefaultLabel(kPeriodCaption, 10);
    caption->setTextColor(NamedColor::PINK_4B);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(5, kPlateHeight / 2);
    plate->addChild(caption);
    // With no open event the strip keeps its caption but shows no dates; the rest of the screen is
    // still built.
    if (event) {
        engine::Label* period = Layout::createDefaultLabel(getPeriodText(*event), 10);
        period->setTextColor(NamedColor::PINK_4B);
        period->setAnchorPoint(engine::Vec2(1, 0.5f));
        period->setPosition(visible.width - 5, kPlateHeight / 2);
        plate->addChild(period);
    }

    m_user = UserSpecialEventRaidTradeData::create();
    // The lineup is given a plain pointer to the user's trade data, so m_user is created first and
    // kept in a member beside it.
    m_lineup = MasterSpecialEventRaidTradeData::create(m_user.get(), MasterSpecialEventRaidTradeData::DataKind::ByTradeKind);

    // One row is built just to measure it, since the table needs a cell size before any cell
    // exists. If the layout cannot be loaded, 300 by 88 stands in.
    engine::Node* row = engine::layout::createNode(kRowLayout);
    const engine::Size rowSize = row ? row->getContentSize() : engine::Size(300, 88);
    m_cellSize = engine::Size(rowSize.width, rowSize.height + kExtraRowHeight);
    // Fills the space between footer and strip, so it must subtract the same parts as tabBottom,
    // the gap of 2 included. For a height of 568 with footer 50, header 60, tabs 40 and strip 20,
    // the table is 396 high and runs from 50 to 446, exactly the strip's lower edge.
    const float tableHeight
        = visible.height - footerHeight - headerHeight - SelectTabLayer::kHeight - kPlateHeight - 2;
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, tableHeight));
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(origin.x, origin.y + footerHeight);
    addChild(m_table);

    // Comes after the table, its delegate and the lineup are set, because this call fills the
    // first tab's rows and marks that tab as selected.
    reloadTableView(tradeKind);
    addChild(footer, kFrameZ);
    return true;
}

// Builds the bar once. reloadTableView calls this on every tab change, and the early return keeps
// a second bar from being added; if creation failed before, it is tried again.
void SpecialEventTradeScene::createSelectTab()
{
    if (m_tabBar)
        return;
    const Define define = DefineUtil::getDefine();
    m_tabBar = SelectTabLayer::create({
        { define.DEF_TRADE_KIND_EQUIP, SelectTabLayer::kStateSelectable, "装備",
            [this](engine::Ref*) { callbackEquip(); }, nullptr },
        { define.DEF_TRADE_KIND_ITEM, SelectTabLayer::kStateSelectable, "アイテム",
            [this](engine::Ref*) { callbackItem(); }, nullptr },
    });
    if (!m_tabBar)
        return;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float headerBottom = origin.y + visible.height - m_header->getContentSize().height;
    m_tabBar->setPosition(origin.x + visible.width / 2, headerBottom - 2 - SelectTabLayer::kHeight / 2);
    addChild(m_tabBar, kFrameZ);
}

void SpecialEventTradeScene::updateState()
{
    if (!m_tabBar)
        return;
    const Define define = DefineUtil::getDefine();
    // Exactly the tab whose kind equals m_tradeKind is drawn as selected. A trade kind matching
    // neither tab leaves both selectable.
    const auto state = [this](std::uint8_t kind) {
        return kind == m_tradeKind ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable;
    };
    m_tabBar->setState({ { define.DEF_TRADE_KIND_EQUIP, state(define.DEF_TRADE_KIND_EQUIP) },
        { define.DEF_TRADE_KIND_ITEM, state(define.DEF_TRADE_KIND_ITEM) } });
    m_tabBar->setSelectTab(m_tradeKind);
    m_tabBar->update();
}

void SpecialEventTradeScene::reloadTableView(std::uint8_t tradeKind)
{
    // The kind and the row count are stored before reloadData, since the table's callbacks read
    // both. With the old count, a switch from 12 entries to 5 would ask for 7 rows that do not
    // exist.
    m_tradeKind = tradeKind;
    m_rowCount = m_lineup ? m_lineup->getSize(tradeKind) : 0;
    createSelectTab();
    updateState();
    if (m_table)
        m_table->reloadData();
}

void SpecialEventTradeScene::callbackEquip() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_EQUIP); }

void SpecialEventTradeScene::callbackItem() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_ITEM); }

void SpecialEventTradeScene::callbackEventTop()
{
    // Passes false for the download, so the top opens from the event data already held.
    engine::Director::getInstance()->replaceScene(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
}

void SpecialEventTradeScene::callbackReturn()
{
    // A return to the reward screen needs an installed opener that yields a scene; if either is
    // lacking, the player goes to the event's top instead of being stuck here.
    if (m_sceneKind == kSceneReward) {
        const auto& reward = SpecialEventScreens::getOpeners().rewardScreen;
        if (engine::Scene* next = reward ? reward() : nullptr) {
            engine::Director::getInstance()->replaceScene(next);
            return;
        }
    }
    callbackEventTop();
}

// Every cell has the one size measured in init, so row heights cannot differ between entries.
engine::Size SpecialEventTradeScene::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t SpecialEventTradeScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_rowCount);
}

engine::ui::TableViewCell* SpecialEventTradeScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    // Cells are recycled while scrolling, so one may still carry another entry's row. The children
    // are cleared before filling, or the old row would stay underneath the new one.
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    // The tag carries the row's index to tableCellTouched and is rewritten on each reuse; a stale
    // one would open the wrong entry.
    cell->setTag(static_cast<int>(idx));
    if (idx >= 0)
        fillCell(cell, static_cast<std::size_t>(idx));
    return cell;
}

void SpecialEventTradeScene::fillCell(engine::ui::TableViewCell* cell, std::size_t index)
{
    // An index without an entry, or a layout that fails to load, leaves the cell blank.
    MasterSpecialEventRaidTradeDataBase* entry = m_lineup ? m_lineup->getData(m_tradeKind, index) : nullptr;
    engine::Node* row = entry ? engine::layout::createNode(kRowLayout) : nullptr;
    if (!row)
        return;
    row->setAnchorPoint({ 0.5f, 0.5f });
    row->setPosition(visibleSize().width / 2, m_cellSize.height / 2);
    cell->addChild(row, 0, kRowTag);
    if (auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(row, kButtonTag))) {
        // The row's tap is the table's: the button only shows the press.
        button->setPressedActionEnabled(true);
        // Lets the touch carry on to the table underneath. If the button swallowed it,
        // tableCellTouched would not run for taps landing on the button.
        button->setSwallowTouches(false);
    }
    const RewardModel reward = entry->getRewardData();
    if (engine::Node* place = engine::layout::findNodeByTag(row, kThumbTag)) {
        if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, true)) {
            thumb->setScale(0.8f);
            // Centred in the placeholder and raised by 3: in a place 60 by 60 the thumbnail sits
            // at 30, 33.
            thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2 + 3);
            place->addChild(thumb);
        }
    }
    setText(row, kNameTag, reward.reward_name);
    if (auto* stock = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(row, kStockTag))) {
        // Only the sold-out branch changes the colour. That does not leak into another entry,
        // because each fill creates a new row from the layout.
        if (entry->isStock()) {
            stock->setString("あと" + std::to_string(entry->getStock()) + "回交換できます");
        } else {
            stock->setString(kSoldOutText);
            stock->setTextColor(NamedColor::DEEPGRAY_4B);
        }
    }
    // Clears whatever text the layout itself holds in this label.
    setText(row, kNoteTag, "");
    setText(row, kPriceTag, std::to_string(entry->getPrice()));
}

void SpecialEventTradeScene::tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell)
{
    // A touch that moved was a scroll and must not open a popup. The tag check keeps a negative
    // value from turning into a huge index in the unsigned cast.
    if (!cell || (table && table->isTouchMoved()) || cell->getTag() < 0)
        return;
    rowTap(static_cast<std::size_t>(cell->getTag()));
}

void SpecialEventTradeScene::rowTap(std::size_t index)
{
    // The entry is looked up at the moment of the tap, under the kind now shown, and a missing one
    // ends the tap before any sound is played.
    MasterSpecialEventRaidTradeDataBase* entry = m_lineup ? m_lineup->getData(m_tradeKind, index) : nullptr;
    if (!entry)
        return;
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    // The popup is pushed over this scene, so closing it without trading brings the player back to
    // the same tab and scroll position.
    if (MyScene* check = SpecialEventTradeCheckPopup::scene(entry, m_tradeKind, m_sceneKind))
        engine::Director::getInstance()->pushScene(check);
}
