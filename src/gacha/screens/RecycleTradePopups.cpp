/*
 * Fills layouts from the stored line-up and carries one exchange from the question to its result.
 * The helpers at the top load the line-up, look up the offer by its key and write into widgets
 * found by tag path, skipping those that are absent. The confirmation pushes the waiting scene,
 * which sends the request and gets the answer in its onFinishedUpdate and onError handlers; these
 * push the result, an error popup or a notice. The key travels from screen to screen, while the
 * reward reaches the result from the answer itself.
 */
#include "gacha/screens/RecycleTradePopups.h"

#include "gacha/data/RecycleTrade.h"
#include "gacha/data/RecycleTradeRow.h"
#include "gacha/screens/GachaNoticePopup.h"
#include "gacha/screens/GachaScene.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/TouchSe.h"
#include "ui/TouchWidget.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The anchor is set to the middle and made to count, so a position given to the layout places its
// centre and not its corner.
engine::Node* loadCentred(const char* layout)
{
    engine::Node* content = engine::layout::createNode(layout);
    if (!content)
        return nullptr;
    content->setAnchorPoint({ 0.5f, 0.5f });
    content->setIgnoreAnchorPointForPosition(false);
    return content;
}

// dynamic_cast passes null on, so a missing node and a node of another class both come back as
// null.
engine::ui::Text* textAt(engine::Node* content, std::initializer_list<int> tags)
{
    return dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(content, tags));
}

void setText(engine::Node* content, std::initializer_list<int> tags, const std::string& text)
{
    if (engine::ui::Text* widget = textAt(content, tags))
        widget->setString(text);
}

// The reward's thumbnail at the centre of its place.
void placeThumb(engine::Node* content, std::initializer_list<int> tags, const RewardModel& reward)
{
    engine::Node* place = engine::layout::getChildByTagPath(content, tags);
    // The thumbnail is made only when there is a place to hold it.
    engine::Node* thumb = place ? RewardOperation::getRewardThum(reward, true, false) : nullptr;
    if (!thumb)
        return;
    thumb->setName("reward_thum");
    thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
    place->addChild(thumb);
}

// Null when the path leads to no widget; the popups ignore the result, so a layout lacking a
// button still opens. The pressed effect is for real buttons, while any other widget gets just the
// tap.
engine::ui::Widget* addButton(
    engine::Node* content, std::initializer_list<int> tags, TouchSe se, std::function<void(engine::ui::Widget*)> tap)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(engine::layout::getChildByTagPath(content, tags));
    if (!widget)
        return nullptr;
    if (auto* button = dynamic_cast<engine::ui::Button*>(widget))
        button->setPressedActionEnabled(true);
    TouchWidget::addTouchWidget(widget, std::move(tap), nullptr, nullptr, se);
    return widget;
}

// The stored line-up, its offer under the key and the layout loaded for it;
// no layout without the offer.
engine::Node* loadForOffer(
    engine::RefPtr<RecycleTrade>& lineUp, std::int32_t key, const char* layout, RecycleTradeData*& offer)
{
    // The offer is a bare pointer obtained from the line-up. Callers pass their m_lineUp member,
    // so the line-up is held for as long as the popup and not just for this call.
    lineUp = RecycleTrade::createWithFile();
    offer = lineUp ? lineUp->getRecycleTradeData(key) : nullptr;
    return offer ? loadCentred(layout) : nullptr;
}

// Read from the stored avatar at each call; without one the balance counts as 0.
std::int64_t storedBalance()
{
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    return avatar ? avatar->getRecyclePoint() : 0;
}

} // namespace

MyScene* RecycleTradePtErrPop::scene(std::int32_t key)
{
    auto* layer = new RecycleTradePtErrPop();
    return namedSceneOver(layer, layer->init(key), "RecycleTradePtErrPop");
}

