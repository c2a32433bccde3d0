/*
 * Shows the guild's exchange list by kind and carries one trade from a row's button through a
 * question to its result. With or without a download first, the screen is completed in
 * downloadEnd, and reloadTableView then fills m_shown, which the row count, the cells and the taps
 * all index. GuildTradeCheckPopup sends the request itself and pushes one popup for a finished
 * trade and another for an ended period; closing either rebuilds the exchange as the root scene.
 * The kind is handed from scene to scene so that a finished trade returns to its own tab.
 */
#include "guild/screens/GuildTradeScene.h"

#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildTradeConnects.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildListTable.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "core/DateTime.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupItem.h"
#include "ui/TradePeriodNotice.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
constexpr auto setText = &GuildListTable::setText;

void replaceRootByTrade(std::uint8_t kind, bool download)
{
    if (MyScene* next = GuildTradeScene::scene(kind, download))
        engine::Director::getInstance()->replaceRootScene(next);
}

// The popups take signed 32-bit numbers: 3000000000 coins are shown as 2147483647, where a bare
// cast would give a negative count.
std::int32_t clampCoins(std::uint64_t n) { return static_cast<std::int32_t>(std::min<std::uint64_t>(n, 0x7fffffff)); }

} // namespace

MyScene* GuildTradeScene::scene(std::uint8_t kind, bool download)
{
    auto* layer = new GuildTradeScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(kind, download), "GuildTradeScene");
}

bool GuildTradeScene::init(std::uint8_t kind, bool download)
{
    if (!engine::Layer::init())
        return false;
    m_kind = kind;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルド交換所", [this] { callbackReturn(); });
    m_header = frame.header;
    // All kinds are paid in guild coins, so one counter is enough and the header stays in place
    // when the tab changes.
    if (m_header && m_header->getHeaderTitle())
        m_header->getHeaderTitle()->addGuildCoin();
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // With a download, the tabs and the table appear only when downloadEnd runs; until then the
    // screen is just the frame.
    if (download)
        GuildReturn::send(this, GuildTradeDownloadConnect::create(), [this] { downloadEnd(); });
    else
        downloadEnd();
    return true;
}

void GuildTradeScene::downloadEnd()
{
    // The old data is also a child of the layer, so it is taken off before m_master is pointed at
    // the new object.
    if (m_master)
        m_master->removeFromParent();
    m_master = GuildTradeMasterData::create();
    if (m_master)
        addChild(m_master.get());
    engine::Node* row = engine::layout::createNode(kRowLayout);
    // Measures the whole row, with 300 by 74 in its place if the layout cannot be read; the extra
    // 16 then makes each cell 90 high.
    const engine::Size rowSize = row ? row->getContentSize() : engine::Size(300, 74);
    m_cellSize = engine::Size(rowSize.width, rowSize.height + 16);
    const engine::Size visible = visibleSize();
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    // The table fills what the footer, header and tabs leave, and never less than 0: with 568
    // visible, 60, 50 and 40 taken off leave 418.
    const float tableHeight = std::max(0.0f, visible.height - m_footerHeight - headerHeight - SelectTabLayer::kHeight);
    m_table = GuildListTable::replace(this, m_table, this, this, tableHeight, m_footerHeight);
    if (!m_table)
        return;
    reloadTableView(m_kind);
}

void GuildTradeScene::reloadTableView(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    // The limited kind gives way to equipment when it is not open or there is no master data, so a
    // caller may ask for it without checking first. From here on kind is what is really shown, and
    // m_kind stores that and not the request.
    if (kind == d.DEF_TRADE_KIND_LIMIT && !(m_master && m_master->isLimitOpen()))
        kind = d.DEF_TRADE_KIND_EQUIP;
    // Replaced before the table reloads, because the cells are built from these records. Without
    // master data the list is empty.
    m_shown = m_master ? m_master->getGuildTradeMasterData(kind) : GuildTradeMasterData::Records();
    m_kind = kind;
    createSelectTab();
    if (m_table)
        m_table->reloadData();
}

