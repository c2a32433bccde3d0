/*
 * Shows the presents that can be accepted and the log of received ones in two tabs, and sends the
 * accept requests. After an optional download, downloadEnd calls createSelectTab, which fills
 * m_records and builds the bands under the tabs, and then createTableView, which sizes the list
 * from those bands; this order has to be kept wherever both are called. An accept goes from a
 * callback through acceptConnectStart to acceptConnectEnd, which pushes the result popup and
 * schedules runEnd to read the records again. The rows, the accept callbacks and the empty message
 * all depend on m_records.
 */
#include "reward/screens/PresentScene.h"

#include "core/DateTime.h"
#include "core/Str.h"
#include "data/Define.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/RewardOperation.h"
#include "reward/requests/PresentAcceptConnect.h"
#include "reward/requests/PresentDownloadConnect.h"
#include "reward/screens/PresentEnd.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kRowLayout = "Layouts/General/ViewPresent.csb";
constexpr const char* kPresentRowLayout = "Layouts/General/ViewPresentEx.csb";
constexpr int kRowTag = 100;
// These tags have to match the nodes in the row layouts, where fillCell looks them up. A tag that
// is not found leaves that part of the row unfilled.
constexpr int kRowThumbTag = 2, kRowTitleTag = 3, kRowMessageTag = 4, kRowDateTag = 5, kRowStampTag = 6;
constexpr int kMessageLabelTag = 1;
constexpr int kThumbTag = 1;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

} // namespace

// The scene is returned even when the layer could not be made; it then lacks this layer.
MyScene* PresentScene::scene(std::uint8_t returnScene, std::uint8_t presentKind, std::uint8_t exceptFlg, bool downloadFlg)
{
    MyScene* scene = MyScene::create();
    scene->setName("PresentScene");
    if (PresentScene* layer = create(returnScene, presentKind, exceptFlg, downloadFlg))
        scene->addChild(layer);
    return scene;
}

PresentScene* PresentScene::create(
    std::uint8_t returnScene, std::uint8_t presentKind, std::uint8_t exceptFlg, bool downloadFlg)
{
    auto* layer = new PresentScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(returnScene, presentKind, exceptFlg, downloadFlg));
}

// Gives the offset that keeps the list in place after the number of rows changed. With ten rows of
// 100 in a view of 350, the offset -650 and one row fewer give -650 + 100 = -550, which is 350 -
// 900, the same end of the shorter list.
std::optional<float> PresentScene::restoredOffset(
    float offset, float cellHeight, std::size_t previousCount, std::size_t count)
{
    if (offset <= -cellHeight) {
        // This test also keeps the unsigned subtraction below from wrapping round when the list
        // has grown.
        if (previousCount < count)
            return offset;
        return offset + static_cast<float>(previousCount - count) * cellHeight;
    }
    // Less than one row from 0, the offset is kept as it is: -40 stays -40, where adding a row of
    // 100 would give 60. A positive offset gives no value, and the caller then leaves the new
    // table where it is.
    if (offset <= 0)
        return offset;
    return std::nullopt;
}

bool PresentScene::partnerBox() const
{
    return m_presentKind == DefineUtil::getDefine().DEF_PRESENT_KIND_PARTNER_BOX;
}

