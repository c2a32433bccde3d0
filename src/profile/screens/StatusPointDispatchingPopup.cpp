/*
 * Lets the player spread status points over four values and sends the result. Until it is
 * confirmed, the spread lives only in m_remaining and m_added; each change moves points between
 * them and ends in statusPointSetting, which redraws everything from these counts. Sending is a
 * chain of pushed scenes and one-shot schedules: callBackStart, connectStart, connectEnd,
 * returnScene. Each step counts on running after the scene pushed before it has been popped. The
 * first-time lesson lies over the same widgets and blocks closing through its stored flag.
 */
#include "profile/screens/StatusPointDispatchingPopup.h"

#include "profile/requests/StatusPointConnect.h"
#include "profile/screens/StatusSceneBase.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchSe.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr int kRemainingTag = 1;
// This and the other tag arrays are indexed by Value, so their order must stay weapon, clothes,
// accessory, patron.
constexpr int kTotalTags[] = { 2, 3, 4, 5 };
constexpr int kAddedTags[] = { 19, 20, 21, 22 };
// These tags and the plus tags belong to holders; the button proper is the holder's child with tag
// 1, which button() fetches. The tags for "all" and "auto" name the widgets directly.
constexpr int kMinusTags[] = { 6, 8, 10, 12 };
constexpr int kPlusTags[] = { 7, 9, 11, 13 };
constexpr int kAutoTag = 14;
constexpr int kAllTags[] = { 15, 16, 17, 18 };
constexpr int kRemainingRowTag = 330;
constexpr int kWeaponRowTag = 348;

std::uint64_t lessonFlag() { return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_STATUS_POINT8); }

// A missing node or one that is not a Text is passed over, since dynamic_cast gives null for both.
void setText(engine::Node* node, std::uint32_t value, bool yellow)
{
    auto* text = dynamic_cast<engine::ui::Text*>(node);
    if (!text)
        return;
    text->setString(std::to_string(value));
    text->setTextColor(engine::Color4B(yellow ? NamedColor::YELLOW : NamedColor::WHITE, 255));
}

// Look and touch change together, so a dimmed button does not react either.
void setButtonState(engine::Node* node, bool on)
{
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        widget->setBright(on);
        widget->setTouchEnabled(on);
    }
}

} // namespace

MyScene* StatusPointDispatchingPopup::scene()
{
    StatusPointDispatchingPopup* popup = create(false, nullptr);
    MyScene* made = popup ? sceneOver(popup, getNowSceneRender(), kSceneTag) : nullptr;
    if (made)
        made->setName("StatusPointDispatchingPopup");
    return made;
}

StatusPointDispatchingPopup* StatusPointDispatchingPopup::addNowScene(engine::Node* layer, std::function<void()> onClose)
{
    // With no layer or a failed build onClose is not called, so the caller has to check for null.
    if (!layer)
        return nullptr;
    StatusPointDispatchingPopup* popup = create(true, std::move(onClose));
    if (popup)
        layer->addChild(popup, INT_MAX);
    return popup;
}

