/*
 * Plays a short script over the waiting room and ends it by fading to the battle download. The
 * first section starts inside initLesson; the fade's and the talk's callbacks bring on the next
 * ones until StartTouch waits for the start button. The button's companion choice, a skipped talk
 * and the NextScene section all finish in nextScene, which acts once and sees that there is a
 * companion.
 */
#include "tutorial/lessons/mainquest/TutorialQuestStartingWaitScene.h"

#include "tutorial/lessons/mainquest/TutorialMainQuestBattle.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestParts.h"
#include "tutorial/lessons/mainquest/TutorialQuestRoomScenes.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/requests/BattleReadyWaiting.h"
#include "quest/data/QuestAvatarData.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomGuardian.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/RefPtr.h"
#include "engine/ui/Button.h"

#include <utility>

namespace {

constexpr std::uint32_t kStartText = 5;
constexpr std::uint32_t kRetryText = 99;
// The message within page kStartText at which the arrow goes to the start button; the retry page
// has no such step.
constexpr std::uint16_t kStartMessage = 3;

} // namespace

std::vector<int> TutorialQuestStartingWaitScene::sectionsOf(std::uint8_t type)
{
    switch (type) {
    case kTypeFirst:
        return { FadeOut, StartComment, StartTouch };
    case kTypeRetry:
        return { FadeOut, RetryComment, StartTouch };
    case kTypeSkip:
        return { FadeOut, NextScene };
    default:
        return {};
    }
}

// The layer comes first, so an unknown section type or a failed init returns null before a scene
// is made.
MyScene* TutorialQuestStartingWaitScene::scene(BattleRoom* room, std::uint8_t sectionType)
{
    TutorialQuestStartingWaitScene* layer = create(room, sectionType);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (!scene)
        return nullptr;
    scene->setName("TutorialQuestStartingWaitScene");
    scene->addChild(layer);
    return scene;
}

TutorialQuestStartingWaitScene* TutorialQuestStartingWaitScene::create(BattleRoom* room, std::uint8_t sectionType)
{
    auto* layer = new TutorialQuestStartingWaitScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson(room, sectionType));
}

TutorialQuestStartingWaitScene::~TutorialQuestStartingWaitScene() = default;

// The order matters: the list is checked before the room is built, and playSection comes last
// because its sections use m_overlay without a null check.
bool TutorialQuestStartingWaitScene::initLesson(BattleRoom* room, std::uint8_t sectionType)
{
    m_sections = sectionsOf(sectionType);
    if (m_sections.empty() || !QuestStartingWaitScene::init(room, true))
        return false;
    KeyBoardBase* lock = KeyBoardBase::create(99);
    // The empty handler takes the back key and does nothing with it.
    lock->setCallBackAndroidBackKey([] {});
    lock->setName(kLockKeyBoardName);
    addChild(lock);
    if (RoomAvatar* own = getMyAvatar()) {
        own->setVisible(true);
        own->playMotionLogin(false, nullptr);
    }
    if (RoomGuardian* guardian = getMyGuardian()) {
        guardian->setVisible(true);
        guardian->playMotionLogin(false);
    }
    // A local carrier only: its three pointers are copied to the members below.
    TutorialQuestLessonOverlay overlay;
    if (!overlay.build(this, kOverlayZ))
        return false;
    m_overlay = overlay.layer;
    m_finger = overlay.finger;
    m_arrow = overlay.arrow;
    m_index = 0;
    playSection();
    return true;
}

BattleReadyWaiting* TutorialQuestStartingWaitScene::createWaitingSocket(BattleRoom*) { return nullptr; }

// Calls the engine's layer directly and so passes over QuestStartingWaitScene's own version.
void TutorialQuestStartingWaitScene::onEnterTransitionDidFinish()
{
    // Nobody else comes: no socket, no presence check.
    engine::Layer::onEnterTransitionDidFinish();
}

void TutorialQuestStartingWaitScene::playSection()
{
    switch (getCurrentSection()) {
    case FadeOut:
        m_overlay->fadeOut([this] { nextPlaySectionLine(); });
        break;
    case StartComment:
        comment(kStartText, true);
        break;
    case RetryComment:
        comment(kRetryText, false);
        break;
    case StartTouch:
        startTouch();
        break;
    case NextScene:
        nextScene();
        break;
    default:
        break;
    }
}

// On the last section the index stays put, so that section remains the current one.
void TutorialQuestStartingWaitScene::nextPlaySectionLine()
{
    if (m_index + 1 >= m_sections.size())
        return;
    ++m_index;
    playSection();
}

engine::Node* TutorialQuestStartingWaitScene::startButton() const
{
    return getMenu() ? getMenu()->getPushBattleStart() : nullptr;
}

// A skip on the first visit adds the lesson's companion before leaving; after a defeat that is
// left to nextScene. Either way there is no double: once the first has put one entry in the list,
// nextScene finds it not empty and adds none.
void TutorialQuestStartingWaitScene::comment(std::uint32_t page, bool companionOnSkip)
{
    NpcMessageWindow* window = TutorialMainQuestParts::talk(
        m_overlay, m_arrow, page,
        [this, companionOnSkip] {
            if (companionOnSkip)
                addLessonCompanion();
            nextScene();
        },
        [this] { nextPlaySectionLine(); });
    if (window && page == kStartText)
        window->setMsgFunc(kStartMessage, [this] {
            if (engine::Node* button = startButton()) {
                m_overlay->floatNode(button, 0);
                TutorialMainQuestParts::point(m_arrow, button, 0, 10);
            }
        });
}

// The finger needs the button, but joining and enabling the start do not depend on it.
void TutorialQuestStartingWaitScene::startTouch()
{
    if (engine::Node* button = startButton()) {
        m_overlay->floatNode(button, 0);
        TutorialMainQuestParts::point(m_finger, button, 315, 20);
    }
    setJoined(true);
    if (getMenu())
        getMenu()->setBattleStartEnabled(true);
}

// m_choosing is set before the popup opens and is not cleared here, so a second tap cannot open
// another. The selection passed back is not read: nextScene works from companions() alone.
void TutorialQuestStartingWaitScene::callbackStart()
{
    if (m_choosing || m_left)
        return;
    m_choosing = true;
    m_overlay->endFloatNodeAll();
    if (m_finger)
        m_finger->setVisible(false);
    // The lesson's battle is fought beside its own companion, whatever was chosen.
    TutorialQuestCpuSelectScene::addNowScene(this, getRoom(), 1, [this](const QuestCpuSelectScene::Selection&) {
        nextScene();
        return true;
    });
}

// The companion becomes a child of this scene as well as an entry in the list. If it cannot be
// created, the list is left as it was.
void TutorialQuestStartingWaitScene::addLessonCompanion()
{
    QuestAvatarData* companion = QuestAvatarData::create(0, 0, kCompanionNpcId, 1);
    if (!companion)
        return;
    addChild(companion);
    companions().emplace_back(companion);
}

// Reached from the script, a skip and the choice popup; m_left lets the first call through and
// drops the rest. An empty list is filled before it is copied.
void TutorialQuestStartingWaitScene::nextScene()
{
    if (m_left)
        return;
    m_left = true;
    if (companions().empty())
        addLessonCompanion();
    // The room is held by a RefPtr and the list is copied, so the fade's lambda needs nothing from
    // this scene when it runs.
    const engine::RefPtr<BattleRoom> room(getRoom());
    const Companions chosen = companions();
    MyTransition::fadeReplace([room, chosen]() -> engine::Scene* {
        return TutorialMainQuestBattleDownloadScene::scene(room.get(), chosen);
    });
}