bool PresentScene::init(std::uint8_t returnScene, std::uint8_t presentKind, std::uint8_t exceptFlg, bool downloadFlg)
{
    if (!engine::Layer::init())
        return false;
    // Stored before partnerBox is called, since that reads m_presentKind to choose the background
    // and the title.
    m_returnScene = returnScene;
    m_presentKind = presentKind;
    m_exceptFlg = exceptFlg;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const bool partner = partnerBox();
    if (engine::Sprite* background
        = engine::Sprite::create(partner ? "Bg/BgPartnerEntryTop.png" : "Bg/BgPatternBrown.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background, -2);
    }
    if (!getChildByName(kMaskName)) {
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
        mask->setContentSize(visible);
        mask->setPosition(origin);
        addChild(mask, -1);
        mask->setName(kMaskName);
    }
    // The header and the footer must exist before downloadEnd runs, as createSelectTab and
    // createTableView measure their heights.
    m_header = HeaderEx::create(partner ? "パートナーBOX" : "プレゼントBOX", [this] { callbackReturn(); });
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, HeaderEx::kLocalZ);
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
    addChild(m_footer, HeaderEx::kLocalZ);
    m_selectTab = kTabPresent;
    // Without a download the tabs and the list are built at once from what the manager reads.
    if (!downloadFlg) {
        downloadEnd();
        return true;
    }
    PresentDownloadConnect* download = PresentDownloadConnect::create();
    if (!download)
        return false;
    download->setPresentKind(m_presentKind);
    download->setEndRemoveFlg(true);
    // Both callbacks are set before connect. A failed download leaves for the lobby, so the tabs
    // and the list are built only after a finished one.
    download->setOnFinishedUpdate([this] { downloadEnd(); });
    download->setOnErr([this] { backToLobby(); });
    addChild(download);
    download->connect();
    return true;
}

void PresentScene::backToLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

void PresentScene::downloadEnd()
{
    createSelectTab();
    createTableView();
}

// The count comes from the present table whichever tab is selected, so the badge also stays up
// while the log is shown. A count of 0, or no manager yet, gives no badge.
engine::Node* PresentScene::makeTabBadge()
{
    const std::uint32_t count = m_manager ? m_manager->getPresentData()->getPresentCnt() : 0;
    if (count == 0)
        return nullptr;
    engine::Sprite* icon = engine::Sprite::create("Parts/General/IconInfo.png");
    if (!icon)
        return nullptr;
    const engine::Size tab = SelectTabLayer::kTab2Size;
    icon->setPosition(tab.width - 14, tab.height / 2);
    engine::Label* label = engine::Label::createWithTTF(std::to_string(count), kFont, 7);
    label->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    label->setLineHeight(label->getLineHeight() / 2);
    icon->addChild(label);
    return icon;
}

// Runs again after each tab change, tick and accept. The manager and the tab bar are made once and
// kept, while the records, the option bar and the notice are renewed on each call.
void PresentScene::createSelectTab()
{
    // The manager has to be there before the tab bar is made, because makeTabBadge asks it for the
    // count. If it cannot be made, m_tabBar stays null and createTableView returns early.
    if (!m_manager) {
        m_manager = partnerBox() ? static_cast<PresentDataManagerBase*>(PartnerPresentDataManager::create())
                                 : static_cast<PresentDataManagerBase*>(PresentDataManager::create());
        if (!m_manager)
            return;
        addChild(m_manager);
    }
    PresentData* table = m_selectTab == kTabPresent ? m_manager->getPresentData() : m_manager->getPresentLogsData();
    const std::vector<PresentDataBase*>& read = table->getUiDDescPresentData();
    m_records.assign(read.begin(), read.end());

    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float headerBottom = origin.y + visible.height - m_header->getContentSize().height;
    if (!m_tabBar) {
        m_tabBar = SelectTabLayer::create({
            { kTabPresent, SelectTabLayer::kStateSelected, "プレゼント", [this](engine::Ref*) { callbackPresent(); },
                [this] { return makeTabBadge(); } },
            { kTabLogs, SelectTabLayer::kStateSelectable, "受け取り履歴", [this](engine::Ref*) { callbackLogs(); },
                nullptr },
        });
        if (!m_tabBar)
            return;
        m_tabBar->setPosition(origin.x + visible.width / 2, headerBottom - 2 - SelectTabLayer::kHeight / 2);
        addChild(m_tabBar, 1);
    }
    const bool present = m_selectTab == kTabPresent;
    // The states passed at creation hold only for the first showing, so the bar is told the
    // selected tab on every call.
    m_tabBar->setState({ { kTabPresent, present ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable },
        { kTabLogs, present ? SelectTabLayer::kStateSelectable : SelectTabLayer::kStateSelected } });
    m_tabBar->update();

    // Both bands differ between the tabs, so the old ones are taken off before new ones are
    // placed; otherwise they would pile up.
    for (engine::Node** node : { &m_optionBar, &m_notice }) {
        if (*node)
            (*node)->removeFromParent();
        *node = nullptr;
    }
    // The button was a child of the option bar just removed, so the pointer must not outlive it.
    m_acceptAll = nullptr;
    const float tabBottom = m_tabBar->getPositionY() - SelectTabLayer::kHeight / 2;
    const int max = DefineUtil::getDefine().DEF_PRESENT_BOX_MAX;
    // The log has nothing to accept, so it gets the notice directly under the tabs and no option
    // bar.
    if (!present) {
        m_notice = makeNotice("受け取り履歴は" + std::to_string(max) + "件を超えると古いものから削除されます", tabBottom);
        return;
    }
    // The option bar comes first because the notice hangs from its lower edge, which is the bar's
    // centre less half its height.
    createOptionBar(tabBottom - 8.5f);
    m_notice = makeNotice("プレゼントは" + std::to_string(max) + "件を超えると古いものから削除されます",
        m_optionBar ? m_optionBar->getPositionY() - kOptionBarHeight / 2 : tabBottom);
}

