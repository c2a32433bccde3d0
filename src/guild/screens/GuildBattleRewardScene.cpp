/*
 * Builds the reward list, the waiting screen that sends a receipt and the popup that reports the
 * result, and passes control round between them. The list opens by downloading or by reading
 * stored data; both ways end in downloadEnd, and from there reloadView redraws for the current
 * kind and page. Tabs and page buttons just change the kind or the page number and call
 * reloadView, which brings the number into range. A receive button pushes the waiting screen with
 * reward ids; success pushes the popup, and closing that replaces the root scene with a new list
 * that skips the download.
 */
#include "guild/screens/GuildBattleRewardScene.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleRewardStates.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"
#include "guild/screens/GuildUi.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/ListPageLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/PopupError.h"
#include "ui/PopupItem.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchWidget.h"
#include "ui/UiCaution.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr const char* kRowLayout = "Layouts/General/ViewReward.csb";
constexpr float kBlank = 10;

// Ties a reward kind to its tab caption and to the two caution getters. The getters are member
// pointers, so createScrollView can call the right pair on the caution data without a switch over
// the kinds.
struct KindTexts {
    std::uint8_t kind;
    const char* tab;
    std::string (GuildBattleCautionData::*title)() const;
    std::string (GuildBattleCautionData::*message)() const;
};

// The kind numbers are read from the Define data on each call, so the list is not a static table.
// Its order is the order in which the tabs are handed over.
std::vector<KindTexts> kinds()
{
    const Define d = DefineUtil::getDefine();
    return {
        { d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP, "個人GP", &GuildBattleCautionData::getRewardPrivateGpTitle,
            &GuildBattleCautionData::getRewardPrivateGpMsg },
        { d.DEF_GUILD_BATTLE_REWARD_BATTLE, "ランキング\nバトル", &GuildBattleCautionData::getRewardBattleTitle,
            &GuildBattleCautionData::getRewardBattleMsg },
        { d.DEF_GUILD_BATTLE_REWARD_GUILD, "ランキング\nギルド", &GuildBattleCautionData::getRewardGuildTitle,
            &GuildBattleCautionData::getRewardGuildMsg },
        { d.DEF_GUILD_BATTLE_REWARD_PRIVATE, "ランキング\n個人", &GuildBattleCautionData::getRewardPrivateTitle,
            &GuildBattleCautionData::getRewardPrivateMsg },
        { d.DEF_GUILD_BATTLE_REWARD_MEDAL, "メダル", &GuildBattleCautionData::getRewardMedalTitle,
            &GuildBattleCautionData::getRewardMedalMsg },
    };
}

// A null parent, a missing tag or a child that is not a Text leaves the layout as it was, so
// callers need no checks of their own.
void setText(engine::Node* parent, int tag, const std::string& text)
{
    if (auto* label = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr)
        label->setString(text);
}

// Loads the row layout once just to measure its body, the child with tag 1, and adds 14 to the
// height as the gap between rows. Without the layout or the body a row counts as 290 by 70, which
// gives a cell 84 high.
engine::Size rowSize()
{
    engine::Node* root = engine::layout::createNode(kRowLayout);
    engine::Node* base = root ? root->getChildByTag(1) : nullptr;
    const engine::Size size = base ? base->getContentSize() : engine::Size(290, 70);
    return { size.width, size.height + 14 };
}

engine::Node* blankCell(float height)
{
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(engine::Size(0, height));
    return cell;
}

} // namespace

MyScene* GuildBattleRewardScene::scene(std::uint8_t kind, bool download)
{
    auto* layer = new GuildBattleRewardScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(kind, download), "GuildBattleRewardScene");
}

// The header and footer heights have to be stored before downloadEnd can run, since the tabs, the
// receive-all button and the table are all placed from them. Without a download it runs right
// here, so the list is complete when init returns.
bool GuildBattleRewardScene::init(std::uint8_t kind, bool download)
{
    if (!engine::Layer::init())
        return false;
    m_kind = kind;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "報酬一覧", [this] { callbackReturn(); });
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildUserPoint();
    m_headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    if (download)
        GuildReturn::send(this, GuildBattleRewardDownloadConnect::create(), [this] { downloadEnd(); });
    else
        downloadEnd();
    return true;
}

