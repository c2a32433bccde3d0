/*
 * Shows one kind of reward as a sorted, paged table and starts the receipt of a single reward or
 * of a page's receivable ones. Both ways in, with and without a download, meet in downloadEnd,
 * which loads the reward table and the user's states and hands over to reloadView. Tab taps, pager
 * taps and the first display all go through reloadView, which sorts the data and has
 * createScrollView build the table anew. Rows, ids and callbacks share positions in that sorted
 * order, so the data must not be sorted again without rebuilding the table. Leaving for the
 * receipt or the hub is guarded by m_left.
 */
#include "partner/screens/PartnerBattleRewardScene.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRewardStates.h"
#include "partner/requests/PartnerBattleConnects.h"
#include "partner/screens/PartnerBattleParts.h"
#include "partner/screens/PartnerBattleRewardPopups.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/ListPageLayer.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/MyTableViewLayer.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace {

enum RowTag : int { kPanel = 1, kThumb = 2, kCondition = 3, kConditionText = 4, kName = 5, kButton = 6, kLabel = 7, kCover = 8 };

// A state that is neither receivable nor received, including an unknown value, reads as not
// achieved.
const char* stateLabel(std::uint8_t state)
{
    switch (state) {
    case UserPartnerBattleRewardData::Receivable:
        return "報酬を受け取る";
    case UserPartnerBattleRewardData::Received:
        return "報酬受け取り済";
    default:
        return "未達成";
    }
}

// The opener lives in a function-local static, so it is built on first use and setDetailOpener can
// be called before any reward screen exists. All reward screens share it.
PartnerBattleRewardScene::DetailOpener& detailOpener()
{
    static PartnerBattleRewardScene::DetailOpener opener;
    return opener;
}

} // namespace

void PartnerBattleRewardScene::setDetailOpener(DetailOpener opener) { detailOpener() = std::move(opener); }

MyScene* PartnerBattleRewardScene::scene(std::uint8_t kind, bool download)
{
    return PartnerFrame::namedSceneOf(create(kind, download));
}

PartnerBattleRewardScene* PartnerBattleRewardScene::create(std::uint8_t kind, bool download)
{
    auto* layer = new PartnerBattleRewardScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind, download));
}

// Adding kPageSize - 1 before the integer division rounds up: 50 rewards give 99 / 50 = 1 page, 51
// give 100 / 50 = 2, and 0 gives 49 / 50 = 0.
std::uint32_t PartnerBattleRewardScene::pageCount(std::size_t rewards)
{
    return static_cast<std::uint32_t>((rewards + kPageSize - 1) / kPageSize);
}

// Pages count from 1 and positions from 0, so page 3 starts at 100. Page 0 is the page of an empty
// list and must be caught before the subtraction, which would wrap round in unsigned arithmetic.
std::size_t PartnerBattleRewardScene::firstPosition(std::uint32_t page)
{
    return page == 0 ? 0 : std::size_t { page - 1 } * kPageSize;
}

std::uint32_t PartnerBattleRewardScene::movePage(std::uint32_t page, std::int64_t step, std::uint32_t count)
{
    // Without pages the upper bound would be below the lower one, which std::clamp does not allow.
    if (count == 0)
        return 0;
    // The sum is taken in 64 bits, so the extreme steps of the first and last page buttons cannot
    // overflow. With 4 pages, a step of 1 from page 4 gives 5 and is clamped back to 4.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::int64_t { page } + step, 1, count));
}

bool PartnerBattleRewardScene::init(std::uint8_t kind, bool download)
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerBattleRewardScene");
    m_kind = kind;
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "報酬一覧", [this] { callbackReturn(); });
    m_header = frame.header;
    if (m_header) {
        if (HeaderTitle* title = m_header->getHeaderTitle())
            title->addPartnerUserPoint();
    }
    // The header and footer have to be in place before downloadEnd runs, because the button and
    // table below are laid out from their heights.
    if (frame.footer)
        m_footerHeight = frame.footer->getContentSize().height;
    // Without a download the view is built at once, inside init. Otherwise the screen shows just
    // its frame until the request finishes.
    if (!download) {
        downloadEnd();
        return true;
    }
    if (PartnerBattleRewardDownloadConnect* request = PartnerBattleRewardDownloadConnect::create()) {
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([this] { downloadEnd(); });
        request->setOnErr([] { PartnerFrame::backToLobby(); });
        // Added as a child before connecting, so the layer holds the request while it runs.
        addChild(request);
        request->connect();
    }
    return true;
}