engine::Node* PresentScene::makeNotice(const std::string& text, float top)
{
    const engine::Size visible = visibleSize();
    engine::LayerColor* plate = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    plate->setContentSize(engine::Size(visible.width, kNoticeHeight));
    // The plate is placed by its lower left corner, so its y is the lower edge of the band.
    // createTableView takes that value as the top of the list, and a change of anchor here would
    // shift the list.
    plate->setPosition(visibleOrigin().x, top - kNoticeHeight);
    plate->setName("notice");
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 10);
    label->setTextColor(NamedColor::PINK_4B);
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(5, kNoticeHeight / 2);
    plate->addChild(label);
    addChild(plate, 1);
    return plate;
}

void PresentScene::createOptionBar(float top)
{
    const engine::Size visible = visibleSize();
    engine::Scale9Sprite* bar = Layout::makeYellowLineFrame(engine::Size(visible.width, kOptionBarHeight));
    bar->setPosition(visibleOrigin().x + visible.width / 2, top - kOptionBarHeight / 2);
    addChild(bar, 1);
    m_optionBar = bar;
    engine::Scale9Sprite* plate = Layout::makeInLineFrame(engine::Size(315, 50));
    plate->setPosition(visible.width / 2, kOptionBarHeight / 2);
    bar->addChild(plate);
    const Define define = DefineUtil::getDefine();
    const struct {
        std::uint8_t bit;
        float x;
        const char* label;
        const char* name;
    } boxes[] = {
        { define.DEF_PRESENT_BOX_EXCEPT_EQUIPMENT_FLG, 8, "装備以外", "exceptEquipment" },
        { define.DEF_PRESENT_BOX_EXCEPT_GUARDIAN_FLG, 315 / 2.0f - 40, "ペルモ以外", "exceptGuardian" },
    };
    for (const auto& box : boxes) {
        const bool ticked = (m_exceptFlg & box.bit) != 0;
        engine::Sprite* check
            = engine::Sprite::create(ticked ? "Parts/General/CheckOn.png" : "Parts/General/CheckOffBlack.png");
        if (!check)
            continue;
        check->setName(box.name);
        check->setAnchorPoint({ 0, 0.5f });
        check->setPosition(box.x, 25);
        plate->addChild(check);
        engine::Label* label = engine::Label::createWithTTF(box.label, kFont, 14);
        label->enableOutline(NamedColor::BLACK_4B, 1);
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(box.x + check->getContentSize().width + 2, 25);
        plate->addChild(label);
        // Copied for the callback, which is called long after the array and the loop reference are
        // gone.
        const std::uint8_t bit = box.bit;
        TouchNode::addTouchNode(
            check, [this, bit](engine::Ref*) { callbackExcept(bit); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
    }
    const engine::Size buttonSize(80, 40);
    engine::Scale9Sprite* button = Layout::makeBlueBtn(buttonSize);
    button->setName("acceptAll");
    button->setAnchorPoint({ 1, 0.5f });
    button->setPosition(315 - 8, 25);
    plate->addChild(button);
    engine::Label* caption = engine::Label::createWithTTF("一括受取", kFont, 13);
    caption->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    caption->setPosition(buttonSize.width / 2, buttonSize.height / 2 - 3);
    button->addChild(caption);
    m_acceptAll = button;
    // With no records the button is only darkened and gets no touch node, so it does not react at
    // all. As the bar is rebuilt with the records, the button comes back once there are some.
    if (m_records.empty()) {
        engine::Scale9Sprite* cover = Layout::makeBlackBtn(buttonSize);
        cover->setName("cover");
        cover->setOpacity(150);
        cover->setPosition(buttonSize.width / 2, buttonSize.height / 2);
        button->addChild(cover);
        return;
    }
    TouchNode::addTouchNode(
        button, [this](engine::Ref*) { callbackAcceptAll(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Yes);
}

void PresentScene::createTableView()
{
    // No tab bar means that createSelectTab gave up early, and without it the top of the list
    // cannot be worked out.
    if (!m_tabBar)
        return;
    // The layout is loaded only for its size. Both tabs take their cell size from this one,
    // although present rows are drawn from the other layout, so the two should stay the same size.
    // Without it the cells are 88 + 12 = 100 high, the 12 being the gap between rows.
    engine::Node* layout = engine::layout::createNode(kRowLayout);
    const engine::Size rowSize = layout ? layout->getContentSize() : engine::Size(300, 88);
    m_cellSize = engine::Size(rowSize.width, rowSize.height + 12);
    const engine::Size visible = visibleSize();
    const float bottom = visibleOrigin().y + m_footer->getContentSize().height;
    // The list takes the room between the footer and the band above it, so no row starts under the band.
    const float top = m_notice ? m_notice->getPositionY() : m_tabBar->getPositionY() - SelectTabLayer::kHeight / 2;
    m_tableHeight = top - bottom;
    // The table is made anew on every call, so it starts at its own initial offset; runEnd has to
    // read the old offset before calling this.
    if (m_table)
        m_table->removeFromParent();
    if (m_scrollBar)
        m_scrollBar->removeFromParent();
    if (m_emptyFrame)
        m_emptyFrame->removeFromParent();
    // The bar and the frame are made in different cases below, so both are cleared first;
    // otherwise the one not made would point at a removed node. m_table needs no clearing, as it
    // is assigned next.
    m_scrollBar = m_emptyFrame = nullptr;
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, m_tableHeight));
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(visibleOrigin().x, bottom);
    addChild(m_table);
    m_table->reloadData();
    // Either the scroll bar or the empty message is shown, never both.
    if (!m_records.empty()) {
        m_scrollBar = ScrollBar::createBarNode(m_table, m_cellSize.height - 8);
        if (m_scrollBar) {
            m_scrollBar->setPosition(visibleOrigin().x + visible.width - 5, bottom + m_tableHeight / 2);
            addChild(m_scrollBar, 1);
        }
        return;
    }
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(280, 140));
    frame->setPosition(visibleOrigin().x + visible.width / 2, bottom + m_tableHeight / 2);
    const auto text = [frame](const char* line, float dy) {
        engine::Label* label = engine::Label::createWithTTF(line, kFont, 18);
        label->setTextColor(NamedColor::YELLOW_4B);
        label->setPosition(140, 70 + dy);
        frame->addChild(label);
    };
    if (m_selectTab == kTabLogs) {
        text("受け取り履歴がありません", -10);
    } else {
        text("現在受け取れる", 12);
        text("プレゼントはありません", -18);
    }
    addChild(frame, 1);
    m_emptyFrame = frame;
}

engine::Size PresentScene::cellSizeForTable(engine::ui::TableView*)
{
    return m_cellSize;
}

ssize_t PresentScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_records.size());
}