bool RecycleTradePtErrPop::init(std::int32_t key)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    RecycleTradeData* offer = nullptr;
    engine::Node* content = loadForOffer(m_lineUp, key, kLayout, offer);
    if (!content)
        return false;
    setFrame(content, visibleCentre());
    const RewardModel reward = offer->getRewardModel();
    setText(content, { kGroupTag, kNameBoxTag, kNameTag }, reward.reward_name);
    placeThumb(content, { kGroupTag, kThumbTag }, reward);
    setText(content, { kGroupTag, kBalanceBoxTag, kBalanceTag }, std::to_string(storedBalance()));
    // A price of 30 ends the text in "数：30個", after the name the defines give the points.
    setText(content, { kGroupTag, kNeedTag },
        "必要" + DefineUtil::getDefine().DEF_NAME_RECYCLE_PT + "数：" + std::to_string(offer->getPrice()) + "個");
    addButton(content, { kGroupTag, kCloseTag }, TouchSe::Return, [this](engine::ui::Widget*) { popOnce(nullptr); });
    return true;
}

MyScene* RecycleTradeConfirmPopScene::scene(std::int32_t key)
{
    auto* layer = new RecycleTradeConfirmPopScene();
    return namedSceneOver(layer, layer->init(key), "RecycleTradeConfirmPopScene");
}

bool RecycleTradeConfirmPopScene::init(std::int32_t key)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Kept because the exchange button needs it long after init has returned.
    m_key = key;
    RecycleTradeData* offer = nullptr;
    engine::Node* content = loadForOffer(m_lineUp, key, kLayout, offer);
    if (!content)
        return false;
    setFrame(content, visibleCentre());
    const RewardModel reward = offer->getRewardModel();
    const std::int64_t balance = storedBalance();
    setText(content, { kGroupTag, kNameBoxTag, kNameTag }, reward.reward_name);
    setText(content, { kGroupTag, kRestTag }, RecycleTradeRow::restText(*offer));
    placeThumb(content, { kGroupTag, kThumbTag }, reward);
    setText(content, { kGroupTag, kBalanceBoxTag, kBalanceTag }, std::to_string(balance));
    // A balance of 120 and a price of 50 show 70. Nothing is clamped, so the popup relies on being
    // opened only when the balance reaches the price.
    setText(content, { kGroupTag, kBalanceBoxTag, kAfterTag }, std::to_string(balance - offer->getPrice()));
    addButton(content, { kGroupTag, kNoTag }, TouchSe::No, [this](engine::ui::Widget* button) {
        // Switched off before the pop, so a second tap finds nothing to press while the scene goes
        // away.
        button->setTouchEnabled(false);
        popOnce(nullptr);
    });
    addButton(content, { kGroupTag, kYesTag }, TouchSe::Yes, [this](engine::ui::Widget* button) {
        // The button is switched off only once the waiting scene exists; if that cannot be built,
        // the player can tap again.
        if (MyScene* waiting = RecycleTradeConfScene::scene(m_key)) {
            button->setTouchEnabled(false);
            director()->pushScene(waiting);
        }
    });
    return true;
}

MyScene* RecycleTradeConfScene::scene(std::int32_t key)
{
    // Taken first, while the confirmation is still the running scene. It later goes into the layer
    // at -1, beneath the layer's other children; without a snapshot the layer just has no
    // backdrop.
    engine::RenderTexture* snapshot = getNowSceneRender();
    auto* layer = new RecycleTradeConfScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(key)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName("RecycleTradeConfScene");
    if (snapshot)
        layer->addChild(snapshot, -1);
    scene->addChild(layer);
    return scene;
}

bool RecycleTradeConfScene::init(std::int32_t key)
{
    if (!RenderSceneBase::init())
        return false;
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait);
    m_key = key;
    // A missing line-up does not stop the exchange, as the request needs only the key.
    m_lineUp = RecycleTrade::createWithFile();
    if (m_lineUp)
        addChild(m_lineUp.get());
    // The qualifier is needed: a plain init(0) would choose this class's own init(std::int32_t)
    // and call itself without end.
    RecycleTradeConfConnect::init(0);
    // Sent once the screen is up: a refusal at once pushes its popup, which
    // must land above this screen.
    scheduleOnce([this](float) { recycleTradeConf(m_key); }, 0, "recycleTradeConf");
    return true;
}

