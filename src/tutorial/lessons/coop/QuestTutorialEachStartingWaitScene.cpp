/*
 * Builds a waiting room from the stored lesson battle data, seats the player and the partner, and
 * lays an overlay with a finger and an arrow on top. When the entry transition first finishes, it
 * checks that the lesson's texts are present, fetches them if not, and opens the talk, whose
 * message hooks point at the pair icon and the start button. The start tap and the skip both test
 * and set m_left, so whichever comes first shuts out the other.
 */
#include "tutorial/lessons/coop/QuestTutorialEachStartingWaitScene.h"

#include "core/AnswerFieldRegistry.h"
#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/coop/CoopLessonReport.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/tours/TutorialEachTextDownload.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleUtil.h"
#include "core/NumberFormat.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomGuardian.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/ui/Button.h"

#include <climits>
#include <string>

namespace {

std::uint64_t lessonFlag()
{
    return CoopLessonReport::lessonFlag();
}

} // namespace

MyScene* QuestTutorialEachStartingWaitScene::scene()
{
    QuestTutorialEachStartingWaitScene* layer = create();
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("QuestTutorialEachStartingWaitScene");
    scene->setKeyEnabled(false);
    scene->addChild(layer);
    return scene;
}

QuestTutorialEachStartingWaitScene* QuestTutorialEachStartingWaitScene::create()
{
    auto* layer = new QuestTutorialEachStartingWaitScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson());
}

QuestTutorialEachStartingWaitScene::~QuestTutorialEachStartingWaitScene() = default;

bool QuestTutorialEachStartingWaitScene::initLesson()
{
    const VariantMap lesson = BattleUtil::getInstance()->getTutorialMap();
    const VariantMap roomData = ServerResponse::getMap(lesson, "room_data");
    // A lesson battle without its room is nothing to wait for.
    if (roomData.empty())
        return false;
    BattleRoom* room = BattleRoom::create(roomData);
    if (!room || !QuestStartingWaitScene::init(room, true))
        return false;
    // Both steps work on the base scene's room and background, so they come after its init.
    placeOwnAvatar();
    joinPartner(ServerResponse::getMap(lesson, "pair_data"));
    NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    // A missing overlay fails the whole scene, which is why later code uses m_overlay unchecked
    // but tests the finger and the arrow.
    if (!overlay.layer)
        return false;
    m_overlay = overlay.layer;
    m_finger = overlay.finger;
    m_arrow = overlay.arrow;
    addChild(m_overlay, INT_MAX);
    return true;
}

void QuestTutorialEachStartingWaitScene::placeOwnAvatar()
{
    RoomAvatar* own = getMyAvatar();
    RoomGuardian* guardian = getMyGuardian();
    // Without both views the player is not entered in the room either.
    if (!own || !guardian)
        return;
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    getRoom()->joinEntrant(1, avatarId);
    own->setReadyFlg(true);
    addReadyView(avatarId, true, true);
    addOwnPlate();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The screen's centre in the background's coordinates. The player stands a quarter of the
    // visible width to its left, and joinPartner puts the partner as far to its right: with a
    // width of 640 and a centre x of 320, they stand at 160 and 480.
    const engine::Vec2 centre = getBg()->convertToNodeSpace(
        engine::Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y));
    own->setPosition(centre - engine::Vec2(visible.width * 0.25f, 0));
    // Derived from the avatar's position, so the avatar has to be placed first.
    guardian->setPosition(own->getPosition() - RoomBgBase::kGuardianShiftPos);
    own->setVisible(true);
    own->playMotionLogin(false, nullptr);
    guardian->setVisible(true);
    guardian->playMotionLogin(false);
}

void QuestTutorialEachStartingWaitScene::joinPartner(const VariantMap& pairData)
{
    const VariantMap avatar = ServerResponse::getMap(pairData, AnswerFieldRegistry::kAvatarData);
    m_partnerId = static_cast<std::uint32_t>(ServerResponse::getIVal(avatar, "avatar_id", 0));
    // An id of 0 means the answer carried none, and the player's own id would pair them with
    // themselves; in both cases the room opens without a partner.
    if (m_partnerId == 0 || m_partnerId == UserData::getInstance()->getAvatarId())
        return;
    getRoom()->joinEntrant(2, m_partnerId);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Vec2 centre = getBg()->convertToNodeSpace(
        engine::Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y));
    // A copy, because the position and the ready mark are added to the pair data before it is
    // drawn like any other member.
    VariantMap member = pairData;
    member["pos_x"] = NumberFormat::fixed(centre.x + visible.width * 0.25f);
    member["pos_y"] = NumberFormat::fixed(centre.y);
    member["ready"] = std::string("1");
    callbackDrawAvatar(member, getRoom()->isEntrant(m_partnerId));
    if (RoomAvatar* partner = findAvatar(m_partnerId))
        partner->setReadyFlg(true);
}

