/*
 * Runs the partner exchange screen: tabs by trade kind above a table whose rows offer one item
 * both as a trade and as a present. init builds the frame, then calls downloadEnd at once or when
 * the download finishes; that creates the master data and the table and hands over to
 * reloadTableView, which the tab buttons also use. A tap on a row part ends in nextScene, which
 * opens PartnerTradeCheckPopup. m_shown feeds both the rows and the taps, while m_touchBusy,
 * m_busyTouch and m_opening let one offer touch through at a time.
 */
#include "partner/screens/PartnerTradeScene.h"

#include "partner/data/PartnerTradeRules.h"
#include "partner/requests/PartnerTradeConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerTradePopups.h"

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
constexpr float kNoteHeight = 24;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::ui::Text* textAt(engine::Node* part, int tag)
{
    return dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(part, tag));
}

void setText(engine::Node* part, int tag, const std::string& text)
{
    if (engine::ui::Text* label = textAt(part, tag))
        label->setString(text);
}

void setLine(engine::Node* part, int tag, const PartnerTradeRules::Line& line, const engine::Color3B& plain)
{
    if (engine::ui::Text* label = textAt(part, tag)) {
        label->setString(line.text);
        label->setTextColor(engine::Color4B(line.muted ? NamedColor::DEEPBROWN : plain, 255));
    }
}

void setCoinIcon(engine::Node* part, int tag)
{
    if (auto* icon = dynamic_cast<engine::Sprite*>(engine::layout::findNodeByTag(part, tag)))
        icon->setTexture(PartnerTradeScene::kCoinIcon);
}

// The part's button shows the press only: the part's touch node decides.
void quietButton(engine::Node* part)
{
    if (auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(part, 1))) {
        button->setPressedActionEnabled(false);
        button->setSwallowTouches(false);
    }
}

engine::Size layoutSize(const char* file, const engine::Size& fallback)
{
    // The layout is built just to be measured and isn't added to the screen; the fallback keeps
    // the row size usable when it can't be built.
    engine::Node* node = engine::layout::createNode(file);
    return node ? node->getContentSize() : fallback;
}

} // namespace

MyScene* PartnerTradeScene::scene(std::uint8_t kind, bool download)
{
    return PartnerFrame::namedSceneOf(create(kind, download));
}

PartnerTradeScene* PartnerTradeScene::create(std::uint8_t kind, bool download)
{
    auto* layer = new PartnerTradeScene();
    layer->setName("PartnerTradeScene");
    return engine::autoreleaseIfInitialised(layer, layer->init(kind, download));
}

bool PartnerTradeScene::init(std::uint8_t kind, bool download)
{
    if (!engine::Layer::init())
        return false;
    m_kind = kind;
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナー交換所", [this] { callbackReturn(); });
    m_header = frame.header;
    if (m_header && m_header->getHeaderTitle())
        m_header->getHeaderTitle()->addPartnerCoin();
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;

    const engine::Size visible = visibleSize();
    // The note gets no position yet: createSelectTab hangs it below the tabs, which don't exist so
    // far.
    m_note = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, kNoteHeight));
    if (m_note) {
        engine::Label* text = engine::Label::createWithTTF("パートナーにプレゼントする場合は半額になります", kFont, 10);
        text->setTextColor(NamedColor::PINK_4B);
        text->setLineHeight(5);
        text->setAnchorPoint({ 0, 0.5f });
        text->setPosition(5, kNoteHeight / 2);
        m_note->addChild(text);
        addChild(m_note, 1);
    }
    if (download) {
        // On this path the screen has no table or tabs until the request finishes, and an error
        // leads to the lobby instead. A request that can't be created fails init.
        PartnerTradeDownloadConnect* request = PartnerTradeDownloadConnect::create();
        if (!request)
            return false;
        addChild(request);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([this] { downloadEnd(); });
        request->setOnErr([] { PartnerFrame::backToLobby(); });
        request->connect();
    } else {
        downloadEnd();
    }
    return true;
}

