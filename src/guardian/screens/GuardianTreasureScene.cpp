/*
 * Runs the expedition hub, with one view per slot that is empty, counting down or ended. init
 * loads the guardians and the frame, then builds the slots from the stored records, either at once
 * or after a download. The buttons of a view lead to starting, recalling, shortening or finishing;
 * the last three send a request and then replace the slot's view through refleshSlotView.
 * m_cancelling, m_shortcutting and m_taking each keep a second request of their kind from starting
 * while one is under way.
 */
#include "guardian/screens/GuardianTreasureScene.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "guardian/requests/GuardianTreasureConnects.h"
#include "guardian/screens/GuardianCareTour.h"
#include "guardian/screens/GuardianTopScene.h"
#include "guardian/screens/GuardianTreasureAnimScene.h"
#include "guardian/screens/GuardianTreasureParts.h"
#include "guardian/screens/GuardianTreasureResultLayer.h"
#include "guardian/screens/GuardianTreasureSelectScene.h"
#include "guardian/screens/GuardianTreasureSelectSkillScene.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "tutorial/data/UserTutorialData.h"

#include "data/Define.h"
#include "data/ResourceSimple.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/Thum.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// fillShortcut runs every second and finds the listener of its previous run by this name.
constexpr const char* kListenerName = "listenerManager";
// The avatar listener finds the cost view by this name in order to swap it.
constexpr const char* kCostName = "shortcutCost";

void backToTop()
{
    if (MyScene* top = GuardianTopScene::scene())
        engine::Director::getInstance()->replaceRootScene(top);
}

// The layouts need not contain every button: one that is missing is passed over and the rest of
// the view still works.
void onButton(engine::Node* root, std::initializer_list<int> tags, std::function<void()> action)
{
    auto* button = engine::layout::childAs<engine::ui::Button>(root, tags);
    if (!button)
        return;
    TouchWidget::addTouchWidget(
        button, [action = std::move(action)](engine::ui::Widget*) { action(); }, nullptr, nullptr, TouchSe::Select);
}

engine::Label* yellow(const std::string& text)
{
    engine::Label* label = GuardianTreasureParts::makeMessage(text);
    if (label)
        label->setTextColor(engine::Color4B(255, 255, 0, 255));
    return label;
}

// stones and items are the prices in the two currencies, and both are always worked out; itemMode
// decides which of them is paid.
struct ShortcutCost {
    std::uint32_t stones { 0 };
    std::uint32_t items { 0 };
    std::int32_t owned { 0 };
    bool itemMode { false };
};

// Worked out again for each redraw of the popup and once more on confirmation, so the request
// follows the state at that moment and not the one at which the popup was opened.
ShortcutCost shortcutCost(const UserGuardianTreasure* record)
{
    const Define d = DefineUtil::getDefine();
    ShortcutCost cost;
    // A negative setting is raised to 0 before the cast; -1 would otherwise turn into 4294967295
    // minutes.
    cost.stones = record->getNecessaryShortCutNum(
        static_cast<std::uint32_t>(std::max(0, d.DEF_GUARDIAN_TREASURE_SHORTCUT_POINT_MINUTS)));
    cost.items = record->getNecessaryShortCutNum(
        static_cast<std::uint32_t>(std::max(0, d.DEF_GUARDIAN_TREASURE_SHORTCUT_ITEM_MINUTS)));
    cost.owned = UserItem::getInstance()->getNum(static_cast<std::uint32_t>(d.DEF_GUARDIAN_TREASURE_SHORTCUT_ITEM_ID));
    // A single item in possession selects payment by item, whatever the price in items is.
    cost.itemMode = cost.owned > 0;
    return cost;
}

// The avatar is read anew on each call, so a purchase made in between is counted. No avatar counts
// as no stones.
std::uint64_t ownStones()
{
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    return avatar ? avatar->getPoint() : 0;
}

} // namespace

MyScene* GuardianTreasureScene::scene(bool download)
{
    MyScene* scene = MyScene::create();
    GuardianTreasureScene* layer = create(download);
    if (!scene || !layer)
        return nullptr;
    scene->setName("GuardianTreasureScene");
    scene->addChild(layer);
    return scene;
}