void RecycleTradeConfScene::reConnect() { recycleTradeConf(m_key); }

// Static and without scene state, so the callbacks that lead here capture nothing and do not
// depend on the waiting scene being alive.
void RecycleTradeConfScene::backToGachaTop()
{
    director()->replaceRootScene(GachaScene::scene(GachaKind::Standard, true, 0));
}

void RecycleTradeConfScene::onFinishedUpdate()
{
    // The reward comes from the answer and not from the line-up, which may no longer hold the
    // offer once the exchange is stored.
    if (MyScene* result = RecycleTradeResultPop::scene(m_key, getResultReward()))
        director()->pushScene(result);
}

void RecycleTradeConfScene::onErrorUpdate(const std::int16_t& code)
{
    // The first callback sends the exchange again and uses this scene, which stays on the stack
    // under the popup. The second leaves for the gacha top and needs nothing from it.
    if (MyScene* popup = PopupError::scene(this, code, [this] { reConnect(); }, [] { backToGachaTop(); }))
        director()->pushScene(popup);
}

// Unlike onErrorUpdate, this refusal and the one for changed data offer no resend: the single
// callback leads back to the gacha top.
void RecycleTradeConfScene::onErrorTime()
{
    GachaNoticePopup::push("RecycleTradePeriodOverNotice", { "再更新", kPeriodOver, 15, "更新" }, [] { backToGachaTop(); });
}

void RecycleTradeConfScene::onErrorReload()
{
    GachaNoticePopup::push(
        "RecycleTradeDataChangedNotice", { "再更新", kDataChanged, 15, "更新する" }, [] { backToGachaTop(); });
}

MyScene* RecycleTradeResultPop::scene(std::int32_t key, const RewardModel& reward)
{
    auto* layer = new RecycleTradeResultPop();
    return namedSceneOver(layer, layer->init(key, reward), "RecycleTradeResultPop");
}

bool RecycleTradeResultPop::init(std::int32_t key, const RewardModel& reward)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // A missing line-up is no reason to fail here, since the exchange is already done and the
    // reward can be shown without it. Only a layout that does not load stops the popup.
    m_lineUp = RecycleTrade::createWithFile();
    engine::Node* content = loadCentred(kLayout);
    if (!content)
        return false;
    setFrame(content, visibleCentre());
    setText(content, { kGroupTag, kNameBoxTag, kNameTag }, reward.reward_name);
    // The line-up the exchange stored: an offer it no longer holds says nothing of what is left.
    if (RecycleTradeData* offer = m_lineUp ? m_lineUp->getRecycleTradeData(key) : nullptr)
        setText(content, { kGroupTag, kRestTag }, RecycleTradeRow::restText(*offer));
    else
        setText(content, { kGroupTag, kRestTag }, "");
    placeThumb(content, { kGroupTag, kThumbTag }, reward);
    // The three-line text and its font size are set only for a reward sent to the present box;
    // otherwise the layout's own message stays.
    if (reward.reward_present_flg) {
        if (engine::ui::Text* message = textAt(content, { kGroupTag, kMessageTag })) {
            message->setFontSize(12);
            message->setString(kPresentText);
        }
    }
    // Back to the gacha top with the exchange list, rebuilt already by the
    // line-up's change.
    addButton(content, { kGroupTag, kCloseTag }, TouchSe::Yes, [](engine::ui::Widget* button) {
        // Off before the scenes are dropped, so a second tap cannot start another pop.
        button->setTouchEnabled(false);
        // Drops the result, the waiting screen and the confirmation in one step. The root scene is
        // kept, where backToGachaTop builds a new one.
        director()->popToRootScene();
    });
    return true;
}
