/*
 * Makes the lesson's room and lets the player pick a computer companion for it. The room scene
 * sends the ordinary request, enters the player as the only entrant and hands the room to the
 * waiting scene with a type that says first try, retry or skip. The companion popup adds an
 * overlay and a finger to the ordinary one: after the guide's page the finger goes to a choose
 * button, and after a choice to the confirm button. Skipping the talk makes the choice for the
 * player and closes the popup.
 */
#include "tutorial/lessons/mainquest/TutorialQuestRoomScenes.h"

#include "tutorial/lessons/mainquest/TutorialMainQuestParts.h"
#include "tutorial/lessons/mainquest/TutorialQuestStartingWaitScene.h"

#include "quest/data/QuestAvatarData.h"
#include "quest/screens/QuestPushScene.h"

#include "data/UserData.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

#include <climits>
#include <utility>

namespace {

// This angle and distance place the finger for both the choose button and the confirm button.
constexpr float kChooseAngle = 225;
constexpr float kChooseDistance = 10;
constexpr std::uint32_t kChoiceText = 6;
constexpr std::uint8_t kHostEntrant = 1;

// The first node named so below the node, depth first.
engine::Node* findNamed(engine::Node* node, const std::string& name)
{
    if (!node)
        return nullptr;
    // Each child is tested before its own subtree, and a subtree is searched to the end before the
    // next sibling. With children A and B, a match deep inside A wins over B itself.
    for (const auto& child : node->getChildren()) {
        if (child->getName() == name)
            return child;
        if (engine::Node* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

MyScene* TutorialQuestMatchingMakeRoomScene::scene(
    std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty, bool retry, bool skip)
{
    // A failed create reaches wrap as null, so only the wrapped result is tested here.
    MyScene* scene = QuestPushScene::wrap(create(questKind, questId, difficulty, retry, skip));
    if (scene)
        scene->setKeyEnabled(false);
    return scene;
}

TutorialQuestMatchingMakeRoomScene* TutorialQuestMatchingMakeRoomScene::create(
    std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty, bool retry, bool skip)
{
    auto* layer = new TutorialQuestMatchingMakeRoomScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson(questKind, questId, difficulty, retry, skip));
}

bool TutorialQuestMatchingMakeRoomScene::initLesson(
    std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty, bool retry, bool skip)
{
    // The two flags are stored only for use in nextScene(); they do not alter the room request
    // made here.
    if (!QuestMatchingMakeRoomScene::init(questKind, questId, difficulty))
        return false;
    m_retry = retry;
    m_skip = skip;
    return true;
}

std::uint8_t TutorialQuestMatchingMakeRoomScene::waitingSectionType(bool retry, bool skip)
{
    // Skip wins over retry: with both set, the type is kTypeSkip.
    if (skip)
        return TutorialQuestStartingWaitScene::kTypeSkip;
    return retry ? TutorialQuestStartingWaitScene::kTypeRetry : TutorialQuestStartingWaitScene::kTypeFirst;
}

void TutorialQuestMatchingMakeRoomScene::callbackMakeRoom(Connect* client)
{
    // On failure the error has gone to onErrorMakeRoom through the callback, and no room may be
    // touched after it.
    if (!receiveRoom(client, [this](std::int16_t code) { onErrorMakeRoom(code); }))
        return;
    // The player's own avatar is entered locally, before the finishing step that leads on, so the
    // waiting scene gets a room with its host in it.
    getMakeRoom()->joinEntrant(kHostEntrant, UserData::getInstance()->getAvatarId());
    onFinishedMakeRoom();
}

void TutorialQuestMatchingMakeRoomScene::nextScene()
{
    // Holds the room across the change of scene, as this layer may be released by it. If no
    // waiting scene can be made, the current one stays.
    const engine::RefPtr<BattleRoom> room(getMakeRoom());
    MyScene* waiting = TutorialQuestStartingWaitScene::scene(room.get(), waitingSectionType(m_retry, m_skip));
    if (waiting)
        engine::Director::getInstance()->replaceRootScene(waiting);
}

TutorialQuestCpuSelectScene* TutorialQuestCpuSelectScene::create(BattleRoom* room, std::uint8_t required, Decision decision)
{
    auto* popup = new TutorialQuestCpuSelectScene();
    return engine::autoreleaseIfInitialised(popup, popup->initLesson(room, required, std::move(decision)));
}

TutorialQuestCpuSelectScene* TutorialQuestCpuSelectScene::addNowScene(
    engine::Node* layer, BattleRoom* room, std::uint8_t required, Decision decision)
{
    auto* popup = new TutorialQuestCpuSelectScene();
    // Differs from create() in that addOnTop also attaches the popup to the layer; the tag is set
    // only on a popup that was really added.
    TutorialQuestCpuSelectScene* added = addOnTop(layer, popup, popup->initLesson(room, required, std::move(decision)));
    if (added)
        added->setTag(kThisLayerTag);
    return added;
}

bool TutorialQuestCpuSelectScene::initLesson(BattleRoom* room, std::uint8_t required, Decision decision)
{
    if (!QuestCpuSelectScene::init(room, required, std::move(decision), [] {}))
        return false;
    setName("cpu_select");
    m_overlay = BubbleNodeLayer::create();
    m_finger = BarPointedFinger::create(135, 5);
    // The overlay is required, since pointAt() uses it without a test. The finger is optional: it
    // is tested here and again in point().
    if (!m_overlay)
        return false;
    addChild(m_overlay, kOverlayZ);
    if (m_finger) {
        m_finger->setVisible(false);
        m_overlay->addChild(m_finger);
    }
    return true;
}

void TutorialQuestCpuSelectScene::closeButtonInit(engine::Node* button)
{
    // The choice is the lesson's way on: "やめる" takes no taps, and is
    // drawn grey so the player sees it is closed.
    auto* widget = dynamic_cast<engine::ui::Widget*>(button);
    // The frame's button may be the loaded layout holding the button of its name.
    if (widget == nullptr && button != nullptr)
        widget = dynamic_cast<engine::ui::Widget*>(button->getChildByName(button->getName()));
    // Disabled in both ways: no touches, and the widget's own disabled state. The colour is set
    // last.
    if (widget != nullptr) {
        widget->setTouchEnabled(false);
        widget->setEnabled(false);
        widget->setColor(NamedColor::GRAY);
    }
    if (button) {
        // A touch node with an empty handler sits on the button and takes the taps, with no sound
        // and, below, no press scaling. It is added even if no widget was found above.
        TouchNode* swallow = TouchNode::addTouchNode(
            button, [](engine::Ref*) {}, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
        if (swallow)
            swallow->setScaleFlg(false, 0, 0);
    }
}

void TutorialQuestCpuSelectScene::onEndScaling()
{
    // The guide speaks only once the popup has finished opening, so the finger is aimed at buttons
    // in their final place.
    QuestCpuSelectScene::onEndScaling();
    TutorialMainQuestParts::talk(m_overlay, nullptr, kChoiceText, [this] { skipChoice(); }, [this] {
        pointAt(firstChooseButton());
    });
}

engine::Node* TutorialQuestCpuSelectScene::getCloseButton() const
{
    return getFrame() ? getFrame()->getNoButton() : nullptr;
}

// The search runs anew on each call and gives null if the table has no such button, in which case
// pointAt() does nothing.
engine::Node* TutorialQuestCpuSelectScene::firstChooseButton() const { return findNamed(getTable(), "select"); }

void TutorialQuestCpuSelectScene::pointAt(engine::Node* button)
{
    if (!button)
        return;
    // The button lifted before is put back first, so one button at a time stands above the dimmed
    // popup.
    m_overlay->endFloatNodeAll();
    m_overlay->floatNode(button, 0);
    TutorialMainQuestParts::point(m_finger, button, kChooseAngle, kChooseDistance);
}

void TutorialQuestCpuSelectScene::callbackSelectCpu(std::size_t index)
{
    // The base records the choice first; the finger then moves from the choose button to the
    // confirm button.
    QuestCpuSelectScene::callbackSelectCpu(index);
    if (PopupBase* frame = getFrame())
        pointAt(frame->getYesButton());
}

void TutorialQuestCpuSelectScene::skipChoice()
{
    if (m_closed)
        return;
    // Set before the decision runs, so a second skip can neither add another companion nor decide
    // again.
    m_closed = true;
    // The fixed companion is appended to whatever was already chosen; the required number is not
    // consulted on this path.
    selection().emplace_back(QuestAvatarData::create(0, 0, kSkipNpcId, 1));
    // Selection and decision are copied to locals, so the callback works on values that do not
    // change with the popup's members while it runs.
    const Selection chosen = selection();
    const Decision decision = getDecision();
    if (decision)
        decision(chosen);
    removeFromParent();
}
