/*
 * Takes a greeting from the question to its outcome in three scenes, each pushed over the last.
 * The check popup fixes the friend and the message, the waiting scene sends them, and the end
 * popup shows the result. The chosen message goes through FriendGreetSetting, while the end popup
 * reads count and points from FriendGreetData when it is built, so the outcome must be stored
 * there before onFinishedUpdate runs. Closing the end popup drops all three and puts a new
 * greeting screen at the root.
 */
#include "friend/screens/FriendGreetPopups.h"

#include "friend/data/FriendGreetData.h"
#include "friend/data/UserFriend.h"
#include "friend/screens/FriendGreetScene.h"
#include "friend/screens/FriendScreenParts.h"

#include "data/Define.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr engine::Size kAllSize { 300, 250 };
// Taller than the size for greeting everyone, to make room for the friend's panel.
constexpr engine::Size kOneSize { 300, 320 };
// The wheel is asked for its choice by this same id, so both uses must agree.
constexpr std::int32_t kWheelColumn = 1;

engine::Label* placeText(engine::Node* base, engine::Label* label, float y)
{
    label->setPosition(base->getContentSize().width / 2, y);
    base->addChild(label);
    return label;
}

void addQuestion(engine::Node* base, float y)
{
    engine::Label* question = FriendScreenParts::makeLabel(
        "上記の内容で\nあいさつをしてよろしいですか？", FriendGreetCheckPopup::kTextSize, NamedColor::WHITE);
    question->setAlignment(engine::TextHAlignment::Center);
    question->setLineHeight(question->getLineHeight() * 0.7f);
    question->setPosition(base->getContentSize().width / 2, y);
    base->addChild(question);
}

} // namespace

MyScene* FriendGreetCheckPopup::scene(bool allFlg, std::size_t row)
{
    auto* layer = new FriendGreetCheckPopup();
    return namedSceneOver(layer, layer->init(allFlg, row), "FriendGreetCheckPopup");
}