StatusPointDispatchingPopup* StatusPointDispatchingPopup::create(bool addedToLayer, std::function<void()> onClose)
{
    auto* popup = new StatusPointDispatchingPopup();
    // The popup is still owned here until autorelease, so a failed init is cleaned up by a plain
    // delete.
    if (!popup->init(addedToLayer, std::move(onClose))) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool StatusPointDispatchingPopup::init(bool addedToLayer, std::function<void()> onClose)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_addedToLayer = addedToLayer;
    m_onClose = std::move(onClose);
    // Must come before statusPointSetting, which uses m_avatar without a null check.
    if (!makeAvatar())
        return false;
    engine::Node* layout = engine::layout::createNode(kLayout);
    m_base = layout ? layout->getChildByName("base_popup") : nullptr;
    if (!m_base)
        return false;
    layout->setAnchorPoint({ 0.5f, 0.5f });
    setFrame(layout, visibleCentre());

    // Enables the widget and ties the action to it; a node that is missing or no widget is
    // skipped, so the rest of the popup still works.
    const auto wire = [](engine::Node* node, TouchSe se, std::function<void()> action) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (!widget)
            return;
        widget->setTouchEnabled(true);
        TouchWidget::addTouchWidget(widget, [action](engine::ui::Widget*) { action(); }, nullptr, nullptr, se);
    };
    wire(m_base->getChildByName("yButton"), TouchSe::Yes, [this] { callBackStart(); });
    wire(m_base->getChildByName("nButton"), TouchSe::No, [this] { callBackPopScene(); });
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = static_cast<Value>(i);
        wire(button(kMinusTags[i]), TouchSe::Select, [this, value] { minus(value); });
        wire(button(kPlusTags[i]), TouchSe::Select, [this, value] { plus(value); });
        wire(m_base->getChildByTag(kAllTags[i]), TouchSe::Select, [this, value] { allTo(value); });
    }
    wire(m_base->getChildByTag(kAutoTag), TouchSe::Select, [this] { allDistpatchingAuto(); });

    // The back key does the same as nButton, but as no widget is touched the sound has to be
    // played by hand.
    KeyBoardBase* back = KeyBoardBase::create(0);
    back->setCallBackAndroidBackKey([this] {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::No));
        callBackPopScene();
    });
    addChild(back);
    // Must follow the wiring: wire has enabled every button, and this switches off those that do
    // not apply yet, such as each minus while nothing is added.
    statusPointSetting();
    // setOnPop is given one function, so the action already there is wrapped and called first.
    std::function<void()> previous = getOnPop();
    setOnPop([this, previous] {
        if (previous)
            previous();
        if (m_lessonStarted || UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(lessonFlag())))
            return;
        // Set before the texts are requested, so that another call during the download does not
        // start a second lesson.
        m_lessonStarted = true;
        TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
        if (!texts)
            return;
        texts->setTutorialFlg(lessonFlag());
        texts->setEndRemoveFlg(true);
        texts->setOnSuccessCallback([this] { tutorialSection(1); });
        texts->setOnErr([] { StatusSceneBase::backToLobby(); });
        addChild(texts, INT_MAX);
        texts->connect();
    });
    return true;
}

// Reads the avatar and restarts the counts, both for init and after a finished update. On failure
// the old avatar and counts stay as they are.
bool StatusPointDispatchingPopup::makeAvatar()
{
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    if (!avatar)
        return false;
    m_avatar = avatar;
    // A negative count from a bad answer is none, not four billion.
    m_remaining = static_cast<std::uint32_t>(std::max(0, m_avatar->getStatusPoint()));
    // Cleared together with the new remaining count, or the sum of both would no longer match the
    // avatar's points.
    m_added = {};
    return true;
}

// Gives null without a base, holder or button; wire, setButtonState, lift and the lesson's arrow
// all accept that.
engine::Node* StatusPointDispatchingPopup::button(int tag) const
{
    engine::Node* holder = m_base ? m_base->getChildByTag(tag) : nullptr;
    return holder ? holder->getChildByTag(1) : nullptr;
}

void StatusPointDispatchingPopup::statusPointSetting()
{
    // In the order of Value, to pair with m_added: a stored weapon cost of 20 with 3 points added
    // is shown as 23, and the 3 also stands in its own field.
    const std::uint32_t costs[] = { static_cast<std::uint32_t>(m_avatar->getWeaponCost()),
        static_cast<std::uint32_t>(m_avatar->getClothesCost()), static_cast<std::uint32_t>(m_avatar->getAccessoryCost()),
        static_cast<std::uint32_t>(m_avatar->getPatron()) };
    setText(m_base->getChildByTag(kRemainingTag), m_remaining, m_remaining > 0);
    bool anyAdded = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const bool added = m_added[i] > 0;
        anyAdded = anyAdded || added;
        setText(m_base->getChildByTag(kTotalTags[i]), costs[i] + m_added[i], added);
        setText(m_base->getChildByTag(kAddedTags[i]), m_added[i], added);
        setButtonState(button(kMinusTags[i]), added);
        setButtonState(button(kPlusTags[i]), m_remaining > 0);
    }
    auto* start = dynamic_cast<engine::ui::Widget*>(m_base->getChildByName("yButton"));
    if (!start)
        return;
    // With nothing added there is nothing to send, so the start button is disabled and shaded.
    if (!anyAdded) {
        start->setEnabled(false);
        // The shade is made once and stays a child of the button; afterwards only its opacity
        // changes.
        if (!m_shade) {
            m_shade = Layout::makeClearBtn(start->getContentSize());
            m_shade->setPosition(start->getContentSize().width / 2, start->getContentSize().height / 2);
            start->addChild(m_shade, 1);
        }
        m_shade->setOpacity(255);
    } else {
        if (m_shade)
            m_shade->setOpacity(0);
        start->setEnabled(true);
    }
}

