/*
 * Shows the raid help requests as a table of cards and starts what a tapped card calls for.
 * downloadList fetches and then calls buildTable, which replaces m_list and the table together, so
 * a row's index fits the list it was built from. A tap reaches cardTap, which sends a request or
 * opens a further scene through push; push marks the screen, and onEnter rebuilds the table when
 * it shows again. The confirmation popup and the failure popup run their own server requests.
 * Steps that belong to other screens go through the openers of SpecialEventScreens, and an opener
 * that is not set makes the step do nothing.
 */
#include "event/screens/SpecialEventHelpListScene.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/requests/SpecialEventHelpRequestConnect.h"
#include "event/screens/RaidPopups.h"
#include "event/screens/SpecialEventHelpListJoinOverPopup.h"
#include "event/screens/SpecialEventHelpRequestListView.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/screens/QuestPushScene.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr int kFrameZ = 2;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// Without raid data for the current event the balance counts as 0, so a fee above 0 leads to the
// no-Norap popup instead of the confirmation.
std::int32_t ownNorap()
{
    const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
    return raid ? raid->getUserRaidData()->getNorap() : 0;
}

} // namespace

MyScene* SpecialEventHelpListScene::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName("SpecialEventHelpListScene");
    if (SpecialEventHelpListScene* layer = create())
        scene->addChild(layer);
    return scene;
}

SpecialEventHelpListScene* SpecialEventHelpListScene::create()
{
    auto* layer = new SpecialEventHelpListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool SpecialEventHelpListScene::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    SpecialEventScreens::addEventBackground(this);
    m_header
        = SpecialEventScreens::addEventHeader(this, kTitle, [this] { callbackEventTop(); }, [this] { callbackEventTop(); });
    m_header->getHeaderTitle()->addEventPt();
    m_header->getHeaderTitle()->addEventChip();
    Footer* footer = Footer::create();
    // Kept in a member because buildTable needs it later, at each rebuild, when the footer is no
    // longer at hand.
    m_footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight / 2);
    addChild(footer, kFrameZ);
    // The band hangs from the header's lower edge, so m_header must exist by now. The download
    // comes last because the table it leads to is measured from the header and the footer.
    addBand();
    downloadList();
    return true;
}