void PartnerTradeScene::downloadEnd()
{
    // Master data, table and touch range are taken off before new ones are added, so running this
    // again doesn't stack a second set.
    if (m_master)
        m_master->removeFromParent();
    m_master = PartnerTradeMasterData::create();
    if (m_master)
        addChild(m_master.get());
    const engine::Size item = layoutSize(kItemLayout, engine::Size(300, 70));
    const engine::Size present = layoutSize(kPresentLayout, engine::Size(300, 30));
    // A row holds the item part, the present part and 10 units of spacing. With the fallback sizes
    // that is 70 + 30 + 10 = 110 high and 300 wide. It must be set before the reload below, as
    // cellSizeForTable answers with it.
    m_cellSize = engine::Size(item.width, item.height + present.height + 10);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    // This is the space left between the footer and the note, the 2 being the gap createSelectTab
    // leaves under the header. On a screen too low for all the bars the height stops at 0 rather
    // than going negative.
    const float tableHeight
        = std::max(0.0f, visible.height - m_footerHeight - headerHeight - SelectTabLayer::kHeight - kNoteHeight - 2);
    if (m_table)
        m_table->removeFromParent();
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, tableHeight));
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(origin.x, origin.y + m_footerHeight);
    addChild(m_table);
    if (m_touchRange)
        m_touchRange->removeFromParent();
    // An empty node with the table's size and place. It has to exist before reloadTableView,
    // because the rows built there pass it to their touch nodes in addPart.
    m_touchRange = engine::Node::create();
    m_touchRange->setContentSize(m_table->getViewSize());
    m_touchRange->setPosition(m_table->getPosition());
    addChild(m_touchRange);
    reloadTableView(m_kind);
}

void PartnerTradeScene::reloadTableView(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    // The limited tab can be asked for while it is closed, for example after
    // PartnerTradePeriodPopup; the equipment tab then opens in its place. Missing master data
    // counts as closed.
    if (kind == d.DEF_TRADE_KIND_LIMIT && !(m_master && m_master->isLimitOpen()))
        kind = d.DEF_TRADE_KIND_EQUIP;
    // The list is swapped before reloadData, as the row count and the cells are read from it.
    // Without master data it is empty and the table has no rows.
    m_shown = m_master ? m_master->getPartnerTradeMasterData(kind) : PartnerTradeMasterData::Offers();
    m_kind = kind;
    createSelectTab();
    // The rows are built again: no offer touch outlives them.
    m_busyTouch = nullptr;
    // Stays busy if a popup is being opened: the scheduled call in nextScene, not the reload,
    // releases that lock.
    m_touchBusy = m_opening;
    if (m_table)
        m_table->reloadData();
}

void PartnerTradeScene::createSelectTab()
{
    const Define d = DefineUtil::getDefine();
    // The tab bar is built once and later calls just refresh it. The states given here are a
    // start; updateState below works out the real ones.
    if (!m_tabs) {
        m_tabs = SelectTabLayer::create({
            { d.DEF_TRADE_KIND_LIMIT, SelectTabLayer::kStateSelected, "期間限定", [this](engine::Ref*) { callbackLimit(); },
                nullptr },
            { d.DEF_TRADE_KIND_EQUIP, SelectTabLayer::kStateSelectable, "装備", [this](engine::Ref*) { callbackEquip(); },
                nullptr },
            { d.DEF_TRADE_KIND_ITEM, SelectTabLayer::kStateSelectable, "アイテム", [this](engine::Ref*) { callbackItem(); },
                nullptr },
        });
        if (!m_tabs)
            return;
        // The header is taken to be anchored at its centre: at y 900 with a height of 80 its lower
        // edge is 860. Without a header the top of the visible area serves instead.
        const float headerBottom = m_header ? m_header->getPositionY() - m_header->getContentSize().height / 2
                                            : visibleOrigin().y + visibleSize().height;
        m_tabs->setPosition(m_header ? m_header->getPositionX() : visibleSize().width / 2,
            headerBottom - SelectTabLayer::kHeight / 2 - 2);
        addChild(m_tabs, 1);
    }
    updateState();
    m_tabs->update();
    if (m_note) {
        // Anchored at its top centre so that it hangs from the tab bar's lower edge.
        m_note->setAnchorPoint({ 0.5f, 1 });
        m_note->setPosition(visibleOrigin().x + visibleSize().width / 2, m_tabs->getPositionY() - SelectTabLayer::kHeight / 2);
    }
}