void PartnerBattleRewardScene::downloadEnd()
{
    m_data = PartnerBattleData::create();
    m_states = UserPartnerBattleRewardData::create();
    // New data starts on the first page. The count is provisional, as reloadView works it out from
    // the table.
    m_page = 1;
    m_pageCount = 1;
    reloadView(m_kind);
}

// The order of steps matters. The count bounds the page, the tabs give the button its place, the
// button's height is taken off the table's, and the sort must be done before createScrollView
// reads rows by position.
void PartnerBattleRewardScene::reloadView(std::uint8_t kind)
{
    m_kind = kind;
    // Until both the table and the states are loaded, a tab tap changes the kind and nothing else.
    if (!m_data || !m_states)
        return;
    const std::size_t count = m_data->getRewardCnt(kind);
    m_pageCount = pageCount(count);
    // An empty kind uses page 0, which also keeps std::clamp away from the range 1 to 0. Otherwise
    // a page past the end falls back to the last one.
    m_page = count == 0 ? 0 : std::clamp<std::uint32_t>(m_page, 1, m_pageCount);
    createSelectTab();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Built on the first load and kept afterwards. Later reloads change just its enabled state and
    // its cover.
    if (!m_allGet) {
        const engine::Size size(visible.width * 0.65f, 32);
        engine::Scale9Sprite* button = Layout::makeBlueBtn(size);
        engine::Label* label = engine::Label::createWithTTF("まとめて受け取る", "FOT-RodinPro-B.otf", 14);
        label->enableOutline(NamedColor::DEEPBLUE_4B, 1);
        label->setPosition(size.width / 2, size.height / 2 - 6);
        button->addChild(label);
        m_allGet = Layout::createMenuItemSpriteRenderScale(
            button, [this](engine::Ref*) { callbackAllGet(); }, true, 1.2f, TouchSe::Select);
        if (m_allGet) {
            m_allGet->setName("reward_all_get");
            // The tab bar's position is taken as its centre, so half its height leads to its lower
            // edge. Without tabs the header's lower edge serves instead.
            const float tabBottom = m_tabs ? m_tabs->getPositionY() - SelectTabLayer::kHeight / 2
                                           : origin.y + visible.height - (m_header ? m_header->getContentSize().height : 0);
            m_allGet->setPosition(origin.x + visible.width / 2, tabBottom - 15 - size.height / 2);
            engine::Scale9Sprite* cover = Layout::makeBlackBtn(size);
            cover->setPosition(m_allGet->getContentSize().width / 2, m_allGet->getContentSize().height / 2);
            m_allGet->addChild(cover);
            m_allGetCover = cover;
            engine::Menu* menu = engine::Menu::createWithArray({ m_allGet });
            menu->setPosition(engine::Vec2::ZERO);
            addChild(menu, 2);
        }
    }

    // Receivable first, then not achieved, then received.
    m_data->setPriority(kind, m_states->getRewardState(kind, m_data->getIdData(kind)));
    // This is asked for the whole kind, whereas callbackAllGet collects from the page on show.
    // With 10 receivable rewards sorted to the front, the button is also enabled on page 2, where
    // a tap sends nothing.
    const bool receivable = m_states->isReceivable(kind);
    if (m_allGet)
        m_allGet->setEnabled(receivable);
    if (m_allGetCover)
        m_allGetCover->setVisible(!receivable);
    createScrollView();
}