void SpecialEventHelpListScene::addBand()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Scale9Sprite* band = Layout::makeWindowTabThickSingleLineYellow(engine::Size(visible.width, kBandHeight));
    band->setPosition(origin.x + visible.width / 2,
        origin.y + visible.height - m_header->getContentSize().height - kBandHeight / 2);
    addChild(band, kFrameZ);
    m_band = band;
    const float middle = kBandHeight / 2;
    const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
    // The boss box appears only if the current event supplies a banner; the refresh button does
    // not depend on it and keeps its place. On a width of 320 the box, 78 wide around 50, ends at
    // 89, and the wheel, 210 wide around 205, starts at 100, so the two do not overlap.
    if (engine::Sprite* banner = event ? event->getBossBannerImg() : nullptr) {
        engine::Scale9Sprite* box = Layout::makeLightBrownBase(engine::Size(78, kBandHeight - 17));
        box->setPosition(visible.width / 2 - 110, middle);
        banner->setScale(0.58f);
        banner->setFlippedX(true);
        banner->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(banner);
        engine::Sprite* title = Layout::createSpriteOrEmpty(kBossTitle);
        title->setPosition(0, box->getContentSize().height);
        box->addChild(title);
        band->addChild(box);
    }
    engine::Scale9Sprite* wheel = Layout::makeGrayWheel(engine::Size(210, kBandHeight - 16));
    wheel->setPosition(visible.width / 2 + 45, middle);
    band->addChild(wheel);
    const engine::Size boxSize(180, kBandHeight - 30);
    engine::Scale9Sprite* box = Layout::makeLightBrownBase(boxSize);
    box->setPosition(visible.width / 2 + 45, middle);
    band->addChild(box);
    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(boxSize.width - 5, boxSize.height - 5));
    button->setName(kRefreshName);
    button->setPosition(boxSize.width / 2, boxSize.height / 2);
    box->addChild(button);
    engine::Label* caption = Layout::createDefaultLabel(kRefreshText, 13);
    caption->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    // Shifted 10 to the right of the middle to make room for the refresh mark at the button's left
    // end.
    caption->setPosition(button->getContentSize().width / 2 + 10, button->getContentSize().height / 2);
    button->addChild(caption);
    engine::Sprite* mark = Layout::createSpriteOrEmpty(kRefreshMark);
    mark->setPosition(18, button->getContentSize().height / 2);
    button->addChild(mark);
    TouchNode::addTouchNode(
        button, [this](engine::Ref*) { downloadList(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    m_refresh = button;
}

// Used for the first load and for the refresh button alike. The table on show stays until the
// answer arrives, since buildTable is what removes it. The callbacks are set before connect so
// that they are in place whenever the request ends.
void SpecialEventHelpListScene::downloadList()
{
    SpecialEventHelpRequestConnect* request = SpecialEventHelpRequestConnect::create();
    if (!request)
        return;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { buildTable(); });
    request->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    request->connect();
}

// Rebuilds the lower part of the screen from the stored requests, without asking the server. It
// ends with either the empty notice or the table, and the earlier ones are removed first so that
// repeated calls do not pile up nodes.
void SpecialEventHelpListScene::buildTable()
{
    for (engine::Node** node : { reinterpret_cast<engine::Node**>(&m_table), &m_scrollBar, &m_empty }) {
        if (*node)
            (*node)->removeFromParent();
        *node = nullptr;
    }
    // m_rows is counted once here, so the number of cells stays the same for the life of this
    // table. No list at all is treated like an empty one.
    m_list = UserSpecialEventRaidHelpRequestData::create();
    m_rows = m_list ? m_list->getHelpRequestData().size() : 0;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (m_rows == 0) {
        engine::Scale9Sprite* frame = Layout::makeBrackFrame(engine::Size(300, 160));
        frame->setName(kEmptyName);
        frame->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 - 40);
        engine::Label* text = Layout::createDefaultLabel(kEmptyText, 20);
        text->setTextColor(NamedColor::YELLOW_4B);
        // The middle of the 300 by 160 frame.
        text->setPosition(150, 80);
        frame->addChild(text);
        addChild(frame, 1);
        m_empty = frame;
        return;
    }
    // The space between band and footer: of 568, with a footer of 50, a header of 60 and the band
    // of 80, 378 remain. The scroll bar further down gets the same height and is centred on the
    // same stretch.
    const float height = visible.height - m_footerHeight - m_header->getContentSize().height - kBandHeight;
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, height));
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(origin.x, origin.y + m_footerHeight);
    addChild(m_table);
    m_table->reloadData();
    // Applied after reloadData, when the new table has its rows and thus its content height. The
    // value is used once: a later refresh starts from the table's own default place again.
    if (m_keptOffset) {
        m_table->setContentOffset(engine::Vec2(0, *m_keptOffset));
        m_keptOffset.reset();
    }
    m_scrollBar = ScrollBar::createBarNode(m_table, height);
    if (m_scrollBar) {
        m_scrollBar->setPosition(origin.x + visible.width - 5, origin.y + m_footerHeight + height / 2);
        addChild(m_scrollBar, 1);
    }
}

engine::Size SpecialEventHelpListScene::cellSizeForTable(engine::ui::TableView*) { return kCellSize; }

ssize_t SpecialEventHelpListScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_rows);
}

// Fills a cell for one row. A reused cell still holds the card of the row it showed before, so its
// children are removed first, or the cards would lie on top of each other. An index outside the
// list gives a blank cell. The card's callback keeps the index, not the request, and cardTap looks
// the request up again.
engine::ui::TableViewCell* SpecialEventHelpListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    cell->setTag(static_cast<int>(idx));
    const UserSpecialEventRaidHelpRequestList requests = m_list ? m_list->getHelpRequestData() : UserSpecialEventRaidHelpRequestList {};
    if (idx < 0 || static_cast<std::size_t>(idx) >= requests.size())
        return cell;
    const std::size_t index = static_cast<std::size_t>(idx);
    engine::Node* card = SpecialEventHelpRequestListView::create(requests[index].get(), kCardSize,
        [this, index](std::uint8_t state, std::uint8_t fee) { cardTap(index, state, fee); });
    if (card) {
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Centred on the visible width, not on the cell's own 290: on a width of 320 the card runs
        // from 15 to 305. Its height of 100 in a cell of 115 leaves 7.5 above and below, which
        // makes the spacing between cards.
        card->setPosition(visibleSize().width / 2, kCellSize.height / 2);
        cell->addChild(card);
    }
    return cell;
}