GuardianTreasureScene* GuardianTreasureScene::create(bool download)
{
    auto* layer = new GuardianTreasureScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(download));
}

bool GuardianTreasureScene::init(bool download)
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianTreasureScene");
    m_guardians = MyUserGuardianManager::create();
    if (!m_guardians)
        return false;
    // The manager lives as a child of this layer; renewGuardianManager later exchanges it for a
    // new one under the same parent.
    addChild(m_guardians);
    // Everything above the root is popped first, so once backToTop has exchanged the root no
    // expedition screen is left on the stack.
    const GuardianTreasureParts::Frame frame = GuardianTreasureParts::addFrame(this, [] {
        engine::Director::getInstance()->popToRootScene();
        backToTop();
    });
    m_header = frame.header;
    m_footer = frame.footer;
    m_rewardButton = frame.rewardButton;
    m_contentTop = frame.contentTop;

    const UserTutorialData* tutorial = UserTutorialData::createWithFile();
    // A missing tutorial file counts as a tour not yet seen. This has to come before the slots are
    // built, because the tour is started at the end of buildSlots, which may run within this very
    // call.
    if (!tutorial || !tutorial->getEachFlg(DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_TRASURE))
        initTutorial();

    if (!download) {
        buildSlots();
        return true;
    }
    GuardianTreasureDowmloadController* request = GuardianTreasureDowmloadController::create();
    if (!request)
        return false;
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] {
        const ItemData* item = GlobalItem::getInstance()->getBaseData(
            static_cast<std::uint32_t>(DefineUtil::getDefine().DEF_GUARDIAN_TREASURE_SHORTCUT_ITEM_ID));
        // Without base data for the item there is no picture to wait for, so the slots are built
        // straight away.
        if (!item) {
            buildSlots();
            return;
        }
        // The slots wait for the shortcut item's picture; a pack that cannot
        // be had still leaves the slots usable.
        ResourceSimple::getInstance()->loadSetAsync(
            this, ResourceSimple::getItemUrlPath(static_cast<int>(item->img_id)), [this] { buildSlots(); },
            [this] { buildSlots(); });
    });
    // Without the downloaded records the hub has nothing reliable to show, so a failure leads back
    // to the guardian top screen.
    request->setOnErr([] {
        engine::Director::getInstance()->popToRootScene();
        backToTop();
    });
    addChild(request);
    request->connect();
    return true;
}

void GuardianTreasureScene::buildSlots()
{
    // Several callbacks lead here; the flag makes sure that the records and the stack are added
    // once.
    if (m_slotsBuilt)
        return;
    m_slotsBuilt = true;
    m_slots = UserGuardianTreasureManager::createWidthFileData();
    if (!m_slots)
        return;
    addChild(m_slots);
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData {});
    stack->setName("slotStack");
    // Slots are numbered from 1, and the number serves both as the record's key and as the key of
    // the view map.
    for (std::uint8_t slot = 1; slot <= kSlotCount; ++slot) {
        engine::Node* view = createSlotView(static_cast<std::int8_t>(slot));
        // A slot whose layout does not load has no entry in the map, and getSlotView then returns
        // null for it.
        if (!view)
            continue;
        m_slotViews[slot] = view;
        stack->nodePush(view, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 25, 0, 0 });
    }
    stack->setIgnoreAnchorPointForPosition(false);
    stack->setAnchorPoint(engine::Vec2(0.5f, 1));
    stack->setPosition(getContentSize().width / 2, m_contentTop - 30);
    addChild(stack, 1);
    m_contentTop = m_contentTop - 30 - stack->getContentSize().height - 5;
    // The callback is moved out and the member cleared before the call, so it runs once. The
    // explicit nullptr is needed because a moved-from std::function has no specified content.
    if (m_pending) {
        std::function<void()> pending = std::move(m_pending);
        m_pending = nullptr;
        pending();
    }
}

engine::Node* GuardianTreasureScene::getSlotView(std::int8_t slot) const
{
    const auto found = m_slotViews.find(static_cast<std::uint8_t>(slot));
    return found == m_slotViews.end() ? nullptr : found->second;
}