// row is a place in UserFriend's list and is read only when one friend is greeted; a place past
// the end fails the popup. The friend's ids are stored at once, so the greeting still goes to him
// if the list changes while the popup is open.
bool FriendGreetCheckPopup::init(bool allFlg, std::size_t row)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_allFlg = allFlg;
    m_msgId = FriendGreetSetting::getInstance()->getMsgId();
    m_table = FriendGreetSetting::getInstance()->getList();
    const UserFriendBase* friendRecord = nullptr;
    if (!allFlg) {
        const std::vector<UserFriendBase*> friends = UserFriend::getInstance()->getList();
        if (row >= friends.size())
            return false;
        friendRecord = friends[row];
        m_ownId = friendRecord->getOwnId();
        m_avatarId = friendRecord->getAvatarId();
    }
    PopupBase* frame = PopupBase::createPopupSizeSpecification(allFlg ? kAllSize : kOneSize, "あいさつ選択", "はい",
        [this](engine::Ref* sender) { callbackYes(sender); }, "いいえ",
        [this](engine::Ref* sender) { callbackNo(sender); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    m_base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = m_base->getContentSize();
    // The heights are shares of the base. At 320 high, the one-friend form has its panel at about
    // 221, the button at 154 and the question at 106; at 250 high, the form for everyone has its
    // text at 170, the button at 140 and the question at 97.5.
    float buttonY = 0;
    if (allFlg) {
        placeText(m_base, makeText("フレンド全員にあいさつします", kTextSize), size.height * 0.68f);
        buttonY = size.height * 0.56f;
        addQuestion(m_base, size.height * 0.39f);
    } else {
        // friendRecord is set here: without allFlg, init has either found the friend or already
        // returned.
        if (engine::Node* panel = friendRecord->createAvatarInfoView(nullptr)) {
            panel->setPosition(size.width / 2, size.height * 0.69f);
            m_base->addChild(panel);
        }
        buttonY = size.height * 0.48f;
        addQuestion(m_base, size.height * 0.33f);
    }

    const engine::Size buttonSize(size.width * 0.78f, 28);
    engine::Scale9Sprite* button = Layout::makeGreenBtn(buttonSize);
    button->setPosition(size.width / 2, buttonY);
    engine::Label* label = FriendScreenParts::makeLabel(
        FriendGreetSetting::getInstance()->getMsg(m_msgId), kTextSize, NamedColor::WHITE, NamedColor::DEEPGREEN_4B);
    label->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    // getMessageText and chooseAt find this label by its tag inside the button's tag. Adding it
    // elsewhere or under another tag would leave the shown message unchanged after a choice.
    button->addChild(label, 0, kMessageLabelTag);
    engine::Label* mark = FriendScreenParts::makeLabel("▼", kTextSize, NamedColor::WHITE, NamedColor::DEEPGREEN_4B);
    // Anchored at its right edge, so the arrow ends 10 before the button's edge whatever its own
    // width.
    mark->setAnchorPoint({ 1, 0.5f });
    mark->setPosition(buttonSize.width - 10, buttonSize.height / 2);
    button->addChild(mark);
    TouchNode::addTouchNode(button, [this](engine::Ref*) { openWheel(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    m_base->addChild(button, 1, kMessageButtonTag);
    return true;
}

std::string FriendGreetCheckPopup::getMessageText() const
{
    engine::Node* button = m_base ? m_base->getChildByTag(kMessageButtonTag) : nullptr;
    auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByTag(kMessageLabelTag)) : nullptr;
    return label ? label->getString() : std::string();
}

// The wheel is looked up by name and not kept in a member, so no pointer is left behind once it
// removes itself. Null means that no wheel is open.
DrumRollMenu* FriendGreetCheckPopup::getWheel() const { return dynamic_cast<DrumRollMenu*>(getChildByName(kWheelName)); }

void FriendGreetCheckPopup::openWheel()
{
    // One wheel at a time, and none when there is no message to choose.
    if (getWheel() || m_table.empty())
        return;
    DrumRollData column;
    column.drumId = kWheelColumn;
    column.size = engine::Size(300, 200);
    // Places in the wheel's list count from 1, whatever the ids are: ids 2, 5 and 9 get 1, 2 and
    // 3. The wheel starts on the text whose id is the current one.
    std::int32_t position = 0;
    for (const auto& [id, message] : m_table) {
        column.vecKey.push_back(message->getMsg());
        column.list.emplace(message->getMsg(), ++position);
        if (id == m_msgId)
            column.nowSelect = message->getMsg();
    }
    DrumRollMenu* wheel = DrumRollMenu::create(getContentSize(), column, 16);
    if (!wheel)
        return;
    wheel->setName(kWheelName);
    wheel->setOnFinished([this](DrumRollMenu* menu) {
        // The choice has to be read before the wheel is removed, since removal may free it.
        chooseAt(menu->getSelectIdx(kWheelColumn));
        menu->removeFromParent();
    });
    wheel->setOnCancel([](DrumRollMenu* menu) { menu->removeFromParent(); });
    wheel->setPosition(engine::Vec2::ZERO);
    addChild(wheel, 100);
}

// Takes a place counted from 0 and ignores one past the end, leaving the message as it was.
void FriendGreetCheckPopup::chooseAt(std::size_t position)
{
    if (position >= m_table.size())
        return;
    // The id of the message at that place, not the place plus one: the
    // server's ids need not run 1, 2, 3 without a gap.
    auto chosen = m_table.begin();
    // Steps through the table in the order openWheel listed it, so place and message match. With
    // ids 1, 2 and 5, place 2 gives id 5.
    std::advance(chosen, static_cast<std::ptrdiff_t>(position));
    m_msgId = chosen->first;
    // Handed over as soon as it is chosen, not on yes; answering no afterwards does not take it
    // back.
    FriendGreetSetting::getInstance()->writeGreetMsgData(m_msgId);
    engine::Node* button = m_base ? m_base->getChildByTag(kMessageButtonTag) : nullptr;
    if (auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByTag(kMessageLabelTag)) : nullptr)
        label->setString(chosen->second->getMsg());
}

// m_answered is set only once the waiting scene exists, so a failed build leaves both buttons
// working. From then on yes and no are both dead, which rules out a second greeting.
void FriendGreetCheckPopup::callbackYes(engine::Ref* sender)
{
    if (m_answered)
        return;
    MyScene* waiting = FriendGreetConnectScene::scene(m_msgId, m_ownId, m_avatarId, m_allFlg ? 1 : 0);
    if (!waiting)
        return;
    m_answered = true;
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender))
        item->setEnabled(false);
    engine::Director::getInstance()->pushScene(waiting);
}

void FriendGreetCheckPopup::callbackNo(engine::Ref* sender)
{
    if (!m_answered)
        popOnce(sender);
}

MyScene* FriendGreetConnectScene::scene(std::uint8_t msgId, std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t allFlg)
{
    auto* layer = new FriendGreetConnectScene();
    return FriendScreenParts::waitingScene(
        layer, layer->init(msgId, ownId, avatarId, allFlg), "FriendGreetConnectScene");
}

