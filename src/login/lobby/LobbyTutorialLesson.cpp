/*
 * Runs one lesson over the lobby as a chain of callbacks: start picks the lesson, init builds the
 * hidden dim layer and requests the texts, and the download's success runs the talk. The end of
 * the talk leads to stepLift and a tap on the lifted button to onLiftedTap, while a skip goes
 * through onSkip to openSkipped. The dim layer hangs on the lobby and not on this node, so
 * dropOverlay has to remove it separately. Screens without a table entry come from one installed
 * set shared by all lessons, which must be filled before a lesson needs them.
 */
#include "login/lobby/LobbyTutorialLesson.h"

#include "avatar/NpcMessageWindow.h"
#include "data/Define.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

namespace {
// A static inside the function is built on first use, so a feature may install its screens
// whatever the order in which other files' globals are set up.
LobbyTutorialLesson::Screens& screens()
{
    static LobbyTutorialLesson::Screens installed;
    return installed;
}
} // namespace

void LobbyTutorialLesson::setScreens(Screens installed)
{
    screens() = std::move(installed);
}

void LobbyTutorialLesson::setTutorialMenuTop(std::function<engine::Scene*(unsigned kind)> menu)
{
    screens().tutorialMenuTop = std::move(menu);
}

// The numbers 3 and 6 are the footer button to lift, the last value tells whether a skip is
// reported. Guardian battle, for example, lifts button 6 and skips without a report. Any other
// kind gives the empty lesson, whose kind 0 makes start return null.
LobbyTutorialLesson::Lesson LobbyTutorialLesson::lessonOf(unsigned kind)
{
    const Define d = DefineUtil::getDefine();
    switch (kind) {
    case UserTutorialData::kKindFoppery:
        return { kind, static_cast<std::uint64_t>(d.DEF_TUTORIAL_EACH_EQUIP_FOPPERY12), 3, true };
    case UserTutorialData::kKindGuardianBattle:
        return { kind, static_cast<std::uint64_t>(d.DEF_TUTORIAL_EACH_GUARDIAN_BATTLE), 6, false };
    case UserTutorialData::kKindGuild:
        return { kind, static_cast<std::uint64_t>(d.DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4), 6, true };
    case UserTutorialData::kKindPartner:
        return { kind, static_cast<std::uint64_t>(d.DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6), 6, true };
    default:
        return {};
    }
}

LobbyTutorialLesson* LobbyTutorialLesson::start(engine::Node* lobby)
{
    const Lesson lesson = lessonOf(UserTutorialData::getTutorialKind());
    if (lobby == nullptr || lesson.kind == 0)
        return nullptr;
    auto* node = new LobbyTutorialLesson();
    LobbyTutorialLesson* created = engine::autoreleaseIfInitialised(node, node->init(lobby, lesson));
    if (created)
        lobby->addChild(created);
    return created;
}

bool LobbyTutorialLesson::init(engine::Node* lobby, const Lesson& lesson)
{
    if (!Node::init())
        return false;
    m_lobby = lobby;
    m_lesson = lesson;
    // The lesson runs without this data too: a null result is not added, and dropOverlay tests for
    // it.
    m_tutorialData = UserTutorialData::createWithFile();
    if (m_tutorialData)
        addChild(m_tutorialData);
    m_finger = BarPointedFinger::create(135, 5);
    m_arrow = BarPointedArrow::create(135, 5);
    m_dim = BubbleNodeLayer::create();
    if (!m_finger || !m_arrow || !m_dim)
        return false;
    m_finger->setVisible(false);
    m_arrow->setVisible(false);
    m_dim->setVisible(false);
    // The finger and the arrow are children of the dim layer, so they show only once stepTalk
    // makes that layer visible, and they go when it is removed.
    lobby->addChild(m_dim, kTopZ);
    m_dim->addChild(m_finger);
    m_dim->addChild(m_arrow);

    // The step is queued before the download connects, because the success callback takes it from
    // this list.
    m_steps.push_back([this] { stepTalk(); });
    m_cursor = 0;
    TutorialEachTextDownload* download = TutorialEachTextDownload::create();
    download->setTutorialFlg(m_lesson.id);
    download->setEndRemoveFlg(true);
    download->setOnSuccessCallback([this] { runStep(); });
    lobby->addChild(download, kTopZ);
    download->connect();
    return true;
}

void LobbyTutorialLesson::runStep()
{
    if (m_cursor >= m_steps.size())
        return;
    // The step is copied and the cursor moved on before the call, so a step may itself change the
    // list or call runStep. With the single step queued by init, a second call finds the cursor at
    // 1 and returns.
    const std::function<void()> step = m_steps[m_cursor++];
    step();
}