void StatusPointDispatchingPopup::plus(Value value)
{
    if (m_remaining == 0)
        return;
    --m_remaining;
    ++m_added[value];
    statusPointSetting();
}

void StatusPointDispatchingPopup::minus(Value value)
{
    // Taking back needs a point in this value. The second test keeps m_remaining from rising past
    // the avatar's points, clamped at zero just as makeAvatar does.
    if (m_added[value] == 0 || m_remaining == static_cast<std::uint32_t>(std::max(0, m_avatar->getStatusPoint())))
        return;
    --m_added[value];
    ++m_remaining;
    statusPointSetting();
}

// Moves the whole rest at once: with 5 remaining and 2 already added, the value ends at 7 and the
// rest at 0. With none remaining nothing changes.
void StatusPointDispatchingPopup::allTo(Value value)
{
    m_added[value] += m_remaining;
    m_remaining = 0;
    statusPointSetting();
}

void StatusPointDispatchingPopup::allDistpatchingAuto()
{
    // Point by point the lowest total gets the next one (ties to weapon,
    // then clothes); given here in runs, which ends the same, so that a huge
    // count cannot hold the screen for minutes.
    std::uint64_t totals[] = { std::uint64_t { m_added[Weapon] } + static_cast<std::uint32_t>(m_avatar->getWeaponCost()),
        std::uint64_t { m_added[Clothes] } + static_cast<std::uint32_t>(m_avatar->getClothesCost()),
        std::uint64_t { m_added[Accessory] } + static_cast<std::uint32_t>(m_avatar->getAccessoryCost()) };
    // Counts only the new points, because totals also contains stored costs and points added
    // earlier, which must not be added to m_added again.
    std::uint64_t given[3] = {};
    std::uint64_t left = m_remaining;
    // Example with totals 5, 8, 10 and 12 points: weapon gets 4 (9), clothes 1 (9), weapon 1 (10),
    // clothes 1 (10). All are now 10 with 5 points left, which the equal case shares out, ending
    // at 12, 12, 11.
    while (left > 0) {
        const std::uint64_t tw = totals[0];
        const std::uint64_t tc = totals[1];
        const std::uint64_t ta = totals[2];
        if (tw == tc && tc == ta) {
            // Whole rounds of weapon, clothes, accessory, then the rest in that order.
            const std::uint64_t rounds = left / 3;
            for (std::uint64_t& part : given)
                part += rounds;
            // Of 5 points one round takes 3, and the other 2 go to weapon and clothes.
            given[0] += left % 3 > 0 ? 1 : 0;
            given[1] += left % 3 > 1 ? 1 : 0;
            break;
        }
        std::size_t to = 2;
        std::uint64_t run = 0;
        // Weapon wins ties, so it is raised to one above the lower of the others: from 5 against 8
        // and 10 it takes 4.
        if (tw <= tc && tw <= ta) {
            to = 0;
            run = std::min(tc, ta) - tw + 1;
        } else if (tc <= tw && tc <= ta) {
            to = 1;
            // Clothes loses ties to weapon but wins them against accessory, so it stops level with
            // weapon or one above accessory. Weapon is strictly higher in this branch, so tw - 1
            // cannot wrap below zero.
            run = std::min(tw - 1, ta) - tc + 1;
        } else {
            // Accessory loses every tie and only catches up with the lower of the others: 7
            // against 10 and 12 takes 3. Each branch yields at least 1, so the loop ends.
            run = std::min(tw, tc) - ta;
        }
        // Capped so that left, which is unsigned, cannot wrap.
        run = std::min(run, left);
        given[to] += run;
        totals[to] += run;
        left -= run;
    }
    // Patron, the fourth value, is left alone. The parts together equal m_remaining, so each fits
    // into 32 bits.
    for (std::size_t i = 0; i < 3; ++i)
        m_added[i] += static_cast<std::uint32_t>(given[i]);
    m_remaining = 0;
    statusPointSetting();
}

void StatusPointDispatchingPopup::callBackStart()
{
    // The check popup writes its answer through this pointer, so this object has to outlive it.
    MyScene* check = StatusPointCheckPopup::scene(&m_startFlag);
    if (!check)
        return;
    // Starts as "no", so that an answer from an earlier try is not taken for this one.
    m_startFlag = 0;
    engine::Director::getInstance()->pushScene(check);
    scheduleOnce([this](float) { connectStart(); }, 0, "connect_start");
}

