/*
 * Carries one login time value through three popups: the choice pushes the confirmation, which
 * sends the value and then pushes the notice. The way back is a bool owned by the choice popup and
 * lent to the confirmation by reference, which writes the outcome there. After each push a
 * callback is scheduled on the popup below, and it closes that popup once it is in front again.
 * The lesson variants follow the same path and put in their own scenes through confirm() and
 * makeNotice().
 */
#include "profile/screens/MyStatusLoginTimeChange.h"

#include "profile/requests/MyStatusLoginTimeUpdateConnect.h"
#include "profile/screens/StatusSceneBase.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <climits>
#include <string>

namespace {

// Height and gap together make the row pitch of the choice buttons, 38.
constexpr float kButtonHeight = 30;
constexpr float kButtonGap = 8;
constexpr float kBarHeight = 25;

// The text download, the talk and the skip report all take the lesson from here, so they cannot
// name different lessons.
std::uint64_t lessonFlag()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME);
}

// The value's name on a dark brown bar at the height share of the base.
void addValueBar(engine::Node* base, std::uint8_t value, float heightShare)
{
    if (!base)
        return;
    const engine::Size size = base->getContentSize();
    engine::Node* bar = Layout::makeDarkBrownBase(engine::Size(size.width * 0.7f, kBarHeight));
    bar->setPosition(size.width / 2, size.height * heightShare);
    base->addChild(bar, 1);
    engine::Label* name = Layout::createDefaultLabel(UserAvatar::getUsualLoginTimeName(value), 12);
    // The label's y is 6 below the middle of the bar: 12.5 - 6 = 6.5 for a bar 25 high.
    name->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2 - 6);
    bar->addChild(name);
}

// With a null base the label is still made and returned, but it is neither placed nor given a
// parent.
engine::Label* addText(engine::Node* base, const char* text, float heightShare)
{
    engine::Label* label = Layout::createDefaultLabel(text, 12);
    if (base) {
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height * heightShare);
        base->addChild(label, 1);
    }
    return label;
}

// The lesson's finger on the frame's button, lifted over an overlay that
// covers the rest.
void pointAtButton(engine::Node* screen, engine::Node* button)
{
    if (!button)
        return;
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    // The overlay is a child of the screen, not of the frame, so its z order counts against the
    // whole popup. It must be in place before the button is floated over it.
    screen->addChild(overlay.layer, MyStatusLoginTimeChangePopupTutorial::kOverlayZ);
    overlay.layer->setVisible(true);
    overlay.layer->floatNode(button, 0);
    if (overlay.finger) {
        overlay.finger->setVisible(true);
        overlay.finger->setPointMove(button, 135, 5, false, 0);
    }
}

} // namespace

// --- The choice ---

MyScene* MyStatusLoginTimeChangePopup::scene(UserAvatar* avatar)
{
    auto* layer = new MyStatusLoginTimeChangePopup();
    return namedSceneOver(layer, layer->init(avatar), "MyStatusLoginTimeChangePopup");
}

bool MyStatusLoginTimeChangePopup::init(UserAvatar* avatar)
{
    // The avatar is tested before the base is set up, since its login time is read below without a
    // further check.
    if (!avatar || !PopupBaseScene::init(nullptr))
        return false;
    m_frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 400), kTitle, "", nullptr, "", nullptr,
        "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    m_current = avatar->getUsualLoginTime();
    // Both start as the avatar's value but serve different ends: m_checkValue picks the row that
    // gets the check mark, m_current is what choose() compares a tap with.
    m_checkValue = m_current;
    const engine::Size frame = m_frame->getContentSize();
    const engine::Size button(frame.width * 0.68f, kButtonHeight);
    const auto names = UserAvatar::getUsualLoginTimeNameList();
    // Built from the highest value up the frame, so the lowest is on top.
    float y = frame.height * 0.18f + kButtonGap + kButtonHeight / 2;
    // For a frame 400 high the first row is centred at 72 + 8 + 15 = 95, and each further row is
    // 38 higher: 133, 171 and so on.
    m_buttons.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it, y += kButtonGap + kButtonHeight) {
        engine::Node* node = Layout::makeBlueBtn2(button);
        node->setPosition(frame.width / 2, y);
        m_frame->addChild(node, 1);
        engine::Label* label = Layout::createDefaultLabel(it->second, 12);
        label->setColor(NamedColor::WHITE);
        label->enableOutline(NamedColor::DEEPBLUE_4B, 1);
        label->setPosition(button.width / 2, button.height / 2 - 5);
        node->addChild(label, 1);
        if (it->first == m_checkValue) {
            engine::Sprite* check = Layout::createSpriteOrEmpty(kCheckImage);
            check->setPosition(check->getContentSize().width * 0.5f, button.height * 0.5f);
            node->addChild(check, 2);
        }
        // The touch callback runs long after this loop, so it keeps a copy of the value and not
        // the iterator, which points into a local list.
        const std::uint8_t value = it->first;
        // The tag is how the lesson finds this touch node again to replace its callback.
        if (TouchNode* touch = TouchNode::addTouchNode(
                node, [this, value](engine::Ref*) { choose(value); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select))
            touch->setTag(kTouchTag);
        // Inserting at the front turns the bottom-up build into a top-down list: rows built as 3,
        // 2, 1 are stored as 1, 2, 3. The lesson relies on front() being the top button and back()
        // the bottom one.
        m_buttons.insert(m_buttons.begin(), { node, value });
    }
    return true;
}