// Chooses among three layouts: empty without a record, running while time remains, ended at 0. It
// neither adds the view to a parent nor enters it in the map; buildSlots and refleshSlotView do
// both.
engine::Node* GuardianTreasureScene::createSlotView(std::int8_t slot)
{
    UserGuardianTreasure* record = m_slots ? m_slots->getSlot(static_cast<std::uint8_t>(slot)) : nullptr;
    engine::RefPtr<UserGuardian> guardian { record ? m_guardians->getData(record->getGuardianUId(), false) : nullptr };
    // A record whose guardian is not among the stored ones is shown as an empty slot.
    if (!record || !guardian) {
        engine::Node* view = engine::layout::createNode(kVoidLayout);
        if (!view)
            return nullptr;
        view->setName("slotVoid");
        onButton(view, { 270, 496 }, [this, slot] { onPushStartButton(slot); });
        return view;
    }
    // The button callbacks and the countdown share this reference, so the record stays valid for
    // them even when reloadSlot puts another one in its place.
    engine::RefPtr<UserGuardianTreasure> held { record };
    // Read once, so that the layout, the name and the set of buttons agree even if the time runs
    // out while the view is being built.
    const bool running = record->getRestTime() > 0;
    engine::Node* view = engine::layout::createNode(running ? kNowLayout : kEndLayout);
    if (!view)
        return nullptr;
    view->setName(running ? "slotNow" : "slotEnd");
    if (engine::Node* place = engine::layout::getChildByTagPath(view, { 270, 271 })) {
        if (engine::Sprite* thumb = guardian->createThum(UserGuardian::Normal)) {
            thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(thumb);
        }
    }
    if (auto* name = engine::layout::childAs<engine::ui::Text>(view, { 270, 272 }))
        name->setString(record->getGuaridanTreasureName());
    if (!running) {
        onButton(view, { 270, 277 }, [this, held] { onPushFinishButton(held.get()); });
        return view;
    }
    if (auto* rest = engine::layout::childAs<engine::ui::Text>(view, { 270, 273, 275 })) {
        rest->setString(record->getRestTimeBuf());
        // The countdown runs on the label itself and therefore ends with the view. At 0 it calls
        // refleshSlotView, which puts the ended view in place of the one the label belongs to.
        rest->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create([this, rest, held, slot] {
                rest->setString(held->getRestTimeBuf());
                if (held->getRestTime() == 0)
                    refleshSlotView(slot);
            }))));
    }
    // Tag 277 names a different button in each layout: here it recalls the guardian, in the ended
    // layout it takes the reward.
    onButton(view, { 270, 277 }, [this, held] { onPushComeBackButton(held.get()); });
    onButton(view, { 270, 279 }, [this, held] { onPushShortcutButton(held.get()); });
    return view;
}

void GuardianTreasureScene::refleshSlotView(std::int8_t slot)
{
    if (!m_slots)
        return;
    // The reload comes first because createSlotView decides from the record which of the three
    // views to build.
    m_slots->reloadSlot(static_cast<std::uint8_t>(slot));
    engine::Node* old = getSlotView(slot);
    engine::Node* parent = old ? old->getParent() : nullptr;
    if (!parent)
        return;
    // Taken before the removal, after which the old view may no longer exist.
    const engine::Vec2 at = old->getPosition();
    // The old view may be running the countdown that called this.
    old->stopAllActions();
    old->removeFromParent();
    // If no new view can be made, the map must not go on pointing at the removed one.
    m_slotViews.erase(static_cast<std::uint8_t>(slot));
    if (engine::Node* view = createSlotView(slot)) {
        view->setIgnoreAnchorPointForPosition(false);
        view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        view->setPosition(at);
        // Added as a plain child at the old position, not pushed, so the other slots stay where
        // they are.
        parent->addChild(view);
        m_slotViews[static_cast<std::uint8_t>(slot)] = view;
    }
    if (m_footer)
        m_footer->reload();
}

