/*
 * Shows the recycle page: a list of recycle gachas, a list of trade offers, or both behind two
 * tabs. GachaRecyclePage::init looks at which of the two have entries and either adds a single
 * list or builds the tab head, after which selectTab swaps the list under kListTag.
 * RecycleTradeListView builds its rows from the line-up file and rebuilds them whenever
 * RecycleTrade::kUpdateEvent arrives. A tapped row leads to a closed notice, a shortfall popup or
 * the confirm popup, based on the stock state and the balance read at the last rebuild.
 */
#include "gacha/screens/GachaRecyclePage.h"

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"
#include "gacha/data/RecycleTrade.h"
#include "gacha/data/RecycleTradeRow.h"
#include "gacha/screens/GachaListView.h"
#include "gacha/screens/GachaScreenParts.h"
#include "gacha/screens/RecycleTradePopups.h"

#include "avatar/data/UserAvatar.h"
#include "core/DeviceClock.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "room/data/ChatStampManager.h"
#include "ui/FlexibleLayer.h"
#include "ui/ListenerManager.h"
#include "ui/LoadingIcon.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/ScrollViewEx.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

void setText(engine::Node* node, const std::string& text)
{
    if (auto* widget = dynamic_cast<engine::ui::Text*>(node))
        widget->setString(text);
}

bool stampOwned(const RewardModel& reward)
{
    // Ownership is checked for chat stamps alone; any other reward, or a missing stamp manager,
    // counts as not owned.
    if (reward.reward_id != DefineUtil::getDefine().DEF_REWARD_KIND_CHAT_STAMP)
        return false;
    ChatStampManager* stamps = ChatStampManager::getInstance();
    return stamps && stamps->existsUserChatStampFromId(reward.reward_u_id);
}

void pushClosedNotice(const std::string& text)
{
    PopupBase* frame = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [](engine::Ref*) { director()->popScene(); });
    // Without a frame no notice is pushed and the tap has no effect.
    if (!frame)
        return;
    engine::Label* label = engine::Label::createWithTTF(
        text, GachaScreenParts::kFont, 18, engine::Size::ZERO, engine::TextHAlignment::Center);
    label->setName("closed_notice");
    label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(label, 5);
    if (MyScene* scene = PopupBaseScene::scene(frame, nullptr)) {
        scene->setName("RecycleTradeClosedNotice");
        director()->pushScene(scene);
    }
}

} // namespace

RecycleTradeListView* RecycleTradeListView::create(engine::Node* gachaScreen, const engine::Size& size)
{
    auto* view = new RecycleTradeListView();
    return engine::autoreleaseIfInitialised(view, view->init(gachaScreen, size));
}

bool RecycleTradeListView::init(engine::Node* gachaScreen, const engine::Size& size)
{
    if (!engine::Layer::init())
        return false;
    m_gachaScreen = gachaScreen;
    setContentSize(size);
    m_lineUp = RecycleTrade::createWithFile();
    refleshRecycleTradeLayout();
    m_listeners = ListenerManager::create();
    addChild(m_listeners);
    // The line-up object is replaced before the rebuild, because the rows are made from m_lineUp.
    // The manager is a child of this view, and its handler uses the view.
    m_listeners->setListener(RecycleTrade::kUpdateEvent, [this](engine::EventCustom*) {
        m_lineUp = RecycleTrade::createWithFile();
        refleshRecycleTradeLayout();
    });
    return true;
}

void RecycleTradeListView::refleshRecycleTradeLayout()
{
    bool rebuilt = false;
    engine::Vec2 offset;
    if (m_scrollView) {
        // The offset has to be read before the scroll view is removed; it is put back below, so
        // that an update does not throw the player back to the top of the list.
        offset = m_scrollView->getContentOffset();
        rebuilt = true;
        m_scrollView->removeFromParent();
        m_scrollView = nullptr;
    }
    // These entries name rows of the scroll view that has just been removed.
    m_rows.clear();
    // Read again at each rebuild; onRowTap compares prices with the balance held here.
    m_avatar = UserAvatar::createWithNowAvatar();
    const std::int64_t now = DeviceClock::get().seconds();
    const float width = getContentSize().width;

    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData { width, 0, 0, 0, 0, 0 });
    const FlexibleLayerChildData centred { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 };
    stack->nodePushVoidNode(engine::Size(width, 4));
    engine::Node* banner = engine::Node::create();
    // The area takes up its 307.5 by 61 even when there is no banner, so the rows below do not
    // depend on one being found.
    banner->setContentSize(engine::Size(307.5f, 61));
    banner->setName(kBannerAreaName);
    stack->nodePush(banner, centred);
    stack->nodePushVoidNode(engine::Size(width, 3));
    if (m_lineUp) {
        for (const auto& [key, offer] : m_lineUp->getRecycleTradeMap()) {
            // Null offers and those not listed at this moment get no row. One clock reading serves
            // the whole loop, so the offers are judged by the same second.
            if (!offer || !RecycleTradeRow::isListed(*offer, now))
                continue;
            engine::Node* row = recycleTradeView(key, offer);
            if (!row)
                continue;
            m_rows[key] = row;
            stack->nodePush(row, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 5, 5, 0 });
        }
        if (UiCaution* caution = UiCaution::create(m_lineUp->getCautionTitle(), m_lineUp->getCautionMsg(), 290, 12, 10)) {
            caution->setIgnoreAnchorPointForPosition(false);
            stack->nodePush(caution, centred);
        }
    }
    addBanner(banner);

    ScrollViewEx* scroll = ScrollViewEx::create(getContentSize(), stack);
    scroll->setAnchorPoint({ 0, 0 });
    scroll->setPosition(0, 0);
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(stack->getContentSize());
    // A first build has no earlier offset and opens at minContainerOffset.
    scroll->setContentOffset(rebuilt ? offset : scroll->minContainerOffset(), false);
    m_scrollView = scroll;
    addChild(scroll, 1);
}