void StatusPointDispatchingPopup::connectStart()
{
    // Without a yes the chain stops here and the spread stays as it was, ready for more changes.
    if (m_startFlag == 0)
        return;
    MyScene* update = StatusPointUpdateScene::scene(
        m_added[Weapon], m_added[Clothes], m_added[Accessory], m_added[Patron]);
    if (!update)
        return;
    engine::Director::getInstance()->pushScene(update);
    // The update scene pops itself only when the update has finished; an error leads to the lobby
    // instead.
    scheduleOnce([this](float) { connectEnd(); }, 0, "connect_end");
}

void StatusPointDispatchingPopup::connectEnd()
{
    // The request has stored the avatar's new points and costs.
    makeAvatar();
    // The added counts are zero again, so this shows the stored costs and disables the start
    // button.
    statusPointSetting();
    if (MyScene* end = StatusPointEndPopup::scene())
        engine::Director::getInstance()->pushScene(end);
    // Scheduled even if the notice could not be built, so the popup closes in either case.
    scheduleOnce([this](float) { returnScene(); }, 0, "return_scene");
}

void StatusPointDispatchingPopup::callBackPopScene()
{
    // Serves both nButton and the back key. Until the lesson's flag is stored the request to close
    // is ignored.
    if (UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(lessonFlag())))
        returnScene();
}

void StatusPointDispatchingPopup::returnScene()
{
    // Keeps a second call from popping one more scene or running m_onClose twice.
    if (m_closed)
        return;
    m_closed = true;
    // Called before the removal, since removeFromParent may destroy this object together with
    // m_onClose; no member is used after that.
    if (m_onClose)
        m_onClose();
    if (m_addedToLayer)
        removeFromParent();
    else
        engine::Director::getInstance()->popScene();
}

// Ends the previous highlights before raising the new nodes, so each lesson message shows just its
// own. Needs m_overlay to be set; null nodes are skipped.
void StatusPointDispatchingPopup::lift(std::initializer_list<engine::Node*> nodes)
{
    m_overlay->endFloatNodeAll();
    for (engine::Node* node : nodes)
        if (node)
            m_overlay->floatNode(node, 0);
}

void StatusPointDispatchingPopup::tutorialSection(int section)
{
    // Only the first section makes the overlay and the arrow; sections 2 and 3 go on using them.
    if (section == 1) {
        const NpcTourWindow::Overlay overlay = NpcTourWindow::addLockedOverlay(this, kLockName);
        m_overlay = overlay.layer;
        m_arrow = overlay.arrow;
    }
    // Also stops a late step after tutorialEnd has cleared the overlay.
    if (!m_overlay)
        return;
    // Leads from one section to the next and ends the lesson after the third.
    const auto next = [this, section] {
        m_talk = nullptr;
        if (section < 3)
            tutorialSection(section + 1);
        else
            tutorialEnd();
    };
    m_talk = NpcTourWindow::openPage(m_overlay, lessonFlag(), static_cast<std::uint32_t>(section), [this] { tutorialEnd(); }, next);
    if (!m_talk)
        return;
    // The shift is added to the position the arrow has after setPointMove, so it must come last.
    const auto point = [this](engine::Node* node, float angle, float length, float shift) {
        if (!m_arrow || !node)
            return;
        m_arrow->setVisible(true);
        m_arrow->setPointMove(node, angle, length, false, 0);
        m_arrow->setPositionX(m_arrow->getPositionX() + shift);
    };
    if (section == 2) {
        m_talk->setMsgFunc(1, [this, point] {
            engine::Node* row = m_base->getChildByTag(kRemainingRowTag);
            lift({ m_base->getChildByTag(kRemainingTag), row });
            point(row, 180, 20, 10);
        });
        // The weapon row stands as the example for all four values.
        m_talk->setMsgFunc(2, [this, point] {
            lift({ button(kPlusTags[Weapon]), m_base->getChildByTag(kAllTags[Weapon]), button(kMinusTags[Weapon]),
                m_base->getChildByTag(kAddedTags[Weapon]), m_base->getChildByTag(kWeaponRowTag) });
            point(button(kPlusTags[Weapon]), 180, 20, 0);
        });
        m_talk->setMsgFunc(3, [this, point] {
            lift({ m_base->getChildByTag(kAutoTag) });
            point(m_base->getChildByTag(kAutoTag), 180, 20, 0);
        });
    } else if (section == 3) {
        m_talk->setMsgFunc(1, [this, point] {
            engine::Node* close = m_base->getChildByName("nButton");
            lift({ m_base->getChildByName("yButton"), close });
            // The shift is half the button's width plus 10: a width of 100 gives 60.
            point(close, 0, 20, close ? close->getContentSize().width / 2 + 10 : 0);
            // Hides the shade while the start button is lifted; tutorialEnd restores it through
            // statusPointSetting.
            if (m_shade)
                m_shade->setOpacity(0);
        });
    }
}