// Also serves a second run: the old data nodes leave the layer before new ones take their place.
// The new nodes are both held by RefPtr and added as children. If one of them can't be created the
// view is not drawn, and the later callbacks stop at their null checks.
void GuildBattleRewardScene::downloadEnd()
{
    if (m_data)
        m_data->removeFromParent();
    if (m_states)
        m_states->removeFromParent();
    m_data = GuildBattleData::create();
    m_states = UserGuildBattleRewardData::create();
    if (!m_data || !m_states)
        return;
    addChild(m_data.get());
    addChild(m_states.get());
    m_pageMax = 1;
    m_nowPage = 1;
    reloadView(m_kind);
}

// The order of steps matters: the page number is settled first, the receive-all button exists
// before the table is measured against it, and the states reach the data before rows are built
// from it.
void GuildBattleRewardScene::reloadView(std::uint8_t kind)
{
    if (!m_data || !m_states)
        return;
    m_kind = kind;
    const std::size_t count = m_data->getRewardCnt(kind);
    if (count > 0) {
        // Rounds up to whole pages: 120 rewards give (120 + 49) / 50 = 3, and exactly 50 give 1.
        m_pageMax = static_cast<std::uint32_t>((count + kRowsPerPage - 1) / kRowsPerPage);
        // The page callbacks rely on this clamp: next on page 3 of 3 arrives here as 4 and goes
        // back to 3.
        m_nowPage = std::clamp<std::uint32_t>(m_nowPage, 1, m_pageMax);
    } else {
        // Page 0 of 0 marks a kind without rewards; createScrollView takes it as offset 0 with no
        // rows.
        m_nowPage = 0;
        m_pageMax = 0;
    }
    createSelectTab();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Built on the first run only; later reloads find it and just switch its state at the end of
    // this method.
    if (!m_allGet) {
        const engine::Size size(visible.width * 0.65f, 32);
        engine::Node* button = Layout::makeBlueBtn2(size);
        if (button) {
            engine::Label* caption = engine::Label::createWithTTF("まとめて受け取る", GuildUi::kFont, 14);
            caption->enableOutline(engine::Color4B(NamedColor::DEEPBLUE, 255), 1);
            caption->setPosition(size.width / 2, size.height / 2 - 6 + 6);
            button->addChild(caption);
            m_allGet = Layout::createMenuItemSpriteRenderScale(
                button, [this](engine::Ref*) { callbackAllGet(); }, true, 1.2f, TouchSe::Select);
        }
        if (m_allGet) {
            m_allGet->setName("all_get");
            // The lower edge of the tab strip, measured up from the bottom of the visible area;
            // the button's top edge stands 15 below it.
            const float tabBottom = visible.height - m_headerHeight - 2 - SelectTabLayer::kHeight;
            m_allGet->setPosition(origin.x + visible.width / 2, origin.y + tabBottom - 15 - size.height / 2);
            // The dark picture is a child of the button, so it moves with it and only its
            // visibility has to be switched.
            m_allGetShade = Layout::makeBlackBtn(size);
            if (m_allGetShade) {
                m_allGetShade->setPosition(m_allGet->getContentSize().width / 2, m_allGet->getContentSize().height / 2);
                m_allGet->addChild(m_allGetShade);
            }
            engine::Menu* menu = engine::Menu::createWithItem(m_allGet);
            menu->setPosition(0, 0);
            addChild(menu, 2);
        }
    }
    // The states are looked up in the order of these ids and handed back for the same kind before
    // any row is drawn. Rows are later addressed by index alone, so a change of order after
    // createScrollView would make a drawn row and its index name different rewards.
    const std::vector<std::uint8_t> ids = m_data->getIdData(kind);
    m_data->setPriority(kind, m_states->getRewardState(kind, ids));
    createScrollView();
    // Open while any reward of the kind waits, on whichever page it stands.
    const bool open = m_states && m_states->isReceivable(kind);
    if (m_allGet)
        m_allGet->setEnabled(open);
    if (m_allGetShade)
        m_allGetShade->setVisible(!open);
}

// The strip is created once; a reload only moves the selection to the current kind.
void GuildBattleRewardScene::createSelectTab()
{
    if (!m_tabs) {
        std::vector<GuildUi::KindTab> tabs;
        for (const KindTexts& k : kinds())
            tabs.push_back({ k.kind, k.tab });
        m_tabs = GuildUi::addKindTabs(
            this, m_headerHeight, tabs, [this](std::int32_t id) { callbackTab(static_cast<std::uint8_t>(id)); });
    }
    GuildUi::selectKindTab(m_tabs, m_kind);
}

