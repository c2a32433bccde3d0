/*
 * Builds the raid's three popups and the fee and balance drawing that the challenge popup uses.
 * Each scene() creates a popup, runs its init() and passes the outcome to QuestPushScene::wrap().
 * The shortage and wait popups take their heading node ready-made, a boss panel or a request's
 * card, so one init() serves both forms. The challenge popup works out its offer once and acts on
 * that same offer when confirmed. The wait popup draws nothing in init(): refresh() sends a
 * request whose end leads to show() the first time, and to leaving the popup after
 * callbackClose().
 */
#include "event/screens/RaidPopups.h"

#include "event/data/SpecialEventRaidData.h"
#include "event/requests/SpecialEventHelpRequestConnect.h"
#include "event/screens/RaidBossLayer.h"
#include "event/screens/SpecialEventHelpRequestListView.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestPushScene.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TimeAction.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float kTextSize = 12;
// Boss panels and request cards are both created at this size, so either fits the same place in a
// frame.
const engine::Size kPanelSize(270, 100);

engine::Vec2 centreOf(engine::Node* base)
{
    return engine::Vec2(base->getContentSize().width / 2, base->getContentSize().height / 2);
}

// Centres the panel on the base, raised by the given distance. A null panel is skipped, so a popup
// whose panel could not be made still shows its texts.
void placePanel(engine::Node* base, engine::Node* panel, float above)
{
    if (!base || !panel)
        return;
    // With the flag off, the position below refers to the anchor point, here the panel's middle,
    // and not to its lower left corner.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(centreOf(base) + engine::Vec2(0, above));
    base->addChild(panel);
}

engine::Node* requestCard(UserSpecialEventRaidHelpRequestDataBase* request)
{
    return SpecialEventHelpRequestListView::create(request, kPanelSize, nullptr);
}

} // namespace

// The message has to begin with the four-character word and then the same fee, because the digits
// are found by position alone. For a fee of 12 the letters 4 and 5 turn yellow.
engine::Label* RaidNorapView::addFeeMessage(engine::Node* base, const std::string& message, int fee, const engine::Vec2& at)
{
    engine::Label* text = engine::Label::createWithTTF(message, "FOT-RodinPro-B.otf", kTextSize);
    text->setAlignment(engine::TextHAlignment::Center);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setPosition(at);
    base->addChild(text);
    // The fee's digits follow "ノラップ".
    for (int i = 4; i < 4 + static_cast<int>(std::to_string(fee).size()); ++i) {
        if (engine::LabelLetter* letter = text->getLetter(i))
            letter->setColor(NamedColor::YELLOW);
    }
    return text;
}

// Shows what is held on the left of the arrow and what remains on the right. On a base 300 wide
// the bar is 240 wide with its middle at 120, so the numbers end at 108 and 228.
void RaidNorapView::addBalance(engine::Node* base, std::int32_t norap, int fee)
{
    const engine::Vec2 centre = centreOf(base);
    engine::Label* owned = engine::Label::createWithTTF("【所持ノラップ】", "FOT-RodinPro-B.otf", kTextSize);
    owned->setPosition(centre - engine::Vec2(0, 50));
    base->addChild(owned);
    const engine::Size size(base->getContentSize().width * 0.8f, 24);
    engine::Scale9Sprite* bar = Layout::makeDarkBrownBase(size);
    bar->setName(kBalanceName);
    bar->setPosition(centre - engine::Vec2(0, 73));
    base->addChild(bar);
    const float middle = size.width / 2;
    engine::Label* arrow = Layout::createDefaultLabel("→", kTextSize);
    arrow->setPosition(middle, size.height / 2);
    bar->addChild(arrow);
    struct Side {
        std::int64_t value;
        float right;
        bool yellow;
    };
    // The subtraction is done in 64 bits so that it cannot overflow. A fee above the amount held
    // gives a negative number: 3 held with a fee of 5 shows -2.
    for (const Side& side : { Side { norap, middle - 12, false }, Side { std::int64_t { norap } - fee, size.width - 12, true } }) {
        engine::Label* number = Layout::createDefaultLabel(std::to_string(side.value), kTextSize);
        number->setAnchorPoint(engine::Vec2(1, 0.5f));
        number->setPosition(side.right, size.height / 2);
        if (side.yellow) {
            number->setName(kAfterName);
            number->setTextColor(NamedColor::YELLOW_4B);
        }
        bar->addChild(number);
        engine::Sprite* icon = Layout::createSpriteOrEmpty(kNorapIcon);
        icon->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Numbers are anchored at their right edge and grow leftwards, so the icon's place depends
        // on the width of the finished label.
        icon->setPosition(side.right - number->getContentSize().width - 2, size.height / 2);
        bar->addChild(icon);
    }
}