void GuardianTreasureScene::onPushStartButton(std::int8_t slot)
{
    // The hub is replaced, not covered, so it does not wait under the selection screen. If that
    // screen cannot be made, the hub stays.
    if (MyScene* next = GuardianTreasureSelectScene::scene(slot))
        engine::Director::getInstance()->replaceScene(next);
}

void GuardianTreasureScene::onPushComeBackButton(UserGuardianTreasure* record)
{
    engine::RefPtr<UserGuardian> guardian { m_guardians->getData(record->getGuardianUId(), false) };
    FlexibleLayer* body = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData spaced { FlexibleLayerChildData::kVerticalCenter, 0, 20, 0, 0 };
    body->nodePush(GuardianTreasureParts::makeMessage((guardian ? guardian->getGuardianName() : std::string())
                       + "を呼び戻し\n探検をキャンセルしますか？"),
        spaced);
    if (engine::Label* warning = yellow("※報酬は受け取れません\n※消費したやる気は戻りません")) {
        warning->setAlignment(engine::TextHAlignment::Left);
        const engine::Size size = warning->getContentSize();
        engine::Sprite* plate = Layout::createSpriteOrEmpty("Telescopic/General/MountDarkBrown.png");
        auto* box = engine::Node::create();
        // The box is a fifth larger than the text both ways: 200 by 50 gives 240 by 60. The plate
        // is then stretched to it separately in width and height.
        box->setContentSize(engine::Size(size.width * 1.2f, size.height * 1.2f));
        // An empty sprite may have no size, and the scale below divides by it.
        if (plate->getContentSize().width > 0 && plate->getContentSize().height > 0) {
            plate->setScale(box->getContentSize().width / plate->getContentSize().width,
                box->getContentSize().height / plate->getContentSize().height);
        }
        plate->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        warning->setPosition(plate->getPosition());
        box->addChild(plate);
        box->addChild(warning);
        body->nodePush(box, spaced);
    }
    engine::RefPtr<UserGuardianTreasure> held { record };
    PopupBase* popup = PopupBase::createWithNode(
        body, "確認", "はい",
        [this, held](engine::Ref*) {
            // The popup is closed first, so the hub that carries the request is on its way back to
            // the front when it is sent.
            engine::Director::getInstance()->popScene();
            cancelReady(held.get());
        },
        "いいえ", [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    GuardianTreasureParts::push(popup, "GuardianTreasureCancelCheck");
}

void GuardianTreasureScene::cancelReady(UserGuardianTreasure* record)
{
    if (m_cancelling)
        return;
    GuardianTreasureCancelConnect* request = GuardianTreasureCancelConnect::create();
    if (!request)
        return;
    // Raised only when a request exists, since the request's two callbacks are what lowers it
    // again.
    m_cancelling = true;
    // The slot number is copied for the callback, which may run after the popup and its hold on
    // the record are gone.
    const std::int8_t slot = static_cast<std::int8_t>(record->getSlot());
    request->setGuardianUId(static_cast<std::int32_t>(record->getGuardianUId()));
    request->setSlotId(slot);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this, slot] {
        m_cancelling = false;
        refleshSlotView(slot);
    });
    request->setOnErr([this] { m_cancelling = false; });
    addChild(request);
    request->connect();
}

void GuardianTreasureScene::onPushShortcutButton(UserGuardianTreasure* record)
{
    // Each shortcut popup may report the end of the expedition once, so the mark is cleared when a
    // new one opens.
    m_shortcutEnded = false;
    engine::RefPtr<UserGuardianTreasure> held { record };
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData {});
    stack->setName(kShortcutStackName);
    // Filled once by hand, as the repeating action does its first redraw only after a second. The
    // action runs on the stack and ends with it, which keeps the bare pointer in the callback
    // valid.
    fillShortcut(stack, record);
    stack->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(1),
        engine::CallFunc::create([this, stack, held] { fillShortcut(stack, held.get()); }))));
    // The yes button does not close the popup itself: shortcutReady closes it when a request goes
    // out and leaves it open when the player is sent to buy stones.
    PopupBase* popup = PopupBase::createWithNode(
        stack, "確認", "はい", [this, held](engine::Ref*) { shortcutReady(held.get()); }, "いいえ",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    GuardianTreasureParts::push(popup, "GuardianTreasureShortcutCheck");
}