void RecycleTradeListView::addBanner(engine::Node* area)
{
    // A name that could leave the banner folder loads nothing.
    const std::string name = m_lineUp ? m_lineUp->getBannerId() : std::string();
    if (name.empty())
        return;
    engine::Sprite* banner = GachaManager::getGachaBannerImg(name, true);
    if (!banner)
        return;
    const engine::Vec2 centre(area->getContentSize().width / 2, area->getContentSize().height / 2);
    banner->setName("recycle_banner");
    banner->setPosition(centre);
    area->addChild(banner);
    // A rebuild can come while the previous banner is still awaited; its check runs under the same
    // key and is stopped before a new one starts.
    unschedule("bannerArrived");
    // A banner that is already showing needs neither an icon nor a repeated check.
    if (banner->isVisible())
        return;
    LoadingIcon* icon = LoadingIcon::create();
    if (!icon)
        return;
    icon->setPosition(centre);
    area->addChild(icon, 1, LoadingIcon::kChildName);
    // The banner shows itself when its pack has arrived; the icon goes then.
    schedule(
        [this, banner = engine::RefPtr<engine::Sprite>(banner), icon = engine::RefPtr<LoadingIcon>(icon)](float) {
            // The lambda holds references to banner and icon, so both can still be used here if a
            // rebuild has meanwhile removed them from the screen.
            if (!banner->isVisible())
                return;
            icon->removeFromParent();
            // Unscheduling is the last step, since it can drop the lambda together with the nodes
            // it holds.
            unschedule("bannerArrived");
        },
        "bannerArrived");
}

engine::Node* RecycleTradeListView::recycleTradeView(std::int32_t key, RecycleTradeData* offer)
{
    if (!offer)
        return nullptr;
    engine::Node* item = engine::layout::createNode(kItemLayout);
    engine::Node* base = item ? engine::layout::findNodeByTag(item, kBaseTag) : nullptr;
    // A null row makes the caller skip the offer and go on with the next one.
    if (!base)
        return nullptr;
    const RewardModel reward = offer->getRewardModel();
    // Worked out once per row and captured by the tap handler, so the notice agrees with the stock
    // text on the row.
    const bool owned = stampOwned(reward);
    if (engine::Node* place = engine::layout::findNodeByTag(base, kThumbTag)) {
        if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
            thumb->setScale(0.7f);
            // The place node gives the position alone; the thumbnail is added to the base beside
            // it, not inside it.
            thumb->setPosition(place->getPosition());
            thumb->setName("reward_thum");
            base->addChild(thumb);
        }
    }
    setText(engine::layout::findNodeByTag(base, kNameTag), reward.reward_name);
    setText(engine::layout::findNodeByTag(base, kPriceTag), std::to_string(offer->getPrice()));
    const RecycleTradeRow::Stock stock = RecycleTradeRow::stock(*offer, owned);
    setText(engine::layout::findNodeByTag(base, kRestTag), stock.text);
    setText(engine::layout::findNodeByTag(base, kTimeTag), RecycleTradeRow::timeLeft(*offer, DeviceClock::get().seconds()));
    // The tap uses this state from the time the row was built; it changes with the next rebuild.
    const bool closed = stock.closed;
    // The row keeps its offer: a new line-up replaces the one that holds it.
    engine::RefPtr<RecycleTradeData> held(offer);
    TouchNode* touch = TouchNode::addTouchNode(
        base, [this, key, closed, held, owned](engine::Ref*) { onRowTap(key, closed, *held, owned); }, nullptr,
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setEffectiveRangeNode(this);
    return item;
}