void PartnerTradeScene::updateState()
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t limit = d.DEF_TRADE_KIND_LIMIT;
    const std::uint8_t equip = d.DEF_TRADE_KIND_EQUIP;
    const std::uint8_t item = d.DEF_TRADE_KIND_ITEM;
    if (!m_tabs || (m_kind != limit && m_kind != equip && m_kind != item))
        return;
    const auto open = [this, limit](std::uint8_t kind) {
        if (!m_master)
            return false;
        return kind == limit ? m_master->isLimitOpen() : !m_master->getPartnerTradeMasterData(kind).empty();
    };
    std::vector<SelectTabLayer::StateData> states;
    for (const std::uint8_t kind : { limit, equip, item }) {
        // The chosen limited tab needs no second check, because reloadTableView lets it through
        // only when it is open. A chosen tab without offers is disabled, not selected: with
        // equipment chosen but empty, the limited offers closed and some item offers, the states
        // are disabled, disabled, selectable.
        const bool chosen = kind == m_kind && (kind == limit || open(kind));
        m_tabStates[kind] = chosen         ? SelectTabLayer::kStateSelected
            : kind != m_kind && open(kind) ? SelectTabLayer::kStateSelectable
                                           : SelectTabLayer::kStateDisabled;
        states.push_back({ kind, m_tabStates[kind] });
    }
    m_tabs->setState(states);
}

std::int32_t PartnerTradeScene::getTabState(std::uint8_t kind) const
{
    const auto found = m_tabStates.find(kind);
    return found == m_tabStates.end() ? SelectTabLayer::kStateDisabled : found->second;
}

// The tab buttons switch among lists already held by m_master, with no new request.
void PartnerTradeScene::callbackLimit() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT); }

void PartnerTradeScene::callbackEquip() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_EQUIP); }

void PartnerTradeScene::callbackItem() { reloadTableView(DefineUtil::getDefine().DEF_TRADE_KIND_ITEM); }

void PartnerTradeScene::callbackReturn()
{
    if (MyScene* home = PartnerEntryScene::scene(false))
        engine::Director::getInstance()->replaceScene(home);
}

engine::Size PartnerTradeScene::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t PartnerTradeScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_shown.size());
}