void MyStatusLoginTimeChangePopup::choose(std::uint8_t value)
{
    if (value == m_current)
        return;
    // The confirmation keeps the address of m_updated, so this popup has to outlive it.
    confirm(MyStatusLoginTimeCheckPopup::scene(value, m_updated), nullptr);
}

void MyStatusLoginTimeChangePopup::confirm(MyScene* check, std::function<void()> saved)
{
    // Without a scene nothing is pushed or scheduled, and the popup stays open for another tap.
    if (!check)
        return;
    engine::Director::getInstance()->pushScene(check);
    // Runs once this popup is in front again: after "いいえ" it stays.
    scheduleOnce(
        [this, saved = std::move(saved)](float) {
            if (!m_updated)
                return;
            // Runs before the pop, while this popup still exists. The lesson sets its caller's
            // flag here, so the flag is ready when the caller's screen comes back.
            if (saved)
                saved();
            popOnce(nullptr);
        },
        0, kEndKey);
}

// --- The lesson ---

MyScene* MyStatusLoginTimeChangePopupTutorial::scene(UserAvatar* avatar, bool* done)
{
    auto* layer = new MyStatusLoginTimeChangePopupTutorial();
    return namedSceneOver(layer, layer->init(avatar, done), "MyStatusLoginTimeChangePopupTutorial");
}

bool MyStatusLoginTimeChangePopupTutorial::init(UserAvatar* avatar, bool* done)
{
    // The later steps take m_buttons.front() without a check, so an empty list has to fail here.
    if (!MyStatusLoginTimeChangePopup::init(avatar) || m_buttons.empty())
        return false;
    m_done = done;
    // The lock goes in under kLockName, and the download's success callback removes it by that
    // name.
    const NpcTourWindow::Overlay overlay = NpcTourWindow::addLockedOverlay(this, kLockName);
    m_overlay = overlay.layer;
    m_finger = overlay.finger;
    m_arrow = overlay.arrow;
    m_overlay->setLocalZOrder(kOverlayZ);
    // The column of choices, cut out of the dim in the first step.
    engine::Node* top = m_buttons.front().first;
    engine::Node* bottom = m_buttons.back().first;
    const engine::Size button = top->getContentSize();
    engine::Node* column = engine::Node::create();
    column->setName(kColumnName);
    column->setAnchorPoint({ 0.5f, 0 });
    // Spans from the lower edge of the bottom button to the upper edge of the top one. With 30
    // high buttons centred at 95, 133 and 171 that is 80 to 186, so the height is 106.
    column->setContentSize(engine::Size(button.width,
        top->getPositionY() + button.height / 2 - (bottom->getPositionY() - button.height / 2)));
    column->setPosition(top->getPositionX(), bottom->getPositionY() - button.height / 2);
    // The column was measured from button positions, which are relative to the frame, so it must
    // be a child of the frame too.
    m_frame->addChild(column);
    m_step = 0;
    // The action already set is kept and run first; setting a new one outright would lose it. The
    // lesson's first step follows from the same call.
    std::function<void()> previous = getOnPop();
    setOnPop([this, previous] {
        if (previous)
            previous();
        runStep();
    });
    return true;
}

void MyStatusLoginTimeChangePopupTutorial::onEnter()
{
    MyStatusLoginTimeChangePopup::onEnter();
    // onEnter() runs again whenever a scene pushed over this one closes, so the flag keeps the
    // download to one start.
    if (m_downloadStarted)
        return;
    m_downloadStarted = true;
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setTutorialFlg(lessonFlag());
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] {
        removeChildByName(kLockName);
        // Set before the call below, since onScaling() does nothing while this is false.
        m_opened = true;
        onScaling();
    });
    texts->setOnErr([] { StatusSceneBase::backToLobby(); });
    // The highest z order there is, so the download lies over the lesson's overlay at 4083.
    addChild(texts, INT_MAX);
    texts->connect();
}

// An early call is dropped, not queued; the download's success callback makes the call again.
void MyStatusLoginTimeChangePopupTutorial::onScaling()
{
    // The popup opens only once its texts are on the device.
    if (m_opened)
        MyStatusLoginTimeChangePopup::onScaling();
}