bool FriendGreetConnectScene::init(std::uint8_t msgId, std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t allFlg)
{
    if (!RenderSceneBase::init())
        return false;
    m_msgId = msgId;
    m_ownId = ownId;
    m_avatarId = avatarId;
    m_allFlg = allFlg;
    return true;
}

void FriendGreetConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: the screen comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    // Set before sending, so that coming back on stage never starts a second request. A retry
    // calls connectGreet directly and is not held up by this flag.
    m_sent = true;
    connectGreet();
}

// Uses only the stored values, so a retry sends the same greeting as the first attempt.
void FriendGreetConnectScene::connectGreet() { startGreet(m_msgId, m_ownId, m_avatarId, m_allFlg); }

void FriendGreetConnectScene::onErrorUpdate(const std::int16_t& code)
{
    // The retry callback holds a reference to this scene, which keeps it alive for as long as the
    // callback may still be called.
    const engine::RefPtr<FriendGreetConnectScene> self(this);
    FriendScreenParts::pushRetry(code, [self] { self->connectGreet(); });
}

// The waiting scene stays on the stack under the end popup and goes when that one is closed.
void FriendGreetConnectScene::onFinishedUpdate()
{
    if (MyScene* end = FriendGreetEndPopup::scene(m_allFlg == 1))
        engine::Director::getInstance()->pushScene(end);
}

// The count appears only when everyone was greeted: 12 gives "12人にあいさつしました". to_string takes the
// 8-bit count as an int, so it comes out as digits and not as a character.
std::string FriendGreetEndPopup::greetText(bool allFlg, std::uint8_t greetCnt)
{
    return allFlg ? std::to_string(greetCnt) + "人にあいさつしました" : "あいさつしました";
}

// The text names no unit; the coin that init draws in front of it does that.
std::string FriendGreetEndPopup::pointText(std::int32_t points) { return std::to_string(points) + "を獲得しました"; }

MyScene* FriendGreetEndPopup::scene(bool allFlg)
{
    auto* layer = new FriendGreetEndPopup();
    return namedSceneOver(layer, layer->init(allFlg), "FriendGreetEndPopup");
}

bool FriendGreetEndPopup::init(bool allFlg)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Without a stored outcome the popup still opens, showing 0 for the count and the points.
    const FriendGreetDataBase* outcome = FriendGreetData::getInstance()->getList();
    m_text = greetText(allFlg, outcome ? outcome->getGreetCnt() : 0);
    m_pointText = pointText(outcome ? outcome->getGetPoint() : 0);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        kSize, "確認", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    placeText(base, makeText(m_text, kTextSize), size.height * 0.71f);
    if (engine::Sprite* thum = Thum::getRewardThum(DefineUtil::getDefine().DEF_REWARD_KIND_FRIEND_POINT, 0, 0)) {
        thum->setPosition(size.width / 2, size.height * 0.56f);
        base->addChild(thum);
    }
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase({ size.width * 0.76f, 22 });
    plate->setPosition(size.width / 2, size.height * 0.36f);
    base->addChild(plate);
    engine::Sprite* coin = engine::Sprite::create("Parts/General/IconFriendCoinSmall.png");
    engine::Label* points = FriendScreenParts::makeLabel(m_pointText, kTextSize, NamedColor::WHITE);
    // Coin and text are centred as one group. On a plate 228 wide, a coin of 18 and a text of 110
    // make 128, so the group starts at 50, the coin's centre is at 59 and the text begins at 68. A
    // missing coin counts as 0, which centres the text alone.
    const float coinWidth = coin ? coin->getContentSize().width : 0;
    const float total = coinWidth + points->getContentSize().width;
    const float left = (plate->getContentSize().width - total) / 2;
    const float middle = plate->getContentSize().height / 2;
    if (coin) {
        coin->setPosition(left + coinWidth / 2, middle);
        plate->addChild(coin);
    }
    points->setAnchorPoint({ 0, 0.5f });
    points->setPosition(left + coinWidth, middle);
    plate->addChild(points);
    return true;
}

void FriendGreetEndPopup::callbackClose(engine::Ref*)
{
    if (m_closed)
        return;
    // Set before the pops; after them no member is touched, as this popup may be gone by then.
    m_closed = true;
    engine::Director* director = engine::Director::getInstance();
    // Drops every scene above the root, this popup included. If the new greeting screen cannot be
    // built, the player is left on the old root.
    director->popToRootScene();
    if (MyScene* greet = FriendGreetScene::scene())
        director->replaceRootScene(greet);
}