void GuildTradeScene::createSelectTab()
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t limit = d.DEF_TRADE_KIND_LIMIT;
    const std::uint8_t equip = d.DEF_TRADE_KIND_EQUIP;
    const std::uint8_t item = d.DEF_TRADE_KIND_ITEM;
    // Made on the first reload and kept. The states given here are replaced below, once the kind
    // on show is known.
    if (!m_tabs) {
        m_tabs = SelectTabLayer::create({
            { limit, SelectTabLayer::kStateSelected, "期間限定", [this](engine::Ref*) { callbackLimit(); }, nullptr },
            { equip, SelectTabLayer::kStateSelectable, "装備", [this](engine::Ref*) { callbackEquip(); }, nullptr },
            { item, SelectTabLayer::kStateSelectable, "アイテム", [this](engine::Ref*) { callbackItem(); }, nullptr },
        });
        if (!m_tabs)
            return;
        const engine::Size visible = visibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const float headerHeight = m_header ? m_header->getContentSize().height : 0;
        m_tabs->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight - SelectTabLayer::kHeight / 2 - 2);
        addChild(m_tabs, 1);
    }
    // An unknown kind leaves the tabs as they were.
    if (m_kind != limit && m_kind != equip && m_kind != item)
        return;
    const auto has = [this](std::uint8_t kind) { return m_master && !m_master->getGuildTradeMasterData(kind).empty(); };
    // The limited tab counts as open by its period, the other two by having records. An empty
    // equipment or item tab stays disabled even while it is the one on show. Example: no limited
    // period, no equipment, some items. The list falls back to equipment, so the limited and
    // equipment tabs are disabled and the item tab can be selected.
    const auto state = [this, &has, limit](std::uint8_t kind) -> std::int32_t {
        const bool open = kind == limit ? (m_master && m_master->isLimitOpen()) : has(kind);
        if (kind == m_kind)
            return kind == limit || open ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateDisabled;
        return open ? SelectTabLayer::kStateSelectable : SelectTabLayer::kStateDisabled;
    };
    std::vector<SelectTabLayer::StateData> states;
    for (const std::uint8_t kind : { limit, equip, item }) {
        // Kept here as well as passed on, so getTabState can answer without asking the tab layer.
        m_tabStates[kind] = state(kind);
        states.push_back({ kind, m_tabStates[kind] });
    }
    m_tabs->setState(states);
    m_tabs->update();
}

// A kind without a stored state, which includes every kind before the first reload, reads as
// disabled.
std::int32_t GuildTradeScene::getTabState(std::uint8_t kind) const
{
    const auto found = m_tabStates.find(kind);
    return found == m_tabStates.end() ? SelectTabLayer::kStateDisabled : found->second;
}

void GuildTradeScene::callbackLimit() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT); }

void GuildTradeScene::callbackEquip() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_EQUIP); }

void GuildTradeScene::callbackItem() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_ITEM); }

void GuildTradeScene::callbackReturn()
{
    if (MyScene* home = GuildEntryScene::scene(false))
        engine::Director::getInstance()->replaceScene(home);
}

engine::Size GuildTradeScene::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t GuildTradeScene::numberOfCellsInTableView(engine::ui::TableView*) { return static_cast<ssize_t>(m_shown.size()); }

engine::ui::TableViewCell* GuildTradeScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = GuildListTable::cleanCell(table, idx);
    // The sign is tested before the cast, which would turn -1 into a huge index. An index outside
    // the list gives a blank cell.
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_shown.size())
        return cell;
    const GuildTradeMasterDataBase& record = m_shown[static_cast<std::size_t>(idx)];
    engine::Node* row = GuildListTable::addRow(cell, kRowLayout, m_cellSize, false);
    if (!row)
        return cell;
    // The row answers by its own button, which grows under the finger; a
    // touch that begins outside the list's window is not the row's.
    if (engine::Node* button = engine::layout::findNodeByTag(row, 1)) {
        // The button remembers the index and not the record, so nextScene looks the record up, and
        // checks the range, at the moment of the tap.
        const std::size_t index = static_cast<std::size_t>(idx);
        if (TouchNode* touch = TouchNode::addTouchNode(
                button, [this, index](engine::Ref*) { nextScene(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::None)) {
            touch->setScaleFlg(true, 0, 1.2f);
            touch->setEffectiveRangeNode(table);
        }
    }
    if (engine::Node* place = engine::layout::findNodeByTag(row, 2)) {
        if (engine::Node* thumb = RewardOperation::getRewardThum(record.reward, true, false)) {
            thumb->setScale(0.8f);
            thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2 + 3);
            place->addChild(thumb);
        }
    }
    setText(row, 3, record.reward.reward_name);
    setText(row, 4, record.remainText());
    // Counted from the server's clock when the cell is filled, so the text stands still until the
    // table fills the cell again.
    setText(row, 5,
        record.hasLimitedPeriod()
            ? DateTime::getRemainTimeStr(ServerTime::getInstance()->getNow(), record.end_date, "残り")
            : "");
    if (engine::Node* place = engine::layout::findNodeByTag(row, 6)) {
        engine::Sprite* icon = Layout::createSpriteOrEmpty(kCoinIcon);
        icon->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
        place->addChild(icon);
    }
    setText(row, 7, std::to_string(record.price));
    return cell;
}

// Stays empty because the row's own button already calls nextScene; acting here as well could open
// the question twice for one tap.
void GuildTradeScene::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) {}

void GuildTradeScene::nextScene(std::size_t index)
{
    // Drops an index that no longer fits the list and a finger that was scrolling it.
    if (index >= m_shown.size() || (m_table && m_table->isTouchMoved()))
        return;
    // The sound is played here because the touch node was given none, so a tap dropped above stays
    // silent.
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    if (MyScene* check = GuildTradeCheckPopup::scene(m_shown[index], m_kind))
        engine::Director::getInstance()->pushScene(check);
}

MyScene* GuildTradeCheckPopup::scene(const GuildTradeMasterDataBase& record, std::uint8_t kind)
{
    auto* layer = new GuildTradeCheckPopup();
    return namedSceneOver(layer, layer->init(record, kind), "GuildTradeCheckPopup");
}