void StatusPointDispatchingPopup::tutorialEnd()
{
    BubbleNodeLayer* overlay = m_overlay;
    if (!overlay)
        return;
    // The members are cleared first so that a second call returns early; the local pointer keeps
    // the overlay reachable for the callback below.
    m_overlay = nullptr;
    m_arrow = nullptr;
    m_talk = nullptr;
    // The shade is back over the start button unless points are added.
    statusPointSetting();
    NpcTourWindow::endAndReport(
        getParent() ? getParent() : this, overlay, lessonFlag(),
        [this, overlay] {
            // Overlay and key lock go together, the lock by the name it was given in
            // tutorialSection.
            overlay->removeFromParent();
            removeChildByName(kLockName);
        },
        [] { StatusSceneBase::backToLobby(); });
}

// --- The confirmation, the waiting screen and the notice ---

MyScene* StatusPointCheckPopup::scene(std::uint8_t* startFlag)
{
    auto* layer = new StatusPointCheckPopup();
    return namedSceneOver(layer, layer->init(startFlag), "StatusPointCheckPopup");
}

bool StatusPointCheckPopup::init(std::uint8_t* startFlag)
{
    if (!startFlag || !PopupBaseScene::init(nullptr))
        return false;
    m_startFlag = startFlag;
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        " 確認 ", "はい", "いいえ",
        [this](engine::Ref* sender) {
            *m_startFlag = 1;
            // The flag is written before the pop, because connectStart reads it once the popup
            // below runs again.
            popOnce(sender);
        },
        [this](engine::Ref* sender) {
            *m_startFlag = 0;
            popOnce(sender);
        });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // The frame can succeed without giving a base; the texts are then left out but the buttons
    // remain.
    if (base) {
        const engine::Size size = base->getContentSize();
        engine::Label* first = Layout::createDefaultLabel("コストを振り分けます", 18);
        first->setPosition(size.width * 0.5f, size.height * 0.5f + 20);
        base->addChild(first, 1);
        engine::Label* second = Layout::createDefaultLabel("よろしいですか？", 18);
        second->setPosition(size.width * 0.5f, size.height * 0.5f);
        base->addChild(second, 1);
    }
    return true;
}

MyScene* StatusPointUpdateScene::scene(std::uint32_t weapon, std::uint32_t clothes, std::uint32_t accessory, std::uint32_t patron)
{
    auto* layer = new StatusPointUpdateScene();
    layer->m_values = { weapon, clothes, accessory, patron };
    return sceneOf(layer, layer->init(), "StatusPointUpdateScene");
}

// Sends the values in the order scene() stored them, which is that of Value.
void StatusPointUpdateScene::startConnect()
{
    StatusPointConnect* request = StatusPointConnect::create();
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    request->setAddWeaponCost(m_values[0]);
    request->setAddClothesCost(m_values[1]);
    request->setAddAccCost(m_values[2]);
    request->setAddPatronCost(m_values[3]);
    // This pop brings the distribution popup back, where connectEnd is waiting.
    request->setOnFinishedUpdate([] { engine::Director::getInstance()->popScene(); });
    request->setOnErr([] { StatusSceneBase::backToLobby(); });
    addChild(request);
    request->connect();
}

MyScene* StatusPointEndPopup::scene()
{
    auto* layer = new StatusPointEndPopup();
    return namedSceneOver(layer, layer->init(), "StatusPointEndPopup");
}

bool StatusPointEndPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Closing the notice lets the scheduled returnScene close the distribution popup as well.
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        " 確認 ", "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (base) {
        engine::Label* text = Layout::createDefaultLabel("コストを振り分けました", 12);
        text->setPosition(base->getContentSize().width * 0.5f, base->getContentSize().height * 0.5f + 5);
        base->addChild(text, 1);
    }
    return true;
}