// Walks the rows of the page last drawn, so it depends on the offset and row count that
// createScrollView stores. On page 2 with 120 rewards it checks rows 50 to 99.
std::vector<std::uint32_t> GuildBattleRewardScene::receivableIdsOfPage() const
{
    std::vector<std::uint32_t> ids;
    if (!m_data || !m_states)
        return ids;
    for (std::uint32_t k = 0; k < m_pageRowCount; ++k) {
        const std::uint32_t id = m_data->getIdData(m_kind, m_pageOffset + k);
        if (m_states->getRewardState(m_kind, id) == UserGuildBattleRewardData::Receivable)
            ids.push_back(id);
    }
    return ids;
}

// Rebuilds the table from nothing for the current page. The cells run from top to bottom: a blank,
// the reward rows, two blanks, the caution box and a last blank, so the caution is there even when
// the kind has no rewards.
void GuildBattleRewardScene::createScrollView()
{
    const std::size_t count = m_data->getRewardCnt(m_kind);
    // With 120 rewards, page 3 starts at row 100 and holds min(50, 120 - 100) = 20 rows. The
    // comparison with the count comes before the subtraction, which is unsigned and would wrap
    // round.
    m_pageOffset = m_nowPage == 0 ? 0 : (m_nowPage - 1) * kRowsPerPage;
    m_pageRowCount = count > m_pageOffset
        ? static_cast<std::uint32_t>(std::min<std::size_t>(kRowsPerPage, count - m_pageOffset))
        : 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size cell = rowSize();
    // The fallback of 32 equals the height the button is made with, so the table keeps its place
    // if the button could not be built.
    const float allGetHeight = m_allGet ? m_allGet->getContentSize().height : 32;
    const float tableHeight
        = std::max(0.0f, visible.height - m_headerHeight - m_footerHeight - SelectTabLayer::kHeight - allGetHeight - 14);
    const engine::Size table(visible.width, tableHeight);

    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    cells.push_back({ engine::Size(visible.width, kBlank), [](int) { return blankCell(kBlank); } });
    for (std::uint32_t k = 0; k < m_pageRowCount; ++k) {
        // The index within the whole kind, not within the page. The cell's builder captures it by
        // value, and callbackGet expects the same numbering.
        const std::size_t row = m_pageOffset + k;
        cells.push_back({ cell, [this, row, cell](int) {
                             engine::Node* holder = engine::Node::create();
                             holder->setContentSize(cell);
                             engine::Node* node = engine::layout::createNode(kRowLayout);
                             // An incomplete row still returns the holder with its full size, so
                             // the rows below keep their places.
                             if (!node || !m_data || !m_states)
                                 return holder;
                             node->setAnchorPoint({ 0.5f, 0.5f });
                             node->setPosition(cell.width / 2, cell.height / 2);
                             holder->addChild(node);
                             engine::Node* body = node->getChildByTag(1);
                             if (!body)
                                 return holder;
                             const RewardModel reward = m_data->getItemData(m_kind, row);
                             if (engine::Node* mount = body->getChildByTag(2)) {
                                 if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
                                     thumb->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
                                     mount->addChild(thumb);
                                 }
                             }
                             const std::string condition = m_data->getConditions(m_kind, row);
                             if (engine::Node* group = body->getChildByTag(3))
                                 setText(group, 4, condition);
                             setText(body, 5, reward.reward_name);
                             auto* button = dynamic_cast<engine::ui::Button*>(body->getChildByTag(6));
                             if (!button)
                                 return holder;
                             const std::uint8_t state = m_states->getRewardState(m_kind, m_data->getIdData(m_kind, row));
                             const bool open = state == UserGuildBattleRewardData::Receivable;
                             // A state that is neither receivable nor received reads as not
                             // achieved.
                             setText(button, 7,
                                 open ? "報酬を受け取る"
                                      : state == UserGuildBattleRewardData::Received ? "報酬受け取り済" : "未達成");
                             if (engine::Node* shade = button->getChildByTag(8))
                                 shade->setVisible(!open);
                             button->setEnabled(open);
                             button->setTag(static_cast<int>(row));
                             button->setPressedActionEnabled(true);
                             // Lets a touch on the button pass on to what lies beneath, so a drag
                             // that starts on it can still scroll the table.
                             button->setSwallowTouches(false);
                             // The tap handler is attached to receivable rows alone, so a shaded
                             // row has no way to start a receipt.
                             if (open)
                                 TouchWidget::addTouchWidget(button,
                                     [this, row](engine::ui::Widget*) { callbackGet(row); }, nullptr, nullptr,
                                     TouchSe::Select);
                             return holder;
                         } });
    }
    cells.push_back({ engine::Size(visible.width, kBlank), [](int) { return blankCell(kBlank); } });
    cells.push_back({ engine::Size(visible.width, kBlank), [](int) { return blankCell(kBlank); } });
    std::string title;
    std::string message;
    // Without caution data, or with a kind that is not in the list, both texts stay empty and the
    // box is still built from them.
    if (const GuildBattleCautionData* caution = m_data->getCautionData()) {
        for (const KindTexts& k : kinds()) {
            if (k.kind == m_kind) {
                title = (caution->*k.title)();
                message = (caution->*k.message)();
            }
        }
    }
    // A cell needs its size before its builder runs, so one box is created here just to be
    // measured. The builder below must create its box with the same arguments, or it would not fit
    // the cell.
    const engine::Size cautionSize = [&] {
        UiCaution* measure = UiCaution::create(title, message, 290, 12, 20);
        return measure ? measure->getContentSize() : engine::Size(290, 0);
    }();
    cells.push_back({ cautionSize, [title, message, cautionSize](int) {
                         engine::Node* holder = engine::Node::create();
                         holder->setContentSize(cautionSize);
                         if (UiCaution* box = UiCaution::create(title, message, 290, 12, 20)) {
                             box->setAnchorPoint({ 0.5f, 0.5f });
                             box->setPosition(cautionSize.width / 2, cautionSize.height / 2);
                             holder->addChild(box);
                         }
                         return holder;
                     } });
    cells.push_back({ engine::Size(visible.width, kBlank), [](int) { return blankCell(kBlank); } });
    // The page bar stands fixed over the footer, the table above it.
    if (!m_pageBar) {
        m_pageBar = ListPageLayer::create([this](engine::Ref*) { callbackPageStart(); },
            [this](engine::Ref*) { callbackPagePrev(); }, [this](engine::Ref*) { callbackPageNext(); },
            [this](engine::Ref*) { callbackPageEnd(); });
        if (m_pageBar) {
            m_pageBar->setPosition(
                origin.x + visible.width / 2, origin.y + m_footerHeight + m_pageBar->getNodeSize().height / 2 + 4);
            addChild(m_pageBar, 2);
        }
    }
    // The table is shortened and raised by this same amount, so its top edge stays where it was
    // and only its bottom makes room for the bar.
    const float barHeight = m_pageBar ? m_pageBar->getNodeSize().height + 8 : 0;
    if (m_pageBar)
        m_pageBar->update(m_nowPage, m_pageMax);
    // The old table goes after the new cells are prepared; page bar, tabs and receive-all button
    // stay on the layer through a reload.
    if (m_table)
        m_table->removeFromParent();
    m_table = MyTableViewLayer::create(engine::Size(table.width, std::max(0.0f, table.height - barHeight)), cells);
    if (!m_table)
        return;
    m_table->setPosition(origin.x, origin.y + m_footerHeight - 1 + barHeight);
    addChild(m_table, 1);
    m_table->reload(false);
}