// The tabs are created once. PartnerBattleParts::select then marks the current kind on each
// reload, so the states listed here do not decide which tab is shown as chosen when the screen
// opens on the ranking kind.
void PartnerBattleRewardScene::createSelectTab()
{
    const Define d = DefineUtil::getDefine();
    if (!m_tabs) {
        m_tabs = PartnerBattleParts::addTabs(this, m_header,
            { { d.DEF_PARTNER_BATTLE_REWARD_PP, SelectTabLayer::kStateSelected, "PP報酬",
                  [this](engine::Ref*) { callbackPp(); }, nullptr },
                { d.DEF_PARTNER_BATTLE_REWARD_RANKING, SelectTabLayer::kStateSelectable, "ランキング報酬",
                    [this](engine::Ref*) { callbackRanking(); }, nullptr } });
    }
    PartnerBattleParts::select(m_tabs, m_kind);
}

// Replaces the whole table rather than updating it, and sets m_first and m_onPage, on which
// getPageIds and getReceivableIds depend.
void PartnerBattleRewardScene::createScrollView()
{
    const std::size_t count = m_data ? m_data->getRewardCnt(m_kind) : 0;
    m_first = firstPosition(m_page);
    // The last page may be short: with 120 rewards, page 3 starts at 100 and holds min(50, 20) =
    // 20 rows. A start at or past the end gives none, which also keeps the unsigned subtraction
    // from wrapping.
    m_onPage = m_first < count ? std::min<std::size_t>(kPageSize, count - m_first) : 0;
    if (m_table)
        m_table->removeFromParent();
    // m_table is a plain pointer and must not outlive the removed node.
    m_table = nullptr;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    const float allGetHeight = m_allGet ? m_allGet->getContentSize().height : 0;
    // The table gets what is left between header and footer after the tabs, the receive-all button
    // and 14 of spacing.
    const engine::Size size(
        visible.width, visible.height - headerHeight - m_footerHeight - SelectTabLayer::kHeight - allGetHeight - 14);

    std::vector<MyTableViewLayer::MyTableViewCell> cells { PartnerBattleParts::gap(size.width, 10) };
    float rowHeight = 0;
    if (m_onPage > 0) {
        // A throwaway row is created to measure the layout. The RefPtr releases it at the end of
        // the block, and the real rows come from the cell callbacks.
        if (engine::RefPtr<engine::Node> sample(engine::layout::createNode(kRowLayout)); sample)
            rowHeight = sample->getContentSize().height;
    }
    // The callback captures the position, not the reward, so rewardRow looks the data up in the
    // order that holds when the row is built.
    for (std::size_t position = m_first; position < m_first + m_onPage; ++position)
        cells.push_back(PartnerBattleParts::centred(size.width, rowHeight + 14, [this, position] { return rewardRow(position); }));
    cells.push_back(PartnerBattleParts::gap(size.width, 10));
    // Turns a member function into the callback form that the pager expects, so the four page
    // buttons share one wrapper.
    const auto page = [this](void (PartnerBattleRewardScene::*move)()) {
        return [this, move](engine::Ref*) { (this->*move)(); };
    };
    const std::uint32_t shownPage = m_page;
    const std::uint32_t shownCount = m_pageCount;
    // This is a factory, not a node: it is called once below to measure the pager and is then
    // passed to the cell, which makes its own. The page numbers are captured as copies, so both
    // come out alike.
    const auto pager = [page, shownPage, shownCount]() -> engine::Node* {
        ListPageLayer* layer = ListPageLayer::create(page(&PartnerBattleRewardScene::callbackPageStart),
            page(&PartnerBattleRewardScene::callbackPagePrev), page(&PartnerBattleRewardScene::callbackPageNext),
            page(&PartnerBattleRewardScene::callbackPageEnd));
        if (layer)
            layer->update(shownPage, shownCount);
        return layer;
    };
    if (engine::RefPtr<engine::Node> sample(pager()); sample)
        cells.push_back(PartnerBattleParts::centred(size.width, static_cast<ListPageLayer*>(sample.get())->getNodeSize().height, pager));
    cells.push_back(PartnerBattleParts::gap(size.width, 10));

    // Without stored notices the box has no text rather than none at all.
    const PartnerBattleCautionData* caution = m_data ? m_data->getCautionData() : nullptr;
    // Any kind other than PP takes the ranking texts.
    const bool pp = m_kind == DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP;
    std::string title;
    std::string text;
    if (caution) {
        title = pp ? caution->getRewardPPTitle() : caution->getRewardRankingTitle();
        text = pp ? caution->getRewardPPMsg() : caution->getRewardRankingMsg();
    }
    if (engine::RefPtr<engine::Node> box(PartnerBattleParts::caution(title, text)); box) {
        cells.push_back(PartnerBattleParts::centred(
            size.width, box->getContentSize().height, [title, text] { return PartnerBattleParts::caution(title, text); }));
    }
    cells.push_back(PartnerBattleParts::gap(size.width, 10));
    m_table = PartnerBattleParts::addTable(this, size, origin.y + m_footerHeight - 1, cells);
}