void GuardianTreasureScene::fillShortcut(engine::Node* node, UserGuardianTreasure* record)
{
    auto* stack = dynamic_cast<FlexibleLayer*>(node);
    if (!stack)
        return;
    // No time is left to shorten: the redraws are stopped and the notice takes over.
    if (record->getRestTime() <= 0) {
        stack->stopAllActions();
        showShortcutEnded();
        return;
    }
    stack->reset();
    // The listener was added with addChild and not pushed, so it is removed by name. Otherwise
    // each redraw would leave one more listener behind.
    stack->removeChildByName(kListenerName);
    const ShortcutCost cost = shortcutCost(record);
    if (cost.stones == 0 || cost.items == 0)
        return;
    const Define d = DefineUtil::getDefine();
    const ItemData* item
        = GlobalItem::getInstance()->getBaseData(static_cast<std::uint32_t>(d.DEF_GUARDIAN_TREASURE_SHORTCUT_ITEM_ID));
    const FlexibleLayerChildData row { FlexibleLayerChildData::kVerticalCenter, 0, 10, 0, 0 };
    const std::string payment = cost.itemMode ? (item ? item->name : std::string()) : d.DEF_NAME_REAL_MONEY;
    if (engine::Label* text
        = GuardianTreasureParts::makeMessage(payment + "を消費して\n残り時間を短縮することができます")) {
        text->setDimensions(250, 0);
        stack->nodePush(text, row);
    }
    // The line that free stones are used up first applies to payment in stones, so it is left out
    // for items.
    if (!cost.itemMode) {
        if (engine::Label* free = yellow("無償分から先に消費されます")) {
            free->setLineHeight(27);
            stack->nodePush(free, row);
        }
    }
    engine::Scale9Sprite* plate = Layout::makeBlackBase(engine::Size(250, 30));
    if (engine::Label* rest = engine::Label::createWithTTF("残り時間：" + record->getRestTimeBuf(), kFont, 12)) {
        rest->setName("restTime");
        rest->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
        rest->setPosition(125, 15);
        plate->addChild(rest);
    }
    stack->nodePush(plate, row);
    engine::Node* costView = nullptr;
    if (cost.itemMode) {
        // Owning 5 with a price of 2 shows 5 becoming 3; owning 1 with a price of 3 shows 0 and no
        // negative number.
        const std::int32_t after = std::max<std::int32_t>(0, cost.owned - static_cast<std::int32_t>(cost.items));
        costView = Layout::createAdjustmentView(cost.owned, after, Thum::makeItemIcon(item ? item->img_id : 0));
    } else {
        // Keeps a copy of the price but reads the balance at each call, so the listener below can
        // use it again after the balance has changed.
        const auto makeStoneCost = [stones = cost.stones]() -> engine::Node* {
            const std::uint64_t own = ownStones();
            // With 3 stones and a price of 5 the view says that 2 are missing. The test also keeps
            // the unsigned subtraction from wrapping round.
            if (own < stones) {
                return Layout::createContentsView(std::to_string(stones - own) + "個不足",
                    Layout::createSpriteOrEmpty("Parts/General/StoneIconSmall.png"));
            }
            return Layout::createAdjustmentPointView(static_cast<std::int32_t>(stones), true);
        };
        costView = makeStoneCost();
        ListenerManager* listener = ListenerManager::create();
        listener->setName(kListenerName);
        // When the avatar data changes, for instance through a purchase, the cost view alone is
        // exchanged at its old position without waiting for the next redraw.
        listener->setListener(AvatarData::kUpdateEvent.name(), [stack, makeStoneCost](engine::EventCustom*) {
            engine::Node* old = stack->getChildByName(kCostName);
            engine::Node* fresh = makeStoneCost();
            if (!old || !fresh)
                return;
            fresh->setName(kCostName);
            fresh->setPosition(old->getPosition());
            old->removeFromParent();
            stack->addChild(fresh);
        });
        stack->addChild(listener);
    }
    if (costView) {
        costView->setName(kCostName);
        stack->nodePush(costView, row);
    }
    stack->nodePush(GuardianTreasureParts::makeMessage("時間を進めますか？"), row);
}