// An own battle decides first: the fee then comes from the defines and the quest stays empty.
// Otherwise the quest sets the fee, which is 0 when no quest is found.
RaidChallengePopup::Offer RaidChallengePopup::makeOffer(const SpecialEventRaidData* raid)
{
    Offer offer;
    offer.rejoin = RaidOwnBattle::readForPopup().own;
    if (offer.rejoin) {
        offer.fee = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP;
        return offer;
    }
    offer.quest = findRaidQuest(raid);
    offer.fee = offer.quest ? raidFee(offer.quest->need_norap) : std::uint8_t { 0 };
    return offer;
}

std::string RaidChallengePopup::getMessage(bool rejoin, int fee)
{
    return "ノラップ" + std::to_string(fee)
        + (rejoin ? "個を消費して\nこのクエストに再挑戦しますか？" : "個を消費して\n討伐クエストに挑みますか？");
}

MyScene* RaidChallengePopup::scene(SpecialEventRaidData* raid)
{
    auto* popup = new RaidChallengePopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(raid)));
}

bool RaidChallengePopup::init(SpecialEventRaidData* raid)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Stored before the frame is built, since the message, the balance and callbackYes() all have
    // to use one and the same offer.
    m_offer = makeOffer(raid);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 350), kTitle, "はい",
        [this](engine::Ref*) { callbackYes(); }, "いいえ", [this](engine::Ref* button) { popOnce(button); }, "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    placePanel(base, RaidBossPopupLayer::create(kPanelSize, raid), 70);
    RaidNorapView::addFeeMessage(
        base, getMessage(m_offer.rejoin, m_offer.fee), m_offer.fee, centreOf(base) - engine::Vec2(0, 10));
    // Missing raid data or user data counts as 0 Norap held.
    const std::int32_t norap = raid && raid->getUserRaidData() ? raid->getUserRaidData()->getNorap() : 0;
    RaidNorapView::addBalance(base, norap, m_offer.fee);
    return true;
}

void RaidChallengePopup::callbackYes()
{
    const SpecialEventOpeners& openers = SpecialEventScreens::getOpeners();
    engine::Director* director = engine::Director::getInstance();
    // Rejoining has to be tested before the quest, because a rejoin offer carries no quest and
    // would otherwise just close the popup. It replaces the root scene, whereas a new challenge
    // pushes the room over this popup. An opener that is not set, or that returns null, leaves the
    // popup as it is.
    if (m_offer.rejoin) {
        if (engine::Scene* next = openers.confluence ? openers.confluence(UserData::getInstance()->getAvatarId()) : nullptr)
            director->replaceRootScene(next);
        return;
    }
    // Without a raid quest for the level there is nothing to start.
    if (!m_offer.quest) {
        popOnce(nullptr);
        return;
    }
    if (engine::Scene* room
        = openers.makeRoom ? openers.makeRoom(m_offer.quest->quest_kind, m_offer.quest->quest_id, 0) : nullptr)
        director->pushScene(room);
}

// Without quest data the result is empty, and the popup then shows its box with no lines. A quest
// with id 12 named "A" becomes "12 : A".
std::vector<std::string> RaidNoNorapPopup::getQuestLines()
{
    const Define define = DefineUtil::getDefine();
    std::vector<std::string> lines;
    engine::RefPtr<BaseQuestData> quests(
        SpecialEventQuestData::getQuestKindToQuestData(define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID));
    if (!quests)
        return lines;
    for (const QuestModel& quest : quests->getQuestViewLimitData(0, false)) {
        if (quest.quest_flg == define.DEF_QUEST_FLG_QUEST)
            lines.push_back(std::to_string(quest.quest_id) + " : " + quest.name);
    }
    return lines;
}

MyScene* RaidNoNorapPopup::scene(SpecialEventRaidData* raid)
{
    auto* popup = new RaidNoNorapPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(RaidBossPopupLayer::create(kPanelSize, raid))));
}

MyScene* RaidNoNorapPopup::scene(UserSpecialEventRaidHelpRequestDataBase* request)
{
    auto* popup = new RaidNoNorapPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(requestCard(request))));
}