// Opens a scene over this one and has the table rebuilt on the return. A null scene, as from an
// opener that is not set, changes nothing, not even the rebuild mark. keepOffset is true for the
// steps before joining, where the player may back out and expects the same place in the list;
// after a result, a failure or a wait the list starts afresh.
void SpecialEventHelpListScene::push(engine::Scene* scene, bool keepOffset)
{
    if (!scene)
        return;
    m_rebuildOnShow = true;
    if (keepOffset && m_table)
        m_keptOffset = m_table->getContentOffset().y;
    engine::Director::getInstance()->pushScene(scene);
}

// Decides by the card's state, in a fixed order: won, lost and running battles are handled first
// and return, so the join limit and the fee are tested only for a battle the player would newly
// join.
void SpecialEventHelpListScene::cardTap(std::size_t index, std::uint8_t state, std::uint8_t fee)
{
    // A touch that moved the table was a scroll, not a tap on the card.
    if (m_table && m_table->isTouchMoved())
        return;
    const UserSpecialEventRaidHelpRequestList requests = m_list ? m_list->getHelpRequestData() : UserSpecialEventRaidHelpRequestList {};
    if (index >= requests.size())
        return;
    UserSpecialEventRaidHelpRequestDataBase* request = requests[index].get();
    const Define define = DefineUtil::getDefine();
    const SpecialEventOpeners& openers = SpecialEventScreens::getOpeners();
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS) {
        SpecialEventHelpRequestSuccessConnect* success = SpecialEventHelpRequestSuccessConnect::create();
        if (!success)
            return;
        addChild(success);
        success->setEndRemoveFlg(true);
        success->setRoomName(request->getRoomName());
        // The room name is copied into the callback, so the answer does not depend on the request
        // object, which a rebuild of the list may have released by then.
        const std::string room = request->getRoomName();
        success->setOnFinishedUpdate([this, room] {
            const auto& result = SpecialEventScreens::getOpeners().raidResultDownload;
            push(result ? result(this, room) : nullptr, false);
        });
        success->setOnErr([] { SpecialEventScreens::returnToLobby(); });
        success->connect();
        return;
    }
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE) {
        push(SpecialEventHelpListFailurePopup::scene(request->getRoomName()), false);
        return;
    }
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE) {
        push(openers.raidWait ? openers.raidWait(request) : nullptr, false);
        return;
    }
    // m_list cannot be null here, as the index test above fails for a missing list. The join-over
    // popup is pushed directly instead of through push: it changes nothing in the list, so the
    // table behind it is left as it is, scroll position included.
    if (!m_list->isJoinBattle()) {
        if (MyScene* over = SpecialEventHelpListJoinOverPopup::scene())
            engine::Director::getInstance()->pushScene(over);
        return;
    }
    // A balance equal to the fee is enough: with 3 Norap a fee of 3 goes on to the confirmation, a
    // fee of 4 opens the no-Norap popup.
    if (ownNorap() < fee) {
        push(openers.raidNoNorap ? openers.raidNoNorap(request) : nullptr, true);
        return;
    }
    push(SpecialEventHelpListCheckPopup::scene(request, fee), true);
}

// Runs at the first showing too, but the mark is not set then and the table comes from the
// download started in init. After a return through push the table is rebuilt from stored data
// alone, without a new download.
void SpecialEventHelpListScene::onEnter()
{
    engine::Layer::onEnter();
    if (!m_rebuildOnShow)
        return;
    m_rebuildOnShow = false;
    buildTable();
}