engine::ui::TableViewCell* PresentScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    // A reused cell still carries the row it showed before, so its children are removed before it
    // is filled. An index beyond the records gives an empty cell, not null.
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    if (idx >= 0 && static_cast<std::size_t>(idx) < m_records.size())
        fillCell(cell, static_cast<std::size_t>(idx));
    return cell;
}

void PresentScene::fillCell(engine::ui::TableViewCell* cell, std::size_t index)
{
    const bool present = m_selectTab == kTabPresent;
    engine::Node* row = engine::layout::createNode(present ? kPresentRowLayout : kRowLayout);
    if (!row)
        return;
    // The index is fixed in the tag and in the touch callback when the cell is filled, so the
    // table has to be rebuilt when the records change order or number.
    cell->setTag(static_cast<int>(index));
    row->setAnchorPoint({ 0.5f, 0.5f });
    row->setPosition(m_cellSize.width / 2, m_cellSize.height / 2);
    cell->addChild(row, 0, kRowTag);
    if (present) {
        // The whole row accepts, without a sound of its own, and lets the touch through so the list scrolls.
        TouchNode::addTouchNode(
            row, [this, index](engine::Ref*) { callbackAcceptOne(index); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::None);
    }
    const PresentDataBase* record = m_records[index].get();
    if (engine::Node* place = engine::layout::findNodeByTag(row, kRowThumbTag)) {
        if (engine::Node* thumb = RewardOperation::getRewardThum(record->getRewardModel(), true, false)) {
            thumb->setScale(0.8f);
            thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(thumb, 0, kThumbTag);
        }
    }
    // The cast gives null both for a missing node and for one that is no text, so a layout without
    // it just shows no title. The date below works the same way.
    if (auto* title = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(row, kRowTitleTag)))
        title->setString(record->getTitle());
    if (engine::Node* place = engine::layout::findNodeByTag(row, kRowMessageTag)) {
        engine::Label* message = engine::Label::createWithTTF(Str::addLenStr(record->getMsg(), 22, "\n"), kFont, 10);
        message->setLineHeight(message->getLineHeight() * 0.6f);
        message->setTextColor(present ? NamedColor::DEEPBROWN_4B : NamedColor::WHITE_4B);
        message->setAnchorPoint({ 0, 0.5f });
        message->setPosition(0, place->getContentSize().height / 2);
        place->addChild(message, 0, kMessageLabelTag);
    }
    if (auto* date = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(row, kRowDateTag)))
        date->setString(DateTime::format("n月j日", record->getMakeDate(), DateTime::TimeDiff::Japan));
    // The stamp is hidden for a present still to be accepted; in the log it stays as the layout
    // has it.
    if (present) {
        if (engine::Node* stamp = engine::layout::findNodeByTag(row, kRowStampTag))
            stamp->setVisible(false);
    }
}