bool RaidNoNorapPopup::init(engine::Node* panel)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 450), RaidChallengePopup::kTitle, "",
        nullptr, "", nullptr, "閉じる", [this](engine::Ref* button) { popOnce(button); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Vec2 centre = centreOf(base);
    placePanel(base, panel, 119);
    engine::Label* text = makeText(kText, kTextSize);
    text->setPosition(centre + engine::Vec2(0, 38));
    base->addChild(text);

    const engine::Size boxSize(250, 155);
    engine::Scale9Sprite* box = Layout::makeInLineFrame(boxSize);
    box->setPosition(centre + engine::Vec2(-4, -66));
    base->addChild(box);
    engine::Node* list = engine::Node::create();
    // Starts with the 4 units left free above the first line. All the labels are measured before
    // any is placed, because positions count from the bottom and need the total height.
    float height = 4;
    std::vector<engine::Label*> labels;
    for (const std::string& line : getQuestLines()) {
        engine::Label* label = Layout::createDefaultLabel(line, kTextSize);
        label->setAnchorPoint(engine::Vec2(0, 0));
        labels.push_back(label);
        height += label->getContentSize().height;
    }
    const engine::Size viewSize(250, 143);
    list->setContentSize(engine::Size(viewSize.width, height));
    // Three labels 14 high give a height of 46, so top starts at 42 and the labels land at 28, 14
    // and 0, with the first quest uppermost.
    float top = height - 4;
    for (engine::Label* label : labels) {
        top -= label->getContentSize().height;
        label->setPosition(6, top);
        list->addChild(label);
    }
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(viewSize, list);
    view->setName(kListName);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint(engine::Vec2(0, 0));
    // The view is 143 high in a box of 155, which leaves 6 below and 6 above it.
    view->setPosition(0, 6);
    // Lines the list's top edge up with the view's. A list 46 high is moved up by 97, and one 200
    // high is moved down by 57, so that reading starts at the first quest.
    view->setContentOffset(engine::Vec2(0, viewSize.height - height));
    box->addChild(view);
    if (engine::Node* bar = ScrollBar::createBarNode(view, viewSize.height)) {
        bar->setPosition(boxSize.width + 10, boxSize.height / 2);
        box->addChild(bar);
    }
    return true;
}

std::int32_t RaidWaitPopup::remainFor(const std::string& roomName)
{
    engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
    const UserSpecialEventRaidHelpRequestDataBase* request = requests ? requests->getData(roomName) : nullptr;
    return request ? request->getTimeLimitDateRemainTime() : 0;
}

// Without an own request the room name is empty. The popup keeps the name and not the record, and
// looks the room up again when it is shown.
MyScene* RaidWaitPopup::scene(SpecialEventRaidData* raid)
{
    engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
    const UserSpecialEventRaidHelpRequestDataBase* own = requests ? requests->getMyData() : nullptr;
    auto* popup = new RaidWaitPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(
        popup, popup->init(RaidBossPopupLayer::create(kPanelSize, raid), own ? own->getRoomName() : std::string())));
}

MyScene* RaidWaitPopup::scene(UserSpecialEventRaidHelpRequestDataBase* request)
{
    if (!request)
        return nullptr;
    auto* popup = new RaidWaitPopup();
    return QuestPushScene::wrap(
        engine::autoreleaseIfInitialised(popup, popup->init(requestCard(request), request->getRoomName())));
}

bool RaidWaitPopup::init(engine::Node* panel, std::string roomName)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_roomName = std::move(roomName);
    // The panel has no parent until show() runs, so the member holds it while the request is under
    // way.
    m_panel = panel;
    refresh();
    return true;
}

// Runs once from init() and again on closing. m_waiting lets one request run at a time.
void RaidWaitPopup::refresh()
{
    if (m_waiting)
        return;
    SpecialEventHelpRequestJoinBattleConnect* request = SpecialEventHelpRequestJoinBattleConnect::create();
    if (!request)
        return;
    // Set before connect(), as are the callbacks, so that the end of the request finds everything
    // in place whenever it comes.
    m_waiting = true;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] {
        // Cleared before show(), so the close button built there can start the second request.
        // Closing is tested first because m_shown is already true by then.
        m_waiting = false;
        if (m_closing)
            popOnce(nullptr);
        else if (!m_shown)
            show();
    });
    request->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    request->connect();
}

void RaidWaitPopup::show()
{
    m_shown = true;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 350), "確認", "", nullptr, "", nullptr,
        "閉じる", [this](engine::Ref*) { callbackClose(); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base) || !base)
        return;
    const engine::Vec2 centre = centreOf(base);
    placePanel(base, m_panel.get(), 70);
    // The base holds the panel from here on, so the popup gives up its own reference.
    m_panel = nullptr;
    engine::Label* text = makeText(kText, kTextSize);
    text->setTextColor(NamedColor::YELLOW_4B);
    text->setPosition(centre - engine::Vec2(0, 12));
    base->addChild(text);
    engine::Label* until = makeText("【戦闘終了まで】", kTextSize);
    until->setPosition(centre - engine::Vec2(0, 55));
    base->addChild(until);
    // Read here and not in init(), so the countdown starts from the list as it stands after the
    // request.
    const std::int32_t remain = remainFor(m_roomName);
    TimeAction* countdown = TimeAction::createTimeAction(TimeAction::kFormatSStr, remain, kTextSize, NamedColor::WHITE_4B);
    countdown->setName(kCountdownName);
    countdown->setPosition(centre - engine::Vec2(0, 75));
    // Works on the action it is handed and captures nothing, so it does not depend on the popup.
    countdown->setEndCallback([](TimeAction* time) { time->changeStr(kEndText); });
    base->addChild(countdown);
    countdown->startAction();
    onScaling();
}

// Leaving takes two steps: this marks the popup as closing and sends a new request, and the end of
// that request pops the scene. Further taps in between do nothing.
void RaidWaitPopup::callbackClose()
{
    if (m_closing)
        return;
    m_closing = true;
    refresh();
}
