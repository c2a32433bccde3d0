/*
 * Plays the end of the co-op lesson: a result screen and then a friend popup, filled from values
 * made here or already stored. The base result class runs its own sections, and act() steps in at
 * two of them: 9 gets the guide's talk laid over it, 18 is passed over. The talk's end opens the
 * friend popup, and closing that lets the covered result run its scheduled nextScene(). Each
 * screen has its own overlay with the arrow and finger as children. One-shot flags keep repeated
 * taps and callbacks from opening or leaving twice.
 */
#include "tutorial/lessons/coop/BattleTutorialEachResultScene.h"

#include "core/AnswerFieldRegistry.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/coop/CoopLessonReport.h"
#include "tutorial/tours/NpcTourWindow.h"

#include "avatar/AvatarAnim.h"
#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultBadges.h"
#include "battle/requests/BattleUtil.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/DefineBattle.h"
#include "friend/data/FriendBase.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <climits>
#include <string>

namespace {

constexpr int kOverlayZ = INT_MAX;

// Serves as the pointer's distance from its target: a node 80 high gives 40. Null gives 0, so
// callers can work it out before pointAt tests the target.
float halfHeight(const engine::Node* node)
{
    return node ? node->getContentSize().height / 2 : 0;
}

engine::Sprite* pictureOfTheRunningScreen()
{
    engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender();
    if (snapshot == nullptr || snapshot->getTexture() == nullptr)
        return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(snapshot->getTexture());
    // A render texture comes out upside down when drawn as a sprite, so the picture is flipped
    // back.
    if (sprite)
        sprite->setFlippedY(true);
    return sprite;
}

// The overlay, hidden, its pointers hidden children.
void makeOverlay(engine::RefPtr<BubbleNodeLayer>& overlay, BarPointedArrow*& arrow, BarPointedFinger*& finger)
{
    const NpcTourWindow::Overlay made = NpcTourWindow::createOverlay();
    overlay = made.layer;
    arrow = made.arrow;
    finger = made.finger;
}

// Takes either kind of pointer and finds the concrete type for setPointMove. If the pointer or the
// target is null nothing happens, and a hidden pointer stays hidden.
void pointAt(engine::Node* pointer, engine::Node* target, float angle, float distance)
{
    if (pointer == nullptr || target == nullptr)
        return;
    pointer->setVisible(true);
    if (auto* arrow = dynamic_cast<BarPointedArrow*>(pointer))
        arrow->setPointMove(target, angle, distance, true, BarPointedBase::kNodeMoveTime);
    else if (auto* finger = dynamic_cast<BarPointedFinger*>(pointer))
        finger->setPointMove(target, angle, distance, true, BarPointedBase::kNodeMoveTime);
}

// The skip's destination. The normal way out, nextScene(), opens QuestStageSelectCoopLesson
// instead.
void leaveForTheStageMap()
{
    MyTransition::openAndCloseReplace([] { return SceneTable::create(SceneTable::Screen::QuestStageSelect); }, true);
}

} // namespace

// ---- The result ----

MyScene* BattleTutorialEachResultScene::scene()
{
    return wrap(create(), pictureOfTheRunningScreen(), kSceneName);
}

BattleTutorialEachResultScene* BattleTutorialEachResultScene::create()
{
    auto* screen = new BattleTutorialEachResultScene();
    return engine::autoreleaseIfInitialised(screen, screen->init());
}

// Before and after are given the same values, so the screen has no gain to show. Rank 12 with exp
// 340 and nextExp 500 gives 12 and 340 on both sides and an experience table of "12" to 500. With
// nextExp at 0 or below no table is set.
BattleResult* BattleTutorialEachResultScene::makeResult(std::uint16_t rank, std::int32_t exp, std::int32_t nextExp)
{
    BattleResult* result = BattleResult::create();
    if (result == nullptr)
        return nullptr;
    result->setRankData(VariantMap { { "before_rank", static_cast<int>(rank) }, { "before_exp", exp },
        { "after_rank", static_cast<int>(rank) }, { "after_exp", exp } });
    if (nextExp > 0)
        result->setExpTable(VariantMap { { std::to_string(rank), nextExp } });
    const DefineBattle define = DefineBattleUtil::getDefine();
    result->setPointData(VariantMap { { "coin_bonus_up", std::string("1") } });
    // The keys are the evaluation numbers of the battle define written as text, so they follow
    // that data instead of being fixed here.
    result->setEvaluationData(VariantMap { { std::to_string(static_cast<int>(define.DEF_BATTLE_EVALUATION_COOPERATION)), std::string("1") },
        { std::to_string(static_cast<int>(define.DEF_BATTLE_EVALUATION_NO_INJURIES)), std::string("1") } });
    // Four slots, "0" to "3", each holding an empty object as text.
    result->setTreasureData(VariantMap { { "0", std::string("{}") }, { "1", std::string("{}") },
                                { "2", std::string("{}") }, { "3", std::string("{}") } },
        VariantMap {});
    return result;
}