void RecycleTradeListView::onRowTap(std::int32_t key, bool closed, const RecycleTradeData& offer, bool owned)
{
    // Letting go of a row at the end of a scroll is not a tap.
    if (!m_scrollView || m_scrollView->isTouchMoved())
        return;
    // Tested before the balance, so a closed offer gives its own notice even to a player who could
    // not pay for it.
    if (closed) {
        pushClosedNotice(RecycleTradeRow::closedNotice(offer, owned));
        return;
    }
    const std::int64_t balance = m_avatar ? m_avatar->getRecyclePoint() : 0;
    // A balance equal to the price is enough: at a price of 300, 299 leads to the shortfall popup
    // and 300 to the confirm popup. A missing avatar counts as 0.
    MyScene* next = balance < offer.getPrice() ? RecycleTradePtErrPop::scene(key) : RecycleTradeConfirmPopScene::scene(key);
    if (next)
        director()->pushScene(next);
}

GachaRecyclePage* GachaRecyclePage::create(engine::Node* gachaScreen, const engine::Size& size)
{
    auto* page = new GachaRecyclePage();
    return engine::autoreleaseIfInitialised(page, page->init(gachaScreen, size));
}

bool GachaRecyclePage::init(engine::Node* gachaScreen, const engine::Size& size)
{
    if (!engine::Layer::init())
        return false;
    m_gachaScreen = gachaScreen;
    setContentSize(size);
    const auto ids = GachaManager::getGachaIdMap();
    const auto found = ids.find(static_cast<std::uint8_t>(GachaKind::RecycleTrade));
    const bool gachas = found != ids.end() && !found->second.empty();
    const engine::RefPtr<RecycleTrade> lineUp(RecycleTrade::createWithFile());
    // Counts the entries of the line-up as they stand, including those the list would leave out as
    // not listed now.
    const bool offers = lineUp && !lineUp->getRecycleTradeMap().empty();
    engine::Node* head = gachas && offers ? engine::layout::createNode(kHeadLayout) : nullptr;
    // With no head there is one list over the full size. Gachas win if there are any, also when
    // both kinds exist but the head layout is missing; otherwise it is the trade list, even an
    // empty one.
    if (!head) {
        m_listSize = size;
        if (engine::Node* list = makeList(gachas ? RecycleViewKind::Gacha : RecycleViewKind::Trade))
            addChild(list, 0, kListTag);
        return true;
    }
    const float headHeight = head->getContentSize().height;
    head->setAnchorPoint({ 0.5f, 0.5f });
    head->setIgnoreAnchorPointForPosition(false);
    head->setPosition(size.width / 2, size.height - headHeight / 2 - 8);
    // The list ends where the head begins. With a height of 400 and a 60-high head, the head is
    // centred at 362 and spans 332 to 392, and the list gets 332. Set before selectTab, because
    // makeList reads it.
    m_listSize = engine::Size(size.width, size.height - headHeight - 8);
    // The first tag of a pair is the node shown while the tab is selected, the second the button
    // shown while it is not.
    for (const auto& [kind, tags] : { std::pair { RecycleViewKind::Gacha, std::pair { 260, 188 } },
             std::pair { RecycleViewKind::Trade, std::pair { 258, 187 } } }) {
        engine::Node* chosen = engine::layout::findNodeByTag(head, tags.first);
        auto* button = dynamic_cast<engine::ui::Widget*>(engine::layout::findNodeByTag(head, tags.second));
        if (!chosen || !button)
            continue;
        // The selected look takes no touches; only its counterpart switches tabs.
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(chosen))
            widget->setTouchEnabled(false);
        if (auto* pressed = dynamic_cast<engine::ui::Button*>(button))
            pressed->setPressedActionEnabled(true);
        const RecycleViewKind tab = kind;
        TouchWidget::addTouchWidget(
            button, [this, tab](engine::ui::Widget*) { selectTab(tab); }, nullptr, nullptr, TouchSe::Select);
        m_tabs[kind] = { chosen, button };
    }
    // Comes after m_tabs is filled, since selectTab also sets which parts show. It adds the first
    // list only if m_selected does not already equal Gacha.
    selectTab(RecycleViewKind::Gacha);
    addChild(head, 1);
    return true;
}

engine::Node* GachaRecyclePage::makeList(RecycleViewKind kind) const
{
    if (kind == RecycleViewKind::Gacha)
        return GachaListView::create(m_gachaScreen, GachaKind::RecycleTrade, m_listSize, 0);
    return RecycleTradeListView::create(m_gachaScreen, m_listSize);
}

void GachaRecyclePage::selectTab(RecycleViewKind kind)
{
    // Tapping the tab that is already open keeps its list and scroll position.
    if (kind == m_selected)
        return;
    m_selected = kind;
    // The old list is dropped, not hidden, so going back to a tab builds its list anew from
    // current data.
    removeChildByTag(kListTag);
    if (engine::Node* list = makeList(kind))
        addChild(list, 0, kListTag);
    for (const auto& [tab, parts] : m_tabs) {
        // Opposite conditions, so exactly one node of each pair is visible.
        parts.first->setVisible(tab == kind);
        parts.second->setVisible(tab != kind);
    }
}