bool GuildTradeCheckPopup::init(const GuildTradeMasterDataBase& record, std::uint8_t kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // A copy, since callbackYes needs the record after this call has returned.
    m_record = record;
    m_kind = kind;
    const auto close = [this](engine::ui::Widget*) { callbackClose(); };
    // A row that can no longer be exchanged still takes a tap, but gets only its remaining text
    // and a close button. This comes before the coin check, so a shortage is not reported for it.
    if (!record.isExchangeable()) {
        PopupBase* popup = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [this](engine::Ref*) { callbackClose(); });
        if (!popup)
            return false;
        engine::Label* text = engine::Label::createWithTTF(record.remainText(), kFont, 12);
        text->setAlignment(engine::TextHAlignment::Center);
        text->setPosition(popup->getContentSize().width / 2, popup->getContentSize().height / 2);
        popup->addChild(text);
        setFrame(popup, visibleCentre());
        return true;
    }
    const std::uint64_t coins = UserGuild::getInstance()->getData().now_gc;
    engine::Node* thumb = RewardOperation::getRewardThum(record.reward, true, false);
    PopupItem* body = nullptr;
    // The coins are unsigned, so the shortage has to be ruled out before the subtraction. With 100
    // coins and a price of 150 the popup reports the shortage and offers only closing; with 200 it
    // asks and shows 50 left.
    if (coins < record.price) {
        body = PopupItem::createPopupItemError("ギルドコイン不足", record.reward.reward_name, thumb,
            "必要GC数：" + std::to_string(record.price) + "GC", "ギルドコインが不足しています", GuildTradeScene::kCoinIcon,
            clampCoins(coins), close);
    } else {
        body = PopupItem::createPopupItemCheck("確認", record.reward.reward_name, thumb, record.remainText(),
            "交換してよろしいですか？", GuildTradeScene::kCoinIcon, clampCoins(coins), clampCoins(coins - record.price),
            [this](engine::ui::Widget*) { callbackYes(); }, close);
    }
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    return true;
}

void GuildTradeCheckPopup::callbackClose() { engine::Director::getInstance()->popScene(); }

void GuildTradeCheckPopup::callbackYes()
{
    // One trade per question: a second tap while it runs sends nothing.
    if (m_sent)
        return;
    GuildTradeConnect* trade = GuildTradeConnect::create();
    if (!trade)
        return;
    // Set only once the request exists, so a failed create leaves the yes button working.
    m_sent = true;
    // As a child of the popup, the request is kept alive while it waits for its answer.
    addChild(trade);
    trade->setEndRemoveFlg(true);
    trade->setGuildTradeId(m_record.guild_trade_id);
    // The callbacks take copies, so what they pass on does not depend on this popup's members.
    const GuildTradeMasterDataBase record = m_record;
    const std::uint8_t kind = m_kind;
    trade->setOnFinishedUpdate([record, kind] {
        if (MyScene* end = GuildTradePopupEnd::scene(record, kind))
            engine::Director::getInstance()->pushScene(end);
    });
    // An error offers no retry here; it leads straight to the lobby.
    trade->setOnErr([] { GuildReturn::toLobby(); });
    trade->setOnPeriodEnd([] {
        if (MyScene* period = GuildTradePeriodPopup::scene())
            engine::Director::getInstance()->pushScene(period);
    });
    // Called last, so that the id and all three callbacks are in place before an answer can come.
    trade->connect();
}

MyScene* GuildTradePopupEnd::scene(const GuildTradeMasterDataBase& record, std::uint8_t kind)
{
    auto* layer = new GuildTradePopupEnd();
    return namedSceneOver(layer, layer->init(record, kind), "GuildTradePopupEnd");
}

bool GuildTradePopupEnd::init(const GuildTradeMasterDataBase& record, std::uint8_t kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    // The reward is read from UserGuildTrade and not from the record, so this popup has to be
    // opened after a trade has finished; the record only supplies the remaining text.
    const RewardModel reward = UserGuildTrade::getInstance()->getRewardData();
    PopupItem* body = PopupItem::createPopupItemEnd("確認", reward.reward_name,
        RewardOperation::getRewardThum(reward, true, false), "交換しました", record.remainText(),
        [this](engine::ui::Widget*) { callBackClose(); }, reward.reward_present_flg != 0, NamedColor::WHITE_4B);
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    return true;
}

// Replaces the root, since the question and the old list still lie beneath this popup, and reopens
// the traded kind without another download.
void GuildTradePopupEnd::callBackClose() { replaceRootByTrade(m_kind, false); }

MyScene* GuildTradePeriodPopup::scene()
{
    auto* layer = new GuildTradePeriodPopup();
    return namedSceneOver(layer, layer->init(), "GuildTradePeriodPopup");
}

bool GuildTradePeriodPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* popup = createTradePeriodNotice([this](engine::Ref*) { callbackClose(); });
    if (!popup)
        return false;
    setFrame(popup, visibleCentre());
    return true;
}

// Downloads again, because the list held still offers what has ended. It asks for the limited
// kind, and reloadTableView turns that into equipment if the fresh data has no open period.
void GuildTradePeriodPopup::callbackClose() { replaceRootByTrade(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT, true); }