BattleTutorialEachResultScene::~BattleTutorialEachResultScene() = default;

bool BattleTutorialEachResultScene::init()
{
    const engine::RefPtr<UserAvatar> me(UserAvatar::createWithNowAvatar());
    // Without a current avatar the result is made from zeros, which also leaves out the experience
    // table.
    BattleResult* result = me ? makeResult(me->getRank(), me->getExp(), me->getNextExp()) : makeResult(0, 0, 0);
    if (result == nullptr || !BattleResultScene::init(result))
        return false;
    if (AvatarAnim* figure = getAvatarFigure())
        figure->changeAppearance(AvatarData::getAppearanceData());
    // The overlay is made but not yet added; setTutorialMessageWindow adds it when there is a page
    // to show.
    makeOverlay(m_overlay, m_arrow, m_finger);
    if (!m_overlay)
        return false;
    m_text = TutorialTextManager::getInstance()->getEachText(CoopLessonReport::lessonFlag());
    return true;
}

// Prepares the overlay for a page and opens it with skip() as the skip handler. It can be called
// again: the overlay is added only while this screen is not its parent, and the touch layer, arrow
// and finger of an earlier page are cleared first.
NpcMessageWindow* BattleTutorialEachResultScene::setTutorialMessageWindow(TutorialTextModel* text)
{
    if (m_overlay->getParent() != this) {
        addChild(m_overlay.get(), kOverlayZ);
        m_overlay->scheduleUpdate();
        ++m_overlayAdds;
    }
    m_overlay->removeTouchLayer();
    m_overlay->refresh();
    if (m_arrow)
        m_arrow->setVisible(false);
    if (m_finger)
        m_finger->setVisible(false);
    return NpcTourWindow::openText(m_overlay.get(), text, [this] { skip(); });
}

void BattleTutorialEachResultScene::act(std::uint8_t section)
{
    // Nothing of the ordinary result's friend requests: the lesson has its own.
    if (section == 18) {
        nextSectionImmediate();
        return;
    }
    // The base plays the section first and the talk is then opened over it. Sections other than 9
    // and 18 are left wholly to the base.
    BattleResultScene::act(section);
    if (section != 9)
        return;
    TutorialTextModel* page = m_text ? m_text->getTextData(kResultPage) : nullptr;
    NpcMessageWindow* window = page ? setTutorialMessageWindow(page) : nullptr;
    // Shared by the talk's end and by the case where no window could be opened, so a missing text
    // or page still leads on to the friend popup.
    const auto end = [this] {
        m_overlay->removeTouchLayer();
        m_overlay->endFloatNodeAll();
        m_overlay->setVisible(false);
        if (m_arrow)
            m_arrow->setVisible(false);
        // The popup is opened from the scheduler, not from inside the message window's own
        // callback.
        scheduleOnce([this](float) { callbackFriendPopup(); }, 0, "friendPopup");
    };
    if (window == nullptr) {
        end();
        return;
    }
    window->setMsgFunc(1, [this] {
        // The bonus may be null: then nothing is floated, and pointAt leaves the arrow hidden.
        engine::Node* bonus = getCooperationBonus();
        if (bonus)
            m_overlay->floatNode(bonus, 0);
        pointAt(m_arrow, bonus, 180, halfHeight(bonus));
    });
    window->setOnMsgEnd(end);
}

void BattleTutorialEachResultScene::callbackFriendPopup()
{
    // Besides a second call, this stops a popup from opening after a skip has already begun to
    // leave.
    if (m_friendShown || m_left)
        return;
    m_friendShown = true;
    MyScene* popup = BattleTutorialEachFriendApplyPopup::scene();
    // Without a popup there is nothing to wait for, so the result leaves at once.
    if (popup == nullptr) {
        nextScene();
        return;
    }
    engine::Director::getInstance()->pushScene(popup);
    // The result is covered, and so paused, until the popup has gone.
    scheduleOnce([this](float) { nextScene(); }, 0, "nextScene");
}

// Shares m_left with skip(), so only the first of the two ways out is taken.
void BattleTutorialEachResultScene::nextScene()
{
    if (m_left)
        return;
    m_left = true;
    MyTransition::openAndCloseReplace([] { return SceneTable::create(SceneTable::Screen::QuestStageSelectCoopLesson); }, true);
}

void BattleTutorialEachResultScene::skip()
{
    if (m_left)
        return;
    // Set before the report is sent, so nextScene() cannot open the other stage map while the
    // report is under way.
    m_left = true;
    CoopLessonReport::send(this, [] { leaveForTheStageMap(); });
}

// ---- The friend request ----

MyScene* BattleTutorialEachFriendApplyPopup::scene()
{
    BattleTutorialEachFriendApplyPopup* popup = create();
    if (popup == nullptr)
        return nullptr;
    // The picture is taken before the popup is pushed, while the result is still the running
    // screen.
    MyScene* scene = sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName(kSceneName);
    return scene;
}