void GuardianTreasureScene::showShortcutEnded()
{
    // Once per shortcut popup: its rebuild waits while this covers it.
    if (m_shortcutEnded)
        return;
    m_shortcutEnded = true;
    engine::Label* text = GuardianTreasureParts::makeMessage("時間が経過して\n探検が終了しました", 18);
    PopupBase* popup = PopupBase::createWithNode(
        GuardianTreasureParts::makeNoticeBody(text), "確認", "", nullptr, "", nullptr, "閉じる", [](engine::Ref*) {
            engine::Director* director = engine::Director::getInstance();
            const std::size_t depth = director->getSceneStackDepth();
            // Closes the notice and the shortcut popup under it together. With the hub as second
            // scene the depth is 4, and 4 - 2 = 2 leaves the hub in front. The lower bound of 1
            // keeps the last scene on the stack.
            director->popToSceneStackLevel(depth > 2 ? static_cast<int>(depth - 2) : 1);
        });
    GuardianTreasureParts::push(popup, "GuardianTreasureShortcutEnded");
}

void GuardianTreasureScene::shortcutReady(UserGuardianTreasure* record)
{
    if (m_shortcutting)
        return;
    const ShortcutCost cost = shortcutCost(record);
    // Refuses under the same condition in which fillShortcut shows no price.
    if (cost.stones == 0 || cost.items == 0)
        return;
    // Without any stones the purchase screen opens above the popup. No flag is raised on this
    // path, so the yes button works again when the player comes back.
    if (!cost.itemMode && ownStones() == 0) {
        PointBuyCheckPopup* check = nullptr;
        if (MyScene* buy = PointBuyCheckPopup::scene(cost.stones, &check)) {
            if (check)
                check->setListCloseFlg(true);
            engine::Director::getInstance()->pushScene(buy);
        }
        return;
    }
    GuardianTreasureShortCutConnect* request = GuardianTreasureShortCutConnect::create();
    if (!request)
        return;
    m_shortcutting = true;
    const std::int8_t slot = static_cast<std::int8_t>(record->getSlot());
    request->setGuardianUId(static_cast<std::int32_t>(record->getGuardianUId()));
    // The payment sent is taken from the same calculation as the check above, so the two cannot
    // disagree.
    request->setItemFlg(cost.itemMode ? 1 : 0);
    request->setSlotId(slot);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this, slot] {
        m_shortcutting = false;
        refleshSlotView(slot);
    });
    request->setOnErr([this] { m_shortcutting = false; });
    addChild(request);
    // The request already hangs on the hub and everything needed from the record has been read, so
    // the popup, whose callback holds the record, can go now.
    engine::Director::getInstance()->popScene();
    request->connect();
}

// Replaces the manager so that the guardians are read again after a result. Values from before the
// expedition have to be saved before this call.
void GuardianTreasureScene::renewGuardianManager()
{
    engine::Node* parent = m_guardians ? m_guardians->getParent() : nullptr;
    if (!parent)
        return;
    m_guardians->removeFromParent();
    m_guardians = MyUserGuardianManager::create();
    parent->addChild(m_guardians);
}