// Fills the layout as far as its parts can be found. A missing thumbnail, text or button is
// skipped, and without data or a panel the row is returned as the layout made it.
engine::Node* PartnerBattleRewardScene::rewardRow(std::size_t position) const
{
    engine::Node* row = engine::layout::createNode(kRowLayout);
    if (!row || !m_data || !m_states)
        return row;
    const std::uint32_t id = m_data->getIdData(m_kind, position);
    const RewardModel reward = m_data->getItemData(m_kind, position);
    engine::Node* panel = engine::layout::findNodeByTag(row, kPanel);
    if (!panel)
        return row;
    if (engine::Node* place = engine::layout::findNodeByTag(panel, kThumb)) {
        if (engine::Node* thum = RewardOperation::getRewardThum(reward, true, false)) {
            thum->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(thum);
            const Define d = DefineUtil::getDefine();
            if (reward.reward_id == d.DEF_REWARD_KIND_EQUIPMENT || reward.reward_id == d.DEF_REWARD_KIND_GUARDIAN) {
                // Building a row leaves the screen unchanged and is const, but the tap it installs
                // calls a non-const method.
                auto* self = const_cast<PartnerBattleRewardScene*>(this);
                if (TouchNode* touch = TouchNode::addTouchNode(thum, [self, position](engine::Ref*) { self->callbackDetail(position); },
                        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select)) {
                    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
                    // Taps are confined to the strip that the table covers above the footer. While
                    // createScrollView is replacing the table m_table is null, and the visible
                    // height is used instead.
                    touch->setTouchArea({ 0, m_footerHeight, visible.width, m_table ? m_table->getContentSize().height : visible.height });
                    touch->setTouchAreaFlg(true);
                }
            }
        }
    }
    if (engine::Node* holder = engine::layout::findNodeByTag(panel, kCondition)) {
        if (auto* condition = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(holder, kConditionText)))
            condition->setString(m_data->getConditions(m_kind, position));
    }
    if (auto* name = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(panel, kName)))
        name->setString(reward.reward_name);
    const std::uint8_t state = m_states->getRewardState(m_kind, id);
    const bool enabled = state == UserPartnerBattleRewardData::Receivable;
    if (auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(panel, kButton))) {
        button->setPressedActionEnabled(true);
        // Touches are passed on to what lies behind, so a drag that begins on a button can still
        // scroll the table.
        button->setSwallowTouches(false);
        button->setEnabled(enabled);
        button->setTag(static_cast<int>(position));
        button->setName("get");
        auto* self = const_cast<PartnerBattleRewardScene*>(this);
        TouchWidget::addTouchWidget(
            button, [self, position](engine::ui::Widget*) { self->callbackGet(position); }, nullptr, nullptr, TouchSe::Select);
        if (auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(button, kLabel)))
            label->setString(stateLabel(state));
        if (engine::Node* cover = engine::layout::findNodeByTag(button, kCover))
            cover->setVisible(!enabled);
    }
    return row;
}