BattleTutorialEachFriendApplyPopup* BattleTutorialEachFriendApplyPopup::create()
{
    auto* popup = new BattleTutorialEachFriendApplyPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

// Maps the pair's avatar fields onto those of a friend's status: total_point becomes hp,
// avatar_name becomes name and avatar_rank becomes rank. A pair with total_point "5200" and
// avatar_rank "14" gives hp "5200" and rank "14". The defaults are "0" for the numbers and an
// empty name. The login time is written from year down to second in Japan time.
FriendApplyBase* BattleTutorialEachFriendApplyPopup::makeCandidate(const VariantMap& tutorialMap, std::int32_t now)
{
    const VariantMap pair
        = ServerResponse::getMap(ServerResponse::getMap(tutorialMap, "pair_data"), AnswerFieldRegistry::kAvatarData);
    VariantMap status {
        { "hp", ServerResponse::getString(pair, "total_point", "0") },
        { "name", ServerResponse::getString(pair, "avatar_name", "") },
        { "rank", ServerResponse::getString(pair, "avatar_rank", "0") },
        { "appear_data", ServerResponse::getMap(pair, "appear_data") },
        { "last_login_date", DateTime::format("YmdHis", now, DateTime::TimeDiff::Japan) },
    };
    return FriendApplyBase::create(VariantMap { { "status_data", std::move(status) } });
}

BattleTutorialEachFriendApplyPopup::~BattleTutorialEachFriendApplyPopup() = default;

bool BattleTutorialEachFriendApplyPopup::init()
{
    // Calls PopupBaseScene's init directly, not FriendApplyScene's, so the scene kind, the
    // candidate and the bulk flag are set here, before makePopup() builds the popup.
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_sceneKind = BattleResultScene::kFriendApplyKind;
    FriendApplyBase* candidate
        = makeCandidate(BattleUtil::getInstance()->getTutorialMap(), ServerTime::getInstance()->getNow());
    if (candidate == nullptr)
        return false;
    m_candidates.emplace_back(candidate);
    m_bulk = false;
    makePopup();
    // makePopup() leaves its result in m_basePopup, so a null there means that no popup was built.
    if (m_basePopup == nullptr)
        return false;
    makeOverlay(m_overlay, m_arrow, m_finger);
    if (!m_overlay)
        return false;
    m_text = TutorialTextManager::getInstance()->getEachText(CoopLessonReport::lessonFlag());
    return true;
}

// The guide waits until the popup has finished growing, and m_opened lets the lesson's part run
// once even if the base reports the end of scaling again.
void BattleTutorialEachFriendApplyPopup::onEndScaling()
{
    FriendApplyScene::onEndScaling();
    if (m_opened)
        return;
    m_opened = true;
    addChild(m_overlay.get(), kOverlayZ);
    m_overlay->removeTouchLayer();
    m_overlay->refresh();
    TutorialTextModel* page = m_text ? m_text->getTextData(kFriendPage) : nullptr;
    NpcMessageWindow* window = page ? NpcTourWindow::openText(m_overlay.get(), page, nullptr) : nullptr;
    // Runs when the talk ends, or at once when there is no window. It moves the guide from the
    // whole popup to its No button. If the frame is no PopupBase or has no such button, the
    // overlay is hidden so that it does not stay over the popup.
    const auto end = [this] {
        m_overlay->removeTouchLayer();
        m_overlay->endFloatNodeAll();
        if (m_arrow)
            m_arrow->setVisible(false);
        auto* frame = dynamic_cast<PopupBase*>(m_basePopup);
        engine::Node* no = frame ? frame->getNoButton() : nullptr;
        if (no != nullptr) {
            m_overlay->setVisible(true);
            m_overlay->floatNode(no, 0);
            pointAt(m_finger, no, 130, halfHeight(no));
        } else {
            m_overlay->setVisible(false);
        }
    };
    if (window == nullptr) {
        end();
        return;
    }
    window->setMsgFunc(1, [this] {
        if (m_basePopup)
            m_overlay->floatNode(m_basePopup, 0);
        pointAt(m_arrow, m_basePopup, 180, halfHeight(m_basePopup));
    });
    window->setOnMsgEnd(end);
}

void BattleTutorialEachFriendApplyPopup::callbackYes(engine::Ref*)
{
    nextScene();
}

void BattleTutorialEachFriendApplyPopup::callbackNo(engine::Ref*)
{
    nextScene();
}

void BattleTutorialEachFriendApplyPopup::nextScene()
{
    // Yes and No both come here. Without this test a second tap could ask for another pop after
    // the popup has already closed.
    if (m_closed)
        return;
    m_closed = true;
    m_overlay->endFloatNodeAll();
    m_overlay->setVisible(false);
    // Uncovers the result screen, whose scheduled nextScene() can then run.
    popOnce(nullptr);
}
