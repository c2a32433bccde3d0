/*
 * One table screen serves three lists, which differ only in the Rows each create() fills in before
 * initRows(). That function keeps the Rows, lays the partner frame and fits a table between header
 * and footer; the table then calls back for its size, count and cells. A cell's button carries
 * only its row index to tapRow(), which looks the record up again and pushes the list's popup. The
 * list is a shared data instance that the screen points to and does not own.
 */
#include "partner/screens/PartnerPlayerListScenes.h"

#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerMainInfoView.h"
#include "partner/screens/PartnerRequestPopups.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <algorithm>

namespace {

void backToHub()
{
    // When no hub can be built the list stays on screen.
    if (MyScene* hub = PartnerNotEntryScene::scene())
        engine::Director::getInstance()->replaceScene(hub);
}

} // namespace

bool PartnerPlayerListScene::initRows(const char* name, Rows rows)
{
    if (!engine::Layer::init() || !rows.list)
        return false;
    setName(name);
    // The Rows move into the member before anything else uses them: the frame takes its back
    // action from here, and the table's callbacks read the list, text and colour for as long as
    // the screen lives.
    m_rows = std::move(rows);
    m_count = m_rows.list->getDataNum();
    const engine::Size row = PartnerMainInfoView::getMainInfoNodeCellSize();
    // Each cell is taller than the row view by the list's extra height, which gives the gap
    // between rows: a view 100 high with an extra 30 makes cells of 130.
    m_cellSize = engine::Size(row.width, row.height + m_rows.extraHeight);
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナー", m_rows.back);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // A frame part that was not made counts as height 0, so the table takes over its space.
    const float footer = frame.footer ? frame.footer->getContentSize().height : 0;
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    // With a visible height of 568, a footer of 50, a header of 60 and a gap of 20, the table is
    // 438 high. The clamp keeps the size from going negative when the parts need more than the
    // screen has.
    const float height = std::max(visible.height - footer - header - m_rows.aboveFooter, 0.0f);
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, height));
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(origin.x, origin.y + footer + m_rows.aboveFooter);
    addChild(m_table, 0);
    // Comes after the count, the cell size and the delegate are set, since the reload asks for
    // them.
    m_table->reloadData();
    return true;
}

engine::Size PartnerPlayerListScene::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t PartnerPlayerListScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    // Returns the count taken in initRows() and not the list's present length, so the number of
    // rows stays the same until the next build even if the records change.
    return static_cast<ssize_t>(m_count);
}

engine::ui::TableViewCell* PartnerPlayerListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A dequeued cell still holds the view of the row it showed before; without this the old row
    // and its button would remain under the new one.
    cell->removeAllChildren();
    cell->setTag(static_cast<int>(idx));
    // Must come before the cast below, which would turn -1 into a huge unsigned index.
    if (idx < 0)
        return cell;
    const auto index = static_cast<std::size_t>(idx);
    // The button captures the index and not the record, so a tap acts on what the list holds at
    // that moment.
    engine::Node* view = PartnerMainInfoView::createMainInfoTableCellView(
        *m_rows.list, index, m_rows.blue, m_rows.text, [this, index](engine::Node*) { tapRow(index); });
    if (view) {
        view->setPosition(table->getViewSize().width / 2, m_cellSize.height / 2);
        cell->addChild(view);
    }
    return cell;
}

void PartnerPlayerListScene::tapRow(std::size_t index)
{
    // The list as it stands now; a row past its end asks nothing.
    const std::vector<BasePartnerNotEntryData::Data> records = m_rows.list->getData();
    // The popup factory is tested too, because calling an empty std::function throws.
    if (index >= records.size() || !m_rows.popup)
        return;
    if (MyScene* popup = m_rows.popup(records[index]))
        engine::Director::getInstance()->pushScene(popup);
}

MyScene* PartnerInviteAgreeScene::scene() { return PartnerFrame::sceneOf(create()); }

PartnerInviteAgreeScene* PartnerInviteAgreeScene::create()
{
    // The fields not set here keep the defaults in Rows, so this list's button is blue.
    auto* layer = new PartnerInviteAgreeScene();
    Rows rows;
    rows.list = PartnerNotEntryInviteData::getInstance();
    rows.text = "承諾/拒否";
    rows.extraHeight = 30;
    rows.aboveFooter = 20;
    rows.back = backToHub;
    rows.popup = [](const BasePartnerNotEntryData::Data& record) {
        return PartnerInviteAgreeCheckPopup::scene(record.own_id, record.avatar_id);
    };
    return engine::autoreleaseIfInitialised(layer, layer->initRows("PartnerInviteAgreeScene", std::move(rows)));
}

MyScene* PartnerRequestDeleteScene::scene() { return PartnerFrame::sceneOf(create()); }

PartnerRequestDeleteScene* PartnerRequestDeleteScene::create()
{
    auto* layer = new PartnerRequestDeleteScene();
    Rows rows;
    rows.list = PartnerNotEntryRequestData::getInstance();
    rows.blue = false;
    rows.text = "申請を取り下げる";
    rows.extraHeight = 30;
    rows.aboveFooter = 20;
    rows.back = backToHub;
    rows.popup = [](const BasePartnerNotEntryData::Data& record) {
        return PartnerRequestDeleteCheckPopup::scene(record.own_id, record.avatar_id);
    };
    return engine::autoreleaseIfInitialised(layer, layer->initRows("PartnerRequestDeleteScene", std::move(rows)));
}

MyScene* PartnerRequestSearchListScene::scene() { return PartnerFrame::sceneOf(create()); }

PartnerRequestSearchListScene* PartnerRequestSearchListScene::create()
{
    auto* layer = new PartnerRequestSearchListScene();
    Rows rows;
    rows.list = PartnerNotEntryRequestSearchData::getInstance();
    rows.text = "パートナー申請する";
    rows.extraHeight = 16;
    // The search is still on the stack beneath this screen, so going back pops to it instead of
    // building the hub anew as the other two lists do. The gap above the footer stays at its
    // default of 0, so this table reaches down to the footer.
    rows.back = [layer] { layer->callbackReturn(); };
    rows.popup = [](const BasePartnerNotEntryData::Data& record) {
        return PartnerRequestSearchListCheckPopup::scene(record.own_id, record.avatar_id);
    };
    return engine::autoreleaseIfInitialised(layer, layer->initRows("PartnerRequestSearchListScene", std::move(rows)));
}

void PartnerRequestSearchListScene::callbackReturn() { engine::Director::getInstance()->popScene(); }