void PresentScene::callbackPresent()
{
    m_selectTab = kTabPresent;
    createSelectTab();
    createTableView();
}

void PresentScene::callbackLogs()
{
    m_selectTab = kTabLogs;
    createSelectTab();
    createTableView();
}

// Flips one box and leaves the other: if the bits were 1 and 2, a flag of 3 with bit 2 touched
// becomes 1, and a second touch gives 3 again. The ticks do not filter the rows; they only go out
// with an accept of all. So the table is not rebuilt and keeps its scroll position.
void PresentScene::callbackExcept(std::uint8_t bit)
{
    m_exceptFlg ^= bit;
    createSelectTab();
}

void PresentScene::callbackAcceptOne(std::size_t index)
{
    // The row shares its touch with the list, so a drag that ends on it must not accept the
    // present. The index is checked as well, because it was fixed when the cell was filled.
    if (!m_table || m_table->isTouchMoved() || index >= m_records.size())
        return;
    // The row's touch node is silent, so the sound is played here, after the test for a drag;
    // scrolling therefore makes no sound.
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    const PresentDataBase* record = m_records[index].get();
    // Kept apart from m_records, which runEnd clears. PresentEnd shows this reward when the result
    // does not give one.
    m_chosen = PresentRecord { record->getUId(), record->getRewardModel() };
    m_presentUid = record->getUId();
    m_acceptFlg = DefineUtil::getDefine().DEF_PRESENT_BOX_ACCEPT_ONE_FLG;
    // A single accept excludes nothing. This also clears the ticks, and the boxes appear unticked
    // when runEnd rebuilds the option bar.
    m_exceptFlg = 0;
    acceptConnectStart();
}