// A new kind starts on its first page; keeping the old number could open it in the middle.
void GuildBattleRewardScene::callbackTab(std::uint8_t kind)
{
    m_pageMax = 1;
    m_nowPage = 1;
    reloadView(kind);
}

void GuildBattleRewardScene::callbackPageStart()
{
    m_nowPage = 1;
    reloadView(m_kind);
}

void GuildBattleRewardScene::callbackPageEnd()
{
    m_nowPage = m_pageMax;
    reloadView(m_kind);
}

// May step past the last page; the clamp in reloadView brings it back.
void GuildBattleRewardScene::callbackPageNext()
{
    ++m_nowPage;
    reloadView(m_kind);
}

void GuildBattleRewardScene::callbackPagePrev()
{
    // The number is unsigned, and it is 0 for a kind without rewards, where a plain decrement
    // would wrap round to a huge page.
    if (m_nowPage > 1)
        --m_nowPage;
    reloadView(m_kind);
}

// The row is checked against the current count before its id is read, and the receipt then carries
// that single id.
void GuildBattleRewardScene::callbackGet(std::size_t row)
{
    if (!m_data || row >= m_data->getRewardCnt(m_kind))
        return;
    nextScene(static_cast<std::uint32_t>(row), { m_data->getIdData(m_kind, row) });
}

void GuildBattleRewardScene::callbackAllGet()
{
    const std::vector<std::uint32_t> ids = receivableIdsOfPage();
    // A page without a receivable row has nothing to send: an empty receipt would only wait for nothing.
    if (ids.empty())
        return;
    nextScene(0, ids);
}