void GuardianTreasureScene::onPushFinishButton(UserGuardianTreasure* record)
{
    // One result per slot while it runs: a resent result is refused.
    if (m_taking)
        return;
    GuardianTreasureFinishConnect* request = GuardianTreasureFinishConnect::create();
    if (!request)
        return;
    m_taking = true;
    const std::uint32_t uid = record->getGuardianUId();
    const std::int8_t slot = static_cast<std::int8_t>(record->getSlot());
    request->setGuardianUId(static_cast<std::int32_t>(uid));
    request->setSlotId(slot);
    // Read before the request is sent: the answer renews the manager, after which only the new
    // motivation can be had.
    engine::RefPtr<UserGuardian> before { m_guardians->getData(uid, false) };
    const std::uint32_t motivationBefore = before ? before->getMotivation() : 0;
    // This request is removed by hand in both callbacks, because its skill and rewards are still
    // needed after it has finished.
    request->setOnErr([this, request] {
        m_taking = false;
        request->removeFromParent();
    });
    // The scenes are pushed in the reverse of the order in which they are seen: the skill choice
    // or notice at the bottom, the rewards above it and the return staging on top. As each closes,
    // the next one appears.
    request->setOnFinishedUpdate([this, request, uid, slot, motivationBefore] {
        request->removeWaitLayer();
        renewGuardianManager();
        engine::RefPtr<UserGuardian> guardian { m_guardians->getData(uid, false) };
        GuardianSkillBase* skill = request->getGetSkill();
        GuardianSkillBase* current = guardian ? guardian->getTreasureSkill() : nullptr;
        // The choice is offered only for a skill that has not been set yet, has an id and differs
        // from the present one. Bringing skill 7 asks a guardian with skill 5, but not one that
        // already has 7.
        if (guardian && !request->getSkillSetFlg() && skill && skill->getSkillId() != 0
            && (!current || skill->getSkillId() != current->getSkillId())) {
            if (MyScene* choice
                = GuardianTreasureSelectSkillScene::scene(uid, skill, static_cast<std::uint8_t>(slot), nullptr))
                engine::Director::getInstance()->pushScene(choice);
        } else if (request->getSkillSetFlg() && current) {
            pushTreasureResultSkill(current);
            // The skill was already set, so the renewed guardian's own skill is handed to the
            // request, from which the result popup below takes it.
            request->setGetSkill(current);
        }
        if (guardian)
            pushTreasureResultItem(guardian.get(), motivationBefore, request->getGetReward(), request->getGetSkill());
        if (MyScene* staging
            = GuardianTreasureEndAnimScene::scene(uid, [] { engine::Director::getInstance()->popScene(); }))
            engine::Director::getInstance()->pushScene(staging);
        // Actions of the hub stand still while another scene covers it, so m_taking may stay
        // raised until the player is back. The request goes last because the pushed scenes were
        // given data taken from it.
        runAction(engine::Sequence::create(engine::CallFunc::create([this, slot] { refleshSlotView(slot); }),
            engine::DelayTime::create(0.05f), engine::CallFunc::create([this, request] {
                m_taking = false;
                request->removeFromParent();
            })));
    });
    addChild(request);
    request->connect();
}

void GuardianTreasureScene::pushTreasureResultItem(UserGuardian* guardian, std::uint32_t motivationBefore,
    const std::vector<RewardModel>& rewards, GuardianSkillBase* skill)
{
    GuardianTreasureResultLayer* body
        = GuardianTreasureResultLayer::create(engine::Size(280, 300), guardian, motivationBefore, rewards, skill);
    // Without a body no popup is pushed, and the other scenes of the result still appear.
    if (!body)
        return;
    PopupBase* popup = PopupBase::createWithNode(body, "探検報酬", "", nullptr, "", nullptr, "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    GuardianTreasureParts::push(popup, "GuardianTreasureResult");
}

void GuardianTreasureScene::pushTreasureResultSkill(GuardianSkillBase* skill)
{
    // Id 0 stands for no skill, which is nothing to announce.
    if (!skill || skill->getSkillId() == 0)
        return;
    // With no callback given, closing the notice simply pops it.
    GuardianTreasureParts::pushLearnt(skill->getSkillName(), "GuardianTreasureSkillLearnt", nullptr);
}

// Relies on the header, footer and reward button that init has just stored. It prepares the tour
// without starting it.
void GuardianTreasureScene::initTutorial()
{
    GuardianCareTour::Setup setup;
    // The same id that init tests in the tutorial data names the tour here, so the two must be
    // changed together.
    setup.tour = DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_TRASURE;
    setup.header = m_header;
    setup.footer = m_footer;
    setup.lifted = m_rewardButton;
    setup.liftedAngle = 180;
    setup.picture = kTourPicture;
    m_tour = GuardianCareTour::create(this, setup);
    // Without a tour m_pending stays empty, and buildSlots ends without starting anything.
    if (!m_tour)
        return;
    // The first talk points at the first slot, which exists once the slots are built.
    m_pending = [this] {
        m_tour->setListArea(getSlotView(1));
        m_tour->start();
    };
}