void SpecialEventHelpListScene::callbackEventTop()
{
    engine::Director::getInstance()->replaceScene(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
}

MyScene* SpecialEventHelpListCheckPopup::scene(UserSpecialEventRaidHelpRequestDataBase* request, std::uint8_t fee)
{
    auto* popup = new SpecialEventHelpListCheckPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(request, fee)));
}

std::string SpecialEventHelpListCheckPopup::getMessage(int fee)
{
    return "ノラップ" + std::to_string(fee) + "個を消費して\n討伐クエストに挑みますか？";
}

bool SpecialEventHelpListCheckPopup::init(UserSpecialEventRaidHelpRequestDataBase* request, std::uint8_t fee)
{
    if (!request || !PopupBaseScene::init(nullptr))
        return false;
    // The popup holds its own reference, so the request stays valid for callbackYes even if the
    // list lets go of it.
    m_request = request;
    const engine::Size size(300, 350);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        size, "確認", "はい", [this](engine::Ref*) { callbackYes(); }, "いいえ",
        [this](engine::Ref* button) { popOnce(button); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Vec2 centre(base->getContentSize().width / 2, base->getContentSize().height / 2);
    // The same card as in the list, but without a callback, so here it only informs. If it cannot
    // be made, the message and the balance still appear.
    if (engine::Node* card = SpecialEventHelpRequestListView::create(request, engine::Size(size.width - 25, 100), nullptr)) {
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        card->setPosition(centre + engine::Vec2(0, 70));
        base->addChild(card);
    }
    RaidNorapView::addFeeMessage(base, getMessage(fee), fee, centre - engine::Vec2(0, 10));
    // The balance is read when the popup opens and is not updated while it is up.
    RaidNorapView::addBalance(base, ownNorap(), fee);
    return true;
}

// Sends the check once: m_sent is set before anything else, so further taps on the button are
// ignored while the request runs.
void SpecialEventHelpListCheckPopup::callbackYes()
{
    if (m_sent)
        return;
    m_sent = true;
    SpecialEventHelpRequestCheckConnect* check = SpecialEventHelpRequestCheckConnect::create();
    if (!check)
        return;
    addChild(check);
    check->setEndRemoveFlg(true);
    check->setOrganizerAvatarId(m_request->getAvatarId());
    check->setHelpRequestKind(m_request->getHelpRequestKind());
    // Copied so that the callback needs neither the popup nor its request.
    const std::uint32_t organizer = m_request->getAvatarId();
    check->setOnFinishedUpdate([organizer] {
        const auto& join = SpecialEventScreens::getOpeners().confluence;
        if (engine::Scene* next = join ? join(organizer) : nullptr)
            engine::Director::getInstance()->replaceRootScene(next);
    });
    check->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    check->connect();
}

MyScene* SpecialEventHelpListFailurePopup::scene(const std::string& roomName)
{
    auto* popup = new SpecialEventHelpListFailurePopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(roomName)));
}

// Starts the failure request and adds no frame yet; showFrame supplies it once the server has
// answered. Until then the popup has no button to close it, so the notice cannot be dismissed
// before the failure is reported.
bool SpecialEventHelpListFailurePopup::init(const std::string& roomName)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    SpecialEventHelpRequestFailureConnect* failure = SpecialEventHelpRequestFailureConnect::create();
    if (!failure)
        return false;
    addChild(failure);
    failure->setEndRemoveFlg(true);
    failure->setRoomName(roomName);
    failure->setOnFinishedUpdate([this, roomName] {
        // The room's battle points are dropped, if an opener for that is set, before the notice
        // appears. The room name is captured by value because the parameter is a reference that
        // ends with init.
        if (const auto& drop = SpecialEventScreens::getOpeners().dropBattlePoints)
            drop(roomName);
        showFrame();
    });
    failure->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    failure->connect();
    return true;
}

void SpecialEventHelpListFailurePopup::showFrame()
{
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 180), "要請完了", "閉じる",
        [this](engine::Ref* button) { popOnce(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* text = makeText(kText, 12);
        text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 4);
        base->addChild(text);
    }
    // Called last, when the frame is set and its text is attached.
    onScaling();
}