// The counter moves first: the call from the popup's action makes it 1 and starts the talk, the
// call after the talk makes it 2 and starts the choice. A further call would only count on.
void MyStatusLoginTimeChangePopupTutorial::runStep()
{
    ++m_step;
    if (m_step == 1)
        talkStep();
    else if (m_step == 2)
        choiceStep();
}

void MyStatusLoginTimeChangePopupTutorial::talkStep()
{
    if (engine::Node* column = m_frame->getChildByName(kColumnName))
        m_overlay->setClippingBg(column);
    // The first callback is the skip, the second the normal end of the talk. The end puts the
    // overlay back to its plain state and hides both pointers, so the next step starts with
    // nothing cut out or lifted.
    NpcMessageWindow* window = NpcTourWindow::openPage(m_overlay, lessonFlag(), 1, [this] { skip(); }, [this] {
        m_talk = nullptr;
        m_overlay->setNormalBg();
        m_overlay->endFloatNodeAll();
        for (engine::Node* pointer : { static_cast<engine::Node*>(m_arrow), static_cast<engine::Node*>(m_finger) })
            if (pointer)
                pointer->setVisible(false);
        // The next step starts from the scheduler and not from inside the talk window's own
        // callback.
        scheduleOnce([this](float) { runStep(); }, 0, kNextKey);
    });
    m_talk = window;
    if (!window)
        return;
    window->setMsgFunc(4, [this] {
        engine::Node* top = m_buttons.front().first;
        m_overlay->refresh();
        m_overlay->floatNode(top, 0);
        if (m_arrow) {
            m_arrow->setVisible(true);
            m_arrow->setPointMove(top, 0, top->getContentSize().height / 2, false, 0);
        }
    });
}

void MyStatusLoginTimeChangePopupTutorial::choiceStep()
{
    if (m_arrow)
        m_arrow->setVisible(false);
    // The column only served as the shape of the cut-out during the talk.
    m_frame->removeChildByName(kColumnName);
    engine::Node* top = m_buttons.front().first;
    m_overlay->floatNode(top, 0);
    if (m_finger) {
        m_finger->setVisible(true);
        m_finger->setPointMove(top, 135, 5, false, 0);
    }
    // The value the lifted button shows is the one saved.
    const std::uint8_t value = m_buttons.front().second;
    // Replaces the callback that leads to choose(). The tap now goes straight to confirm(), so the
    // lesson can be finished even when the top value is already the current one, which choose()
    // would ignore.
    if (auto* touch = dynamic_cast<TouchNode*>(top->getChildByTag(kTouchTag)))
        touch->setSingleTouchCallback([this, value](engine::Ref*) {
            // This callback runs only when the value was saved; after a "no" the flag stays
            // untouched and the button can be tapped again.
            confirm(MyStatusLoginTimeCheckPopupTutorial::scene(value, m_updated), [this] {
                if (m_done)
                    *m_done = true;
            });
        });
}

void MyStatusLoginTimeChangePopupTutorial::skip()
{
    // The members are cleared up front, so a second call ends at the null check. The callbacks
    // below work on the local copy.
    BubbleNodeLayer* overlay = m_overlay;
    m_overlay = nullptr;
    m_arrow = nullptr;
    m_finger = nullptr;
    m_talk = nullptr;
    if (!overlay)
        return;
    // Hidden now and removed once answered: the skip runs inside its window.
    overlay->setVisible(false);
    KeyBoardBase* lock = KeyBoardBase::create(99);
    // The empty handler makes the back key do nothing while the report is under way. The lock is
    // removed by name once the report succeeds; on failure the player leaves for the lobby.
    lock->setCallBackAndroidBackKey([] {});
    lock->setName(kLockName);
    addChild(lock);
    NpcTourWindow::endAndReport(
        this, overlay, lessonFlag(),
        [this, overlay] {
            overlay->removeFromParent();
            removeChildByName(kLockName);
            popOnce(nullptr);
        },
        [] { StatusSceneBase::backToLobby(); });
}

// --- The confirmation ---

MyScene* MyStatusLoginTimeCheckPopup::scene(const std::uint8_t& value, bool& updated)
{
    return sceneOf(new MyStatusLoginTimeCheckPopup(), value, updated, "MyStatusLoginTimeCheckPopup");
}

// Takes a layer that is already made, so the plain popup and the lesson's share one init() and
// differ only in class and scene name.
MyScene* MyStatusLoginTimeCheckPopup::sceneOf(
    MyStatusLoginTimeCheckPopup* layer, const std::uint8_t& value, bool& updated, const char* name)
{
    return namedSceneOver(layer, layer->init(value, updated), name);
}