// Pushed on top, so the list stays on the stack below while the receipt runs.
void GuildBattleRewardScene::nextScene(std::uint32_t selected, const std::vector<std::uint32_t>& ids)
{
    if (MyScene* wait = GuildBattleRewardConnectScene::scene(selected, ids, m_kind))
        engine::Director::getInstance()->pushScene(wait);
}

void GuildBattleRewardScene::callbackReturn()
{
    if (MyScene* top = GuildBattleScene::scene(false))
        engine::Director::getInstance()->replaceRootScene(top);
}

MyScene* GuildBattleRewardConnectScene::scene(
    std::uint32_t selected, const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    auto* layer = new GuildBattleRewardConnectScene();
    return GuildScreenFrame::waitingSceneOf(layer, layer->init(selected, ids, kind), "GuildBattleRewardConnectScene");
}

// The ids and the kind are copied into members because a retry after an error has to send them
// again, when the caller's vector may be gone.
bool GuildBattleRewardConnectScene::init(std::uint32_t selected, const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    if (!RenderSceneBase::init())
        return false;
    m_selected = selected;
    m_ids = ids;
    m_kind = kind;
    return true;
}

void GuildBattleRewardConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: the screen comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    // Set before the request goes out. A retry calls connectReward directly and so is not held
    // back by this flag.
    m_sent = true;
    connectReward();
}

void GuildBattleRewardConnectScene::connectReward() { startReward(m_ids, m_kind); }

// The retry callback holds a counted reference, so this screen stays alive as long as the popup
// can still call it. Retry repeats the same receipt; the other choice leaves for the lobby.
void GuildBattleRewardConnectScene::onErrorUpdate(const std::int16_t& code)
{
    const engine::RefPtr<GuildBattleRewardConnectScene> self(this);
    if (MyScene* popup = PopupError::scene(code, [self] { self->connectReward(); }, [] { GuildReturn::toLobby(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void GuildBattleRewardConnectScene::onFinishedUpdate()
{
    if (MyScene* end = GuildBattleRewardEndPopup::scene(m_kind, m_selected))
        engine::Director::getInstance()->pushScene(end);
}

MyScene* GuildBattleRewardEndPopup::scene(std::uint8_t kind, std::uint32_t /*selected*/)
{
    auto* layer = new GuildBattleRewardEndPopup();
    return namedSceneOver(layer, layer->init(kind), "GuildBattleRewardEndPopup");
}

// Takes its contents from the stored result, not from the ids that were sent. A single reward is
// shown with name and thumbnail; none or several get the small popup with text alone.
bool GuildBattleRewardEndPopup::init(std::uint8_t kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    const engine::RefPtr<UserGuildBattleRewardResultData> result(UserGuildBattleRewardResultData::create());
    const std::vector<RewardModel> rewards = result ? result->getRewardData() : std::vector<RewardModel>();
    const auto close = [this](engine::Ref*) { callbackClose(); };
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre = engine::Director::getInstance()->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    if (rewards.size() == 1) {
        const RewardModel& reward = rewards.front();
        PopupItem* popup = PopupItem::createPopupItemEnd("確認", reward.reward_name,
            RewardOperation::getRewardThum(reward, true, false), "報酬を受け取りました", "", close,
            reward.reward_present_flg != 0, NamedColor::WHITE_4B);
        if (!popup)
            return false;
        setFrame(popup, centre);
        return true;
    }
    // One reward with the flag set is enough for the whole popup, so the search stops at the
    // first; afterwards only zero or not zero counts.
    std::uint8_t present = 0;
    for (const RewardModel& reward : rewards) {
        if (reward.reward_present_flg != 0) {
            present = reward.reward_present_flg;
            break;
        }
    }
    // An answer that lists nothing still confirms the receipt.
    const std::string message
        = rewards.empty() ? "報酬を受け取りました" : std::to_string(rewards.size()) + "件の報酬を受け取りました";
    PopupItem* popup = PopupItem::createPopupItemMiniEnd("確認", message, close, present != 0);
    if (!popup)
        return false;
    setFrame(popup, centre);
    return true;
}

// Passing false rebuilds the list from stored data without a request. It opens on the kind just
// received, but on page 1, since the earlier page number is not carried along.
void GuildBattleRewardEndPopup::callbackClose()
{
    if (MyScene* list = GuildBattleRewardScene::scene(m_kind, false))
        engine::Director::getInstance()->replaceRootScene(list);
}