void PresentScene::callbackAcceptAll()
{
    if (m_records.empty())
        return;
    m_acceptFlg = DefineUtil::getDefine().DEF_PRESENT_BOX_ACCEPT_ALL_FLG;
    acceptConnectStart();
}

// Sends what the accept callbacks left in the members, so those have to be set before this is
// called. If the request cannot be made, nothing is sent and the screen stays as it is.
void PresentScene::acceptConnectStart()
{
    PresentAcceptConnect* accept = PresentAcceptConnect::create();
    if (!accept)
        return;
    accept->setPresentKind(m_presentKind);
    accept->setPresentUid(m_presentUid);
    accept->setAcceptFlg(m_acceptFlg);
    accept->setExceptFlg(m_exceptFlg);
    accept->setEndRemoveFlg(true);
    accept->setOnFinishedUpdate([this] { acceptConnectEnd(); });
    accept->setOnErr([this] { backToLobby(); });
    addChild(accept);
    accept->connect();
}

void PresentScene::acceptConnectEnd()
{
    if (MyScene* popup = PresentEnd::scene(m_chosen, m_acceptFlg, m_exceptFlg, m_presentKind, m_returnScene))
        engine::Director::getInstance()->pushScene(popup);
    // The rebuild is left to the scheduler so that it does not run inside the request's own
    // finished callback. It is scheduled whether or not the popup could be made, since the accept
    // may have changed the records either way.
    scheduleOnce([this](float) { runEnd(); }, 0, "runEnd");
}

void PresentScene::runEnd()
{
    // The old count and offset are taken before the records are cleared and the table is replaced,
    // as restoredOffset needs both.
    m_previousCount = m_records.size();
    const float offset = m_table ? m_table->getContentOffset().y : 0;
    if (m_manager)
        m_manager->cacheClear();
    m_records.clear();
    createSelectTab();
    createTableView();
    // Only a single accept goes back to the old place; after an accept of all the list starts
    // afresh. The height is tested because it is the divisor below.
    if (!m_table || m_acceptFlg != DefineUtil::getDefine().DEF_PRESENT_BOX_ACCEPT_ONE_FLG || m_cellSize.height <= 0)
        return;
    // Counts the rows that fit completely: a view of 350 with cells of 100 holds 3. With 3 records
    // or fewer there is nothing to scroll and the new table's own offset stands; from 4 on the old
    // place is restored.
    const auto fitting = static_cast<std::size_t>(std::floor(m_tableHeight / m_cellSize.height));
    if (fitting >= m_records.size())
        return;
    if (const std::optional<float> restored
        = restoredOffset(offset, m_cellSize.height, m_previousCount, m_records.size()))
        m_table->setContentOffset(engine::Vec2(m_table->getContentOffset().x, *restored));
}

void PresentScene::callbackReturn()
{
    switch (m_returnScene) {
    case ReturnPartnerEntry:
    case ReturnPartnerScout: {
        const auto screen = m_returnScene == ReturnPartnerEntry ? SceneTable::Screen::Partner
                                                                : SceneTable::Screen::PartnerScout;
        // If the partner screen cannot be made, the break leads to the lobby below, as for any
        // other return value, so the player is not kept here.
        if (engine::Scene* partner = SceneTable::create(screen)) {
            engine::Director::getInstance()->replaceScene(partner);
            return;
        }
        break;
    }
    default:
        break;
    }
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
}