void QuestTutorialEachStartingWaitScene::onEnterTransitionDidFinish()
{
    // Read before the base handler runs, so the choice rests on the state at entry whatever that
    // handler does to it.
    const bool joined = isJoined();
    QuestStartingWaitScene::onEnterTransitionDidFinish();
    if (joined || m_left)
        return;
    setJoined(true);
    if (TutorialTextManager::getInstance()->isExistsEachText(lessonFlag())) {
        talk();
        return;
    }
    // The quest entry's free join may have come before its talk's texts did.
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts) {
        talk();
        return;
    }
    texts->setEndRemoveFlg(true);
    texts->setTutorialFlg(lessonFlag());
    // The talk opens on a later scheduler tick, not inside the request's own callback.
    texts->setOnSuccessCallback([this] { scheduleOnce([this](float) { talk(); }, 0, "lessonTalk"); });
    addChild(texts, INT_MAX);
    texts->connect();
}

// Looks two levels down by tag, from the avatar to its plate to the icon, and gives null if any of
// them is missing; the talk then shows no arrow for it.
engine::Node* QuestTutorialEachStartingWaitScene::pairIcon() const
{
    engine::Node* plate = getMyAvatar() ? getMyAvatar()->getChildByTag(kPlateTag) : nullptr;
    return plate ? plate->getChildByTag(kTeamIconTag) : nullptr;
}

engine::Node* QuestTutorialEachStartingWaitScene::startButton() const
{
    return getMenu() ? getMenu()->getPushBattleStart() : nullptr;
}

void QuestTutorialEachStartingWaitScene::talk()
{
    m_overlay->setVisible(true);
    NpcMessageWindow* window = NpcTourWindow::openPage(m_overlay, lessonFlag(), kTalkText,
        [this] { skip(); },
        [this] {
            // The arrow gives way to the finger, which appears only if the start button exists.
            if (m_arrow)
                m_arrow->setVisible(false);
            if (engine::Node* button = startButton(); button && m_finger) {
                m_finger->setPointMove(button, 320, 25, false, BarPointedBase::kNodeMoveTime);
                m_finger->setVisible(true);
            }
        });
    if (!window)
        return;
    window->setMsgFunc(kPairIconMessage, [this] {
        engine::Node* icon = pairIcon();
        if (!icon || !m_arrow)
            return;
        m_overlay->floatNode(icon, 0);
        // The distance grows with half the icon's width: an icon 40 wide gives 10 + 20 = 30.
        m_arrow->setPointMove(icon, 90, 10 + icon->getContentSize().width * 0.5f, false, BarPointedBase::kNodeMoveTime);
        m_arrow->setVisible(true);
    });
    window->setMsgFunc(kStartMessage, [this] {
        // Ends the pair icon's float first, so that the button alone is raised, and does so even
        // when there is no button to point at.
        m_overlay->endFloatNodeAll();
        engine::Node* button = startButton();
        if (!button || !m_arrow)
            return;
        m_overlay->floatNode(button, 0);
        m_arrow->setPointMove(button, 0, button->getContentSize().height * 0.5f, false, BarPointedBase::kNodeMoveTime);
        m_arrow->setVisible(true);
    });
}

void QuestTutorialEachStartingWaitScene::skip()
{
    if (m_left)
        return;
    // Set before the report goes out, so a start tap made while the answer is pending does
    // nothing.
    m_left = true;
    CoopLessonReport::send(this, [this] { callbackReturnStageSelect(); });
}

void QuestTutorialEachStartingWaitScene::callbackStart()
{
    // Once: the fade is on its way after the first tap.
    if (m_left)
        return;
    m_left = true;
    // The start message's hook leaves the button floated and nothing in the talk undoes it, so the
    // float ends here before the overlay is hidden.
    m_overlay->endFloatNodeAll();
    m_overlay->setVisible(false);
    MyTransition::fadeReplace([]() -> engine::Scene* {
        return TutorialBattleDownloadScene::scene(TutorialBattleDownloadScene::kCoopBattle);
    });
}

// Tests no flag itself; on the skip's path m_left is already set when the report calls this.
void QuestTutorialEachStartingWaitScene::callbackReturnStageSelect()
{
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::QuestStageSelect); });
}