void LobbyTutorialLesson::stepTalk()
{
    m_dim->setVisible(true);
    // The touch layer has to exist before the tap handler further down is attached to it; stepLift
    // takes it away again.
    m_dim->addTouchLayer();
    TutorialTextModel* text = TutorialTextManager::getInstance()->getEachText(m_lesson.id)->getTextData(1);
    m_talk = NpcMessageWindow::create(text, m_dim, true, [this] { onSkip(); });
    if (m_talk == nullptr) {
        // No line to say: straight to the button.
        stepLift();
        return;
    }
    m_talk->setOnMsgEnd([this] { stepLift(); });
    m_dim->addChild(m_talk);
    // Above the touch freeze, so that the window's own buttons take their taps.
    Layout::setGlobalZorderAllChildren(m_talk, BubbleOnTouchLayer::kGlobalZ + 1);
    // Until the talk closes, a tap anywhere only advances it.
    if (engine::Node* blocker = m_dim->getTouchLayer()) {
        // The handler tests m_talk at each tap, since stepLift and dropOverlay clear it when the
        // talk is over.
        TouchNode* touch = TouchNode::addTouchNode(
            blocker, [this](engine::Ref*) { if (m_talk) m_talk->nextMsg(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(false, 0, 1.2f);
    }
}

void LobbyTutorialLesson::stepLift()
{
    // Reached from the end of the talk, or directly when there was no window. The pointer is
    // cleared first so that no later tap advances a finished talk.
    m_talk = nullptr;
    m_dim->removeTouchLayer();
    m_dim->refresh();
    m_arrow->setVisible(false);
    auto* footer = dynamic_cast<Footer*>(m_lobby->getChildByTag(kFooterTag));
    // A child with tag 10 that is missing or is no Footer gives null through the cast, and the
    // step then ends without a lifted button.
    engine::Node* button = footer ? footer->getButtonNode(m_lesson.footerButton) : nullptr;
    if (button == nullptr)
        return;
    m_lifted = button;
    m_dim->floatNode(button, 0);
    m_finger->setVisible(true);
    m_finger->setPointMove(button, 300, 10, false, 0.2f);
    // From here a tap on the button goes to onLiftedTap, which chooses the lesson's own screen.
    if (auto* touch = dynamic_cast<TouchNode*>(button->getChildByName(TouchNode::kName)))
        touch->setSingleTouchCallback([this](engine::Ref*) { onLiftedTap(); });
    m_dim->floatNode(button, 0);
}

void LobbyTutorialLesson::onLiftedTap()
{
    // The outfit lesson replaces the lobby, while the others push their menu over it, so the lobby
    // is still there when the menu is popped. An uninstalled menu or a null scene changes nothing.
    if (m_lesson.kind == UserTutorialData::kKindFoppery) {
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::EquipTop); });
        return;
    }
    const auto& menu = screens().tutorialMenuTop;
    if (engine::Scene* scene = menu ? menu(m_lesson.kind) : nullptr)
        engine::Director::getInstance()->pushScene(scene);
}

void LobbyTutorialLesson::onSkip()
{
    // The overlay goes first on both paths, so the lobby is no longer dimmed while the report is
    // under way.
    dropOverlay();
    if (!m_lesson.reportOnSkip) {
        openSkipped();
        return;
    }
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    m_lobby->addChild(report);
    report->setEndRemoveFlg(true);
    report->setUpdateEachId(m_lesson.id);
    // The callbacks hold a counted reference, so this node outlives its removal from the lobby for
    // as long as the report keeps them.
    const engine::RefPtr<LobbyTutorialLesson> self(this);
    report->setOnFinishedUpdate([self] { self->openSkipped(); });
    // The error popup has popped itself by then: popping again would pop
    // the lobby, the last scene, and end the game. A fresh lobby offers the
    // lesson again, faded in once the popup has gone (this node's schedules
    // wait for the lobby to run again).
    report->setOnErr([self] {
        self->scheduleOnce([](float) { MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); }); },
            0, "report_error");
    });
    report->connect();
}

void LobbyTutorialLesson::openSkipped()
{
    // Partner is the default branch: start refuses kind 0, so the four kinds of lessonOf are the
    // only ones that get here.
    switch (m_lesson.kind) {
    case UserTutorialData::kKindFoppery:
        MyTransition::fadeReplace([] {
            const auto& foppery = screens().foppery;
            return foppery ? foppery() : nullptr;
        });
        break;
    case UserTutorialData::kKindGuardianBattle:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::TutorialGuardianTop); });
        break;
    case UserTutorialData::kKindGuild:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Guild); });
        break;
    default:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Partner); });
        break;
    }
}

void LobbyTutorialLesson::dropOverlay()
{
    m_talk = nullptr;
    // Removing the layer takes its children along, so their pointers are cleared with it. The null
    // tests make a second call do nothing.
    if (m_dim) {
        m_dim->removeFromParent();
        m_dim = nullptr;
        m_finger = nullptr;
        m_arrow = nullptr;
    }
    if (m_tutorialData) {
        m_tutorialData->removeFromParent();
        m_tutorialData = nullptr;
    }
}