engine::ui::TableViewCell* PartnerTradeScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A reused cell still carries another row's parts and their touch nodes, bound to the old
    // index, so they go before new ones are added.
    cell->removeAllChildren();
    cell->setTag(static_cast<int>(idx));
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_shown.size() || !m_shown[static_cast<std::size_t>(idx)])
        return cell;
    const std::size_t index = static_cast<std::size_t>(idx);
    const PartnerTradeMasterDataBase& offer = *m_shown[index];
    const RewardModel reward = offer.getRewardModelData();
    const float width = table->getViewSize().width;

    if (engine::Node* item = engine::layout::createNode(kItemLayout)) {
        item->setAnchorPoint({ 0.5f, 0.5f });
        // Both parts are placed by shares of the row height. In a row of 110 the item's centre is
        // at 67.1 and the present's at 23.1; at 70 and 30 high they overlap by 6 units, from 32.1
        // to 38.1, and the present's higher z order keeps it in front.
        item->setPosition(width / 2, m_cellSize.height * 0.61f);
        cell->addChild(item, 0, kItemTag);
        quietButton(item);
        if (engine::Node* place = engine::layout::findNodeByTag(item, 2)) {
            if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
                thumb->setScale(0.8f);
                thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
                place->addChild(thumb);
            }
        }
        setText(item, 3, reward.reward_name);
        // The row's own light brown: the count reads on its dark mount.
        setLine(item, 4, PartnerTradeRules::rowLine(offer, false), engine::Color3B(240, 200, 120));
        setText(item, 5,
            DateTime::checkLimitDate(offer.getStartDate(), offer.getEndDate())
                ? DateTime::getRemainTimeStr(ServerTime::getInstance()->getNow(), offer.getEndDate(), "残り")
                : "");
        setCoinIcon(item, 6);
        setText(item, 7, std::to_string(offer.getPrice()));
        addPart(item, index, false);
    }
    if (engine::Node* gift = engine::layout::createNode(kPresentLayout)) {
        gift->setAnchorPoint({ 0.5f, 0.5f });
        gift->setPosition(width / 2 + 10, m_cellSize.height * 0.21f);
        cell->addChild(gift, 2, kPresentTag);
        quietButton(gift);
        if (engine::ui::Text* line = textAt(gift, 2))
            line->enableOutline(NamedColor::DEEPBLUE_4B, 1);
        setLine(gift, 2, PartnerTradeRules::rowLine(offer, true), engine::Color3B(255, 255, 255));
        setCoinIcon(gift, 3);
        setText(gift, 4, std::to_string(offer.getPresentPrice()));
        addPart(gift, index, true);
    }
    return cell;
}

void PartnerTradeScene::addPart(engine::Node* part, std::size_t index, bool present)
{
    // No sound is set here: nextScene plays it once the tap is accepted, so a refused tap is
    // silent. The index is bound, not the offer, and nextScene looks it up in m_shown at tap time.
    TouchNode* touch = TouchNode::addTouchNode(
        part, [this, index, present](engine::Ref*) { nextScene(index, present); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::None);
    if (!touch)
        return;
    touch->setScaleFlg(true, 3, 1.2f);
    touch->setEffectiveRangeNode(m_touchRange);
    touch->setTouchBeganCallback([this, touch](engine::Ref*) { touchBegan(touch); });
    touch->setTouchEndedCallback([this, touch](engine::Ref*) { touchEnded(touch); });
    // A touch the system takes back ends as a release would.
    touch->setCancelCallback([this, touch](engine::Ref*) { touchEnded(touch); });
}

void PartnerTradeScene::touchBegan(TouchNode* touch)
{
    // The first touch wins: a second finger on another part is cancelled while the first is down
    // or a popup is opening.
    if (m_touchBusy) {
        touch->touchCancell();
        return;
    }
    m_touchBusy = true;
    m_busyTouch = touch;
}

void PartnerTradeScene::touchEnded(const TouchNode* touch)
{
    // Only the touch that made the screen busy frees it.
    if (touch != m_busyTouch)
        return;
    m_busyTouch = nullptr;
    // While a popup is opening the screen stays busy past the finger's release, so it doesn't
    // matter whether the touch ends before or after nextScene runs.
    if (!m_opening)
        m_touchBusy = false;
}

void PartnerTradeScene::nextScene(std::size_t index, bool present)
{
    // A drag of the table is not a tap, and a second tap while a popup opens is dropped. The range
    // and null checks cover rows that have no offer behind them.
    if ((m_table && m_table->isTouchMoved()) || m_opening || index >= m_shown.size() || !m_shown[index])
        return;
    m_touchBusy = true;
    m_opening = true;
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    if (MyScene* check = PartnerTradeCheckPopup::scene(m_shown[index], present))
        engine::Director::getInstance()->pushScene(check);
    // The lock is released by a scheduled call instead of right here, so other taps handled before
    // it runs are still dropped. It is scheduled even when the popup couldn't be made, so that
    // failure doesn't leave the screen locked.
    scheduleOnce(
        [this](float) {
            m_touchBusy = false;
            m_opening = false;
        },
        0, "on_cancel");
}