// Uses the range set by the last createScrollView, so the ids match the rows on show. Without data
// the loop does not start.
std::vector<std::uint32_t> PartnerBattleRewardScene::getPageIds() const
{
    std::vector<std::uint32_t> ids;
    for (std::size_t position = m_first; m_data && position < m_first + m_onPage; ++position)
        ids.push_back(m_data->getIdData(m_kind, position));
    return ids;
}

// Filters the page's ids by state and keeps their row order. Without states nothing counts as
// receivable.
std::vector<std::uint32_t> PartnerBattleRewardScene::getReceivableIds() const
{
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : getPageIds()) {
        if (m_states && m_states->getRewardState(m_kind, id) == UserPartnerBattleRewardData::Receivable)
            ids.push_back(id);
    }
    return ids;
}

void PartnerBattleRewardScene::callbackPp()
{
    // The other kind has its own number of pages, so the page reached on the previous tab is not
    // carried over.
    m_page = 1;
    m_pageCount = 1;
    reloadView(DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP);
}

void PartnerBattleRewardScene::callbackRanking()
{
    m_page = 1;
    m_pageCount = 1;
    reloadView(DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_RANKING);
}

// Goes through the full reload, so the sort and the button's state are refreshed along with the
// page.
void PartnerBattleRewardScene::showPage(std::uint32_t page)
{
    m_page = page;
    reloadView(m_kind);
}

// A step this far down passes page 1 from any page and is clamped there, so no separate jump is
// needed: 3 - 2147483648 becomes 1. With no pages the result is 0.
void PartnerBattleRewardScene::callbackPageStart() { showPage(movePage(m_page, std::numeric_limits<std::int32_t>::min(), m_pageCount)); }

void PartnerBattleRewardScene::callbackPagePrev() { showPage(movePage(m_page, -1, m_pageCount)); }

void PartnerBattleRewardScene::callbackPageNext() { showPage(movePage(m_page, 1, m_pageCount)); }

void PartnerBattleRewardScene::callbackPageEnd() { showPage(movePage(m_page, std::numeric_limits<std::int32_t>::max(), m_pageCount)); }

void PartnerBattleRewardScene::callbackGet(std::size_t position)
{
    if (!m_data || position >= m_data->getRewardCnt(m_kind))
        return;
    // The state is checked again here, although the row's button is disabled unless receivable, so
    // a request never rests on the button's state alone.
    if (m_states && m_states->getRewardState(m_kind, m_data->getIdData(m_kind, position)) != UserPartnerBattleRewardData::Receivable)
        return;
    nextScene(position, { m_data->getIdData(m_kind, position) });
}

void PartnerBattleRewardScene::callbackAllGet()
{
    const std::vector<std::uint32_t> ids = getReceivableIds();
    // Nothing receivable on this page: nothing is asked for.
    if (!ids.empty())
        nextScene(0, ids);
}

void PartnerBattleRewardScene::callbackDetail(std::size_t position)
{
    // Without an opener the tap does nothing.
    if (!m_data || !detailOpener() || (m_table && m_table->getScrollFlg()))
        return;
    if (engine::Scene* detail = detailOpener()(static_cast<std::uint32_t>(position), m_data->getItemData(m_kind, position)))
        engine::Director::getInstance()->pushScene(detail);
}

void PartnerBattleRewardScene::nextScene(std::size_t position, const std::vector<std::uint32_t>& ids)
{
    if (m_left)
        return;
    // m_left is set once the receipt scene exists, so a failed creation leaves the buttons usable.
    // After that, further taps on get, receive-all or return are ignored.
    if (MyScene* receipt = PartnerBattleRewardConnectScene::scene(position, ids, m_kind)) {
        m_left = true;
        engine::Director::getInstance()->pushScene(receipt);
    }
}

void PartnerBattleRewardScene::callbackReturn()
{
    if (m_left)
        return;
    // The hub is built from data already stored, without a new download, and takes this screen's
    // place instead of going on top of it.
    if (MyScene* hub = PartnerBattleScene::scene(false)) {
        m_left = true;
        engine::Director::getInstance()->replaceScene(hub);
    }
}