bool MyStatusLoginTimeCheckPopup::init(const std::uint8_t& value, bool& updated)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_value = value;
    // Only the address is kept: the bool belongs to the choice popup underneath.
    m_updated = &updated;
    m_frame = PopupBase::createTitlePopupBranchMini("確認", "はい", "いいえ",
        [this](engine::Ref* sender) { callbackUpdate(sender); },
        [this](engine::Ref* sender) { callbackCancel(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(m_frame, base))
        return false;
    // The three rows read as one sentence with the bar in its middle. On a base 200 high they sit
    // at 130, 110 and 80.
    addText(base, "主なログイン時間を", 0.65f);
    addValueBar(base, m_value, 0.55f);
    addText(base, "に設定してよろしいですか？", 0.40f);
    return true;
}

void MyStatusLoginTimeCheckPopup::callbackCancel(engine::Ref* sender)
{
    // No leaving while the request is out: it is a child of this layer, and its success callback
    // uses the layer's members.
    if (m_sending)
        return;
    *m_updated = false;
    popOnce(sender);
}

void MyStatusLoginTimeCheckPopup::callbackUpdate(engine::Ref*)
{
    // One change at a time: a second tap while it is sent does nothing.
    if (m_sending)
        return;
    MyStatusLoginTimeUpdateConnect* request = MyStatusLoginTimeUpdateConnect::create();
    if (!request)
        return;
    // Never set back: success closes this popup and an error leaves for the lobby. It is set only
    // after the request exists, so a failed create() leaves both buttons working.
    m_sending = true;
    request->setEndRemoveFlg(true);
    request->setLoginTime(m_value);
    request->setOnFinishedUpdate([this] {
        // A notice that cannot be built does not hold up the rest: the callback below is scheduled
        // either way, and the change still counts as saved.
        if (MyScene* notice = makeNotice())
            engine::Director::getInstance()->pushScene(notice);
        // Runs once the notice has been closed.
        scheduleOnce(
            [this](float) {
                *m_updated = true;
                // The flag is written before the pop, because the choice popup reads it as soon as
                // it is in front again.
                popOnce(nullptr);
            },
            0, MyStatusLoginTimeChangePopup::kEndKey);
    });
    request->setOnErr([] { StatusSceneBase::backToLobby(); });
    addChild(request);
    // Comes last, when the value and both callbacks are set and the request has its parent.
    request->connect();
}

// Virtual, so the lesson can show its own notice without repeating the sending code.
MyScene* MyStatusLoginTimeCheckPopup::makeNotice() { return MyStatusLoginTimeUpdateFinishedPopup::scene(m_value); }

MyScene* MyStatusLoginTimeCheckPopupTutorial::scene(const std::uint8_t& value, bool& updated)
{
    auto* layer = new MyStatusLoginTimeCheckPopupTutorial();
    MyScene* made = sceneOf(layer, value, updated, "MyStatusLoginTimeCheckPopupTutorial");
    // The layer is touched again only when the scene was made. The finger is added after init(),
    // when the frame and its button exist.
    if (made && layer->m_frame)
        pointAtButton(layer, layer->m_frame->getYesButton());
    return made;
}

MyScene* MyStatusLoginTimeCheckPopupTutorial::makeNotice()
{
    return MyStatusLoginTimeUpdateFinishedPopupTutorial::scene(m_value);
}

// --- The notice ---

MyScene* MyStatusLoginTimeUpdateFinishedPopup::scene(const std::uint8_t& value)
{
    auto* layer = new MyStatusLoginTimeUpdateFinishedPopup();
    return namedSceneOver(layer, layer->init(value), "MyStatusLoginTimeUpdateFinishedPopup");
}

bool MyStatusLoginTimeUpdateFinishedPopup::init(const std::uint8_t& value)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* sender) { callbackSelect(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(m_frame, base))
        return false;
    addValueBar(base, value, 0.60f);
    addText(base, "主なログイン時間を変更しました", 0.40f);
    return true;
}

void MyStatusLoginTimeUpdateFinishedPopup::callbackSelect(engine::Ref* sender) { popOnce(sender); }

MyScene* MyStatusLoginTimeUpdateFinishedPopupTutorial::scene(const std::uint8_t& value)
{
    auto* layer = new MyStatusLoginTimeUpdateFinishedPopupTutorial();
    MyScene* made = namedSceneOver(layer, layer->init(value), "MyStatusLoginTimeUpdateFinishedPopupTutorial");
    if (made && layer->m_frame) {
        engine::Node* button = layer->m_frame->getYesButton();
        // The finger takes the frame's yes button if there is one, else its close button; with
        // neither, pointAtButton() adds no overlay.
        pointAtButton(layer, button ? button : layer->m_frame->getCloseButton());
    }
    return made;
}
