/*
 * Scripts the co-op lesson's battle on top of TutorialBattleSceneBase as a fixed list of sections.
 * A section's function opens a talk, sets up the battle state the lesson needs or waits for the
 * player, and the next section is asked for from a talk's end, a touch, a chat callback or a
 * battle event. Several callbacks first test which section is current, so an event that comes late
 * or twice is dropped. Avatars, the enemy and views are looked up when needed and may be null, in
 * which case the script mostly moves on without them. m_leaving lets the battle be left once,
 * either to the result or by the skip.
 */
#include "tutorial/lessons/coop/BattleTutorialEachScene.h"

#include "tutorial/TutorialController.h"
#include "tutorial/battle/BattleTutorialCharacter.h"
#include "tutorial/battle/BattleTutorialPreload.h"
#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/coop/BattleTutorialEachResultScene.h"
#include "tutorial/lessons/coop/CoopLessonReport.h"

#include "avatar/NpcMessageWindow.h"
#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleGuardianSummonManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/view/BattleAvatarLayer.h"
#include "battle/view/BattleAvatarLayerManager.h"
#include "battle/view/BattleAvatarParameter.h"
#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingStamp.h"
#include "battle/view/BattleStagingSummonChance.h"
#include "battle/view/BattleSubjectAnim.h"
#include "core/MyListener.h"
#include "data/Define.h"
#include "battle/flow/BattleChat.h"
#include "room/screens/ChatStampLayer.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"

#include <map>
#include <string>

namespace ev = BattleEventName;
using Script = TutoSection;

namespace {

constexpr std::uint16_t kFilterInbound = 128;
constexpr float kPointerMove = 0.2f;
// The bonus stamps of the lesson: always the first rate's kind, from the
// first favourite page.
const std::vector<std::uint16_t> kBonusRates { 1000, 0, 0 };
constexpr std::uint8_t kBonusPage = 1;

// Gives the distance for point(): a target 60 high yields 30. Null yields 0, so the distance can
// be worked out before point() tests the target.
float halfHeight(const engine::Node* node)
{
    return node ? node->getContentSize().height / 2 : 0;
}

} // namespace

MyScene* BattleTutorialEachScene::scene(BattleRoom* room, BattleTutorialPreload* preload)
{
    return sceneOf(new BattleTutorialEachScene(), room, preload, kSceneName);
}

// Registers this battle under the co-op kind, so the download scene can open it from the room and
// the preload. The lambda names engine::Scene* as its return type because scene() returns the
// derived type.
void BattleTutorialEachScene::install()
{
    TutorialBattleDownloadScene::setBattleSceneBuilder(TutorialBattleDownloadScene::kCoopBattle,
        [](BattleRoom* room, BattleTutorialPreload* preload) -> engine::Scene* { return scene(room, preload); });
}

// The cursor is an index into this list: 0 is Opening, 3 is FlickGuide, 15 is Closing. The order
// carries state from one section to the next. BurstTarget readies the burst that BurstWarning
// explains, StampBonus draws the stamps that StampBonusPlay asks for, and the sent stamp fills the
// energy that GuardianSummon points at.
std::vector<TutoSection> BattleTutorialEachScene::sectionOrder()
{
    return { Script::Opening, Script::ChangeRequest, Script::ChangeResponce, Script::FlickGuide, Script::ChangeWait,
        Script::ChangeEnd, Script::BurstTarget, Script::BurstWarning, Script::BurstEnd, Script::StampBonus,
        Script::StampBonusPlay, Script::StampBonusEnd, Script::GuardianSummonPair, Script::GuardianSummon,
        Script::Clear, Script::Closing };
}

bool BattleTutorialEachScene::init(BattleRoom* room, BattleTutorialPreload* preload)
{
    if (!TutorialBattleSceneBase::init(room, preload))
        return false;
    setSkipMode(2);
    const std::map<Script, SectionFunc> lessons {
        { Script::ChangeRequest, [this] { tutoChangeRequest(); } },
        { Script::ChangeResponce, [this] { tutoChangeResponce(); } },
        { Script::FlickGuide, [this] { tutoFlickGuide(); } },
        { Script::ChangeWait, [this] { tutoChangeWait(); } },
        { Script::ChangeEnd, [this] { tutoChangeEnd(); } },
        { Script::BurstTarget, [this] { tutoBurstTarget(); } },
        { Script::BurstWarning, [this] { tutoBurstWarning(); } },
        { Script::BurstEnd, [this] { tutoBurstEnd(); } },
        { Script::StampBonus, [this] { tutoStampBonus(); } },
        { Script::StampBonusPlay, [this] { tutoStampBonusPlay(); } },
        { Script::StampBonusEnd, [this] { tutoStampBonusEnd(); } },
        { Script::GuardianSummonPair, [this] { tutoGuardianSummonPair(); } },
        { Script::GuardianSummon, [this] { tutoGuardianSummon(); } },
        { Script::Clear, [this] { tutoClear(); } },
    };
    SectionList sections;
    for (const Script section : sectionOrder()) {
        const auto found = lessons.find(section);
        // A section without an entry in the map gets an empty function; here those are Opening and
        // Closing.
        sections.emplace_back(section, found == lessons.end() ? SectionFunc() : found->second);
    }
    setSections(std::move(sections));
    setTextSet(
        TutorialTextManager::getInstance()->getEachText(CoopLessonReport::lessonFlag()));
    // Reports that the enemies are all down, which moves the script on. As a child of the scene,
    // the listener lives as long as the scene keeps it.
    if (MyListener* enemies = MyListener::createToPriority(
            BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterEnemy, 0), 255)) {
        addChild(enemies);
        enemies->setCallBack(ev::SubjectDownEndAll, std::function<void()>([this] { callbackEnemyDownEndAll(); }));
    }
    if (BattleTutorialCharacterLayer* field = getTutorialCharaLayer())
        field->placementAvatarLayer();
    return true;
}

// Returns the section's enum value, not its place in the list, and -1 when no section is current.
int BattleTutorialEachScene::getSectionId() const
{
    return hasTutoSection() ? static_cast<int>(getSections()[getCursor()].first) : -1;
}

void BattleTutorialEachScene::describe(engine::DumpLine& line) const
{
    TutorialBattleSceneBase::describe(line);
    line.add("lesson", getSectionId());
}

// The roads follow the script by these lines.
void BattleTutorialEachScene::onTutoSectionStart(TutoSection section)
{
    TutorialController::log("co-op battle: lesson " + std::to_string(static_cast<int>(section)) + " (entry "
        + std::to_string(getCursor()) + ")");
}

// The own avatar is aimed at the first enemy before the script advances. Opening has no function
// of its own, so this call is what takes the script on from it.
void BattleTutorialEachScene::callbackSectionBattle()
{
    TutorialBattleSceneBase::callbackSectionBattle();
    BattleEnemy* enemy = firstEnemy();
    if (BattleAvatar* own = ownAvatar(); own && enemy)
        own->setTargetEnemy(enemy->getSubjectId());
    if (hasTutoSection())
        nextTutoSectionImmediate();
}

// ---- Leaving ----

void BattleTutorialEachScene::callbackTouchClearNext()
{
    nextScene();
}

void BattleTutorialEachScene::callbackTouchGameOver()
{
    nextScene();
}

void BattleTutorialEachScene::callbackTouchDropOut()
{
    nextScene();
}

// Clear, game over and drop-out all come here, so each of them leads to the same result screen.
// That screen is pushed over the battle, not put in its place. m_leaving is shared with the skip,
// so a tap after the skip opens no result.
void BattleTutorialEachScene::nextScene()
{
    if (m_leaving)
        return;
    m_leaving = true;
    if (MyScene* result = BattleTutorialEachResultScene::scene())
        engine::Director::getInstance()->pushScene(result);
}

// The skip bypasses the result screen, so the lesson is reported from here, and the stage map
// opens from the function handed to the report. The base's skip handling runs even if the battle
// is already being left.
void BattleTutorialEachScene::callbackTutorialSkip()
{
    TutorialBattleSceneBase::callbackTutorialSkip();
    if (m_leaving)
        return;
    m_leaving = true;
    CoopLessonReport::send(this, [] {
        MyTransition::openAndCloseReplace([] { return SceneTable::create(SceneTable::Screen::QuestStageSelect); }, true);
    });
}

// ---- Helpers ----

BattleAvatar* BattleTutorialEachScene::partner() const
{
    return getBattleChara() ? getBattleChara()->getAvatarManager()->getPairAvatar() : nullptr;
}

// Returns the first entry of the current wave that is not null, in the container's order. The
// burst sections rely on this giving the same enemy each time: tutoBurstTarget readies its burst
// and defendBurst later names its id.
BattleEnemy* BattleTutorialEachScene::firstEnemy() const
{
    const BattleEnemyWave* wave = getBattleChara() ? getBattleChara()->getEnemyManager()->getNowWaveData() : nullptr;
    if (wave == nullptr)
        return nullptr;
    for (const auto& [id, enemy] : wave->enemies)
        if (enemy)
            return enemy.get();
    return nullptr;
}

// Null while the field or its avatar layers are not there. Callers pass the result to lift() and
// point(), which accept null.
engine::Node* BattleTutorialEachScene::ownView() const
{
    BattleTutorialCharacterLayer* field = getTutorialCharaLayer();
    return field && field->getAvatarLayers() ? field->getAvatarLayers()->getMyLayer() : nullptr;
}

// A null target leaves the pointer as it was. The pointer itself must not be null, as it is used
// without a test.
void BattleTutorialEachScene::point(engine::Node* pointer, engine::Node* target, float angle, float distance)
{
    if (target == nullptr)
        return;
    pointer->setVisible(true);
    if (auto* arrow = dynamic_cast<BarPointedArrow*>(pointer))
        arrow->setPointMove(target, angle, distance, true, kPointerMove);
    else if (auto* finger = dynamic_cast<BarPointedFinger*>(pointer))
        finger->setPointMove(target, angle, distance, true, kPointerMove);
}

// Ignores null, so a lookup's result can be passed in untested.
void BattleTutorialEachScene::lift(engine::Node* node)
{
    if (node)
        getOverlay()->floatNode(node, 0);
}

// ---- The lessons ----

void BattleTutorialEachScene::tutoChangeRequest()
{
    // The partner's request is acted out here after a short delay by emitting the partner's own
    // event. If there is no partner the script still goes on.
    scheduleOnce(
        [this](float) {
            if (BattleAvatar* pair = partner())
                pair->emitListenerMyself(ev::AvatarSentChangeRequest);
            nextTutoSectionLater();
        },
        kLater, "tutoChangeRequest");
}

void BattleTutorialEachScene::tutoChangeResponce()
{
    // The arguments of talk() are the page, the functions tied to a message number, and the
    // function for the talk's end. The stamp is looked up only when message 2 comes up, so it need
    // not exist when the talk opens.
    talk(3,
        { { 2,
            [this] {
                auto* view = dynamic_cast<BattleAvatarLayer*>(ownView());
                engine::Node* stamp = view ? view->getStampEffect() : nullptr;
                lift(stamp);
                point(getArrow(), stamp, 180, halfHeight(stamp));
            } } },
        [this] {
            removeBubbleLayer();
            getArrow()->setVisible(false);
            nextTutoSectionImmediate();
        });
}

// Gives the instruction and then waits; callbackTargetLongTouch ends the section.
void BattleTutorialEachScene::tutoFlickGuide()
{
    instructFlickGuide();
}

void BattleTutorialEachScene::callbackTargetLongTouch(engine::Ref*)
{
    if (!isTutoSection(Script::FlickGuide))
        return;
    // The command view is opened and locked before the script moves on, because ChangeWait lifts
    // that view and shows the flick from its position.
    if (BattleCommandLayer* command = openCommandGuide())
        command->setViewLock(true);
    nextTutoSectionImmediate();
}

// Releases what the long-touch step had floated, then lifts the command view and shows the flick
// to the left. Without a command view the guide starts from the origin.
void BattleTutorialEachScene::tutoChangeWait()
{
    getOverlay()->endFloatNodeAll();
    engine::Node* command = getCommandView();
    lift(command);
    instructFlickLeft(command ? command->getPosition() : engine::Vec2());
    if (BattleAvatar* own = ownAvatar())
        if (MyListener* l = addListener(kChangeEndEvent, BattleRootEmitter::kFilterAvatar, own->getSubjectId()))
            l->setCallBack(
                ev::AvatarGuardChangeEnd, std::function<void()>([this] { callbackMyAvatarGuardChangeEnd(); }));
}

void BattleTutorialEachScene::callbackTargetFlick(engine::Ref*, std::int16_t degrees)
{
    // coopChangeAgrees decides from the current section and the flick's angle whether it counts as
    // agreeing; any other flick is dropped and the section goes on waiting.
    if (!hasTutoSection() || !TutorialBattleScript::coopChangeAgrees(getSections()[getCursor()].first, degrees))
        return;
    BattleAvatar* own = ownAvatar();
    BattleAvatar* pair = partner();
    if (own == nullptr || pair == nullptr)
        return;
    TutorialController::log("co-op battle: flick of " + std::to_string(degrees) + " degrees agrees");
    own->emitListenerMyself(ev::AvatarSentChangeAgree);
    // Starts the change with both guard flags turned over: if the own avatar has guard off and the
    // partner on, they end with on and off. The section itself ends later, in
    // callbackMyAvatarGuardChangeEnd.
    if (BattleTutorialCharacterLayer* field = getTutorialCharaLayer())
        field->runAvatarGuardChange(pair->getSubjectId(), own->getLine(),
            { { own->getSubjectId(), !own->getGuard() }, { pair->getSubjectId(), !pair->getGuard() } }, false);
    closeFlickGuide();
}

void BattleTutorialEachScene::callbackMyAvatarGuardChangeEnd()
{
    if (!isTutoSection(Script::ChangeWait))
        return;
    // This call comes from the very listener being removed, so the removal is put off until the
    // callback has returned.
    removeListenerLater(kChangeEndEvent, 649);
    nextTutoSectionLater();
}

void BattleTutorialEachScene::tutoChangeEnd()
{
    talk(4, {}, [this] {
        clearBubbleLayer();
        getOverlay()->setVisible(false);
        nextTutoSectionImmediate();
    });
}

// Makes the enemy's burst on the device and steers it so that the partner is the one hit. The
// script goes on even if no hits could be made, and tutoBurstWarning deals with a warning that
// never came.
void BattleTutorialEachScene::tutoBurstTarget()
{
    BattleEnemy* enemy = firstEnemy();
    BattleAvatar* own = ownAvatar();
    BattleAvatar* pair = partner();
    BattleCharacter* world = getBattleChara();
    // firstEnemy() reads from the battle character, so an enemy here also means that world is not
    // null.
    if (enemy != nullptr && pair != nullptr) {
        BattleAffectManager* hits = enemy->getAffect(
            SubjectAction::EnemyBurst, 10, world->getEnemyManager(), world->getAvatarManager(), true, false);
        if (hits != nullptr) {
            for (const auto& [index, hit] : hits->getNowAffect()) {
                // Hits aimed at the own avatar or the partner are changed and the rest are left
                // alone. With the own avatar as 1 and the partner as 2, hits on 1 and 2 both end
                // up on 2, while a hit on 3 stays as it is. Without an own avatar the partner's
                // hits still count.
                if (!hit || (hit->getTargetId() != pair->getSubjectId() && (!own || hit->getTargetId() != own->getSubjectId())))
                    continue;
                hit->setTargetId(pair->getSubjectId());
                // The damage is worked out from the partner's HP at this moment, not from a fixed
                // number.
                hit->setParam(TutorialBattleScript::coopBurstDamage(pair->getNowHp()));
            }
            // The steered hits are stored as the enemy's ready burst before the event announces
            // the target, so whoever handles the event finds them in place.
            enemy->setReadyOtherAffect(BattleSubject::OtherAffect::Burst, hits);
            enemy->emitListenerWhole(ev::ConnectBurstTargetEnemy, BattleRootEmitter::kFilterConnect, 0);
        }
    }
    nextTutoSectionLater();
}

// Has two ways out. If the own avatar's animation has a touch function, the player's touch runs
// defendBurst(). If it has none, the end of the talk moves the script on.
void BattleTutorialEachScene::tutoBurstWarning()
{
    auto* view = dynamic_cast<BattleAvatarLayer*>(ownView());
    talk(5,
        { { 2,
            [this, view] {
                engine::Node* warning = view ? view->getBurstWarning() : nullptr;
                lift(warning);
                point(getArrow(), warning, 180, halfHeight(warning));
            } } },
        [this, view] {
            clearBubbleLayer();
            getArrow()->setVisible(false);
            // The own avatar is lifted above the dimming because it is what the player has to
            // touch next.
            lift(view);
            // Without the warning's touch (the burst never reached the own
            // avatar) no touch could move the lesson on: it goes on by itself.
            if (!m_defenceArmed) {
                TutorialController::log("co-op battle: no burst warning to defend");
                nextTutoSectionLater();
            }
        });
    BattleSubjectAnim* rig = view ? view->getAnim() : nullptr;
    // A touch function on the animation is taken as the sign that the burst warning is up. The
    // flag is what the talk's end function reads to choose between waiting and going on.
    m_defenceArmed = rig != nullptr && static_cast<bool>(rig->getTouchFunc());
    if (!m_defenceArmed)
        return;
    // The existing touch function is copied before it is replaced and is called first, so the
    // warning's own reaction still happens and the lesson's follows it.
    const BattleSubjectAnim::Callback warned = rig->getTouchFunc();
    rig->setTouchFunc([this, warned] {
        warned();
        defendBurst();
    });
}

// The partner is told to run the defence against the first enemy, and then both avatars are told
// that it succeeded. The values travel as text, so an enemy with id 3 is sent as "3". If one of
// the three is missing the events are left out, but the section still ends.
void BattleTutorialEachScene::defendBurst()
{
    removeBubbleLayer();
    getFinger()->setVisible(false);
    BattleAvatar* own = ownAvatar();
    BattleAvatar* pair = partner();
    if (BattleEnemy* enemy = firstEnemy(); enemy && own && pair) {
        pair->emitListenerMyself(ev::AvatarRunBurstDefense,
            VariantMap { { "enemy_id", std::to_string(enemy->getSubjectId()) }, { "reduce", std::string("0") } });
        own->emitListenerMyself(ev::AvatarSuccessBurstDefense);
        pair->emitListenerMyself(ev::AvatarSuccessBurstDefense);
    }
    TutorialController::log("co-op battle: the burst defended");
    nextTutoSectionLater();
}

void BattleTutorialEachScene::tutoBurstEnd()
{
    talk(6, {}, [this] {
        removeBubbleLayer();
        nextTutoSectionLater();
    });
}

// Draws fresh bonus stamps before the talk, then has the player open the stamp view. Opening that
// view, not the talk's end, finishes the section.
void BattleTutorialEachScene::tutoStampBonus()
{
    BattleChat* chat = getChat();
    if (chat != nullptr) {
        // Clears an earlier draw first, so that only the marks of the lesson's own draw are left.
        chat->clearBonusStamp();
        chat->lotteryBonusStamp(kBonusRates, kBonusPage);
    }
    talk(7,
        { { 1,
            [this, chat] {
                engine::Node* button = chat ? chat->getStampNode() : nullptr;
                lift(button);
                point(getArrow(), button, 0, halfHeight(button));
            } } },
        [this, chat] {
            // Only the touch layer goes; the stamp button stays floated so that it can be tapped.
            getOverlay()->removeTouchLayer();
            getArrow()->setVisible(false);
            if (chat == nullptr) {
                nextTutoSectionLater();
                return;
            }
            point(getFinger(), chat->getStampNode(), 320, 10);
            // The chat is opened up just for this tap: the callback below sets it back to Disabled
            // as soon as the stamp view is shown.
            chat->setAllowLevel(BattleChat::ChatAllowLevel::Offline);
            chat->setCallbackStampView([this, chat] {
                removeBubbleLayer();
                getFinger()->setVisible(false);
                chat->setAllowLevel(BattleChat::ChatAllowLevel::Disabled);
                nextTutoSectionLater();
            });
        });
}

void BattleTutorialEachScene::tutoStampBonusPlay()
{
    BattleChat* chat = getChat();
    if (chat == nullptr) {
        nextTutoSectionLater();
        return;
    }
    // Drops the previous section's callback, so that showing the stamp view again does not advance
    // the script a second time.
    chat->setCallbackStampView(nullptr);
    // The stamps that carry a bonus mark: the mark alone above the dimming
    // would leave its stamp's touch under it, so the stamps are lifted.
    ChatStampLayer* picker = chat->getStampLayer();
    // Copied into the talk's functions, which run after this function has returned. The entries
    // are plain pointers to the stamps.
    std::vector<engine::Node*> bonus;
    if (picker != nullptr)
        for (engine::Node* mark : picker->getBonusStamp())
            if (mark->getParent())
                bonus.push_back(mark->getParent());
    talk(8,
        { { 1,
            [this, bonus] {
                for (engine::Node* stamp : bonus)
                    lift(stamp);
                if (!bonus.empty())
                    point(getArrow(), bonus.front(), 0, halfHeight(bonus.front()));
            } } },
        [this, bonus, chat] {
            getOverlay()->removeTouchLayer();
            getArrow()->setVisible(false);
            if (!bonus.empty()) {
                // With a bonus stamp to point at, the script waits here for
                // callbackBonusStampSent.
                point(getFinger(), bonus.front(), 320, 10);
                return;
            }
            // No bonus stamp was drawn (no favourite to draw from): there
            // may be nothing at all to send, so the lesson fills the energy
            // and goes on as if one had been sent.
            chat->removeDetailLayer();
            callbackBonusStampSent();
        });
    // The callback is not told which stamp was sent, so the lesson does not check here that it was
    // one with a bonus mark.
    chat->setCallbackStampSend([this] { callbackBonusStampSent(); });
}

// Reached from a sent stamp, or straight from the talk's end when no bonus stamp was drawn. Calls
// from another section, or while a delay is still running, are dropped so that the section is not
// ended twice.
void BattleTutorialEachScene::callbackBonusStampSent()
{
    if (!isTutoSection(Script::StampBonusPlay) || getDelay() > 0)
        return;
    getOverlay()->endFloatNodeAll();
    getOverlay()->setVisible(false);
    getFinger()->setVisible(false);
    // Fills the gauge by hand, as the summon lesson asks the player to touch it.
    setMyAvatarEnergyMax();
    if (BattleChat* chat = getChat())
        chat->setAllowLevel(BattleChat::ChatAllowLevel::Disabled);
    TutorialController::log("co-op battle: the energy filled by a bonus stamp");
    nextTutoSectionWaitAndStart();
}

void BattleTutorialEachScene::tutoStampBonusEnd()
{
    // Takes back the send callback set in StampBonusPlay, as that section is over.
    if (BattleChat* chat = getChat())
        chat->setCallbackStampSend(nullptr);
    talk(9, {}, [this] {
        removeBubbleLayer();
        nextTutoSectionLater();
    });
}

// Plays the summon chance and goes on at once, so that GuardianSummon's talk follows without
// waiting for it.
void BattleTutorialEachScene::tutoGuardianSummonPair()
{
    if (BattleTutorialCharacterLayer* field = getTutorialCharaLayer())
        field->playSummonChance();
    nextTutoSectionImmediate();
}

// The section runs on events. The summon's start calls callbackSummonReady, which brings the
// partner in. The own avatar's run calls callbackSummonRun, which makes the hits deadly. The fall
// of the enemies then moves the script on through callbackEnemyDownEndAll.
void BattleTutorialEachScene::tutoGuardianSummon()
{
    engine::Node* view = ownView();
    talk(10,
        { { 2,
            [this, view] {
                lift(view);
                point(getArrow(), view, 180, halfHeight(view));
            } } },
        [this] {
            getOverlay()->removeTouchLayer();
            // The own avatar, floated during the talk, is put back before the energy view is
            // lifted, so that only the gauge to be touched stands out.
            getOverlay()->endFloatNodeAll();
            getArrow()->setVisible(false);
            engine::Node* energy = getEnergyView();
            lift(energy);
            point(getFinger(), energy, 225, halfHeight(energy));
            if (auto* gauge = dynamic_cast<BattleObjectEnergy*>(energy))
                gauge->setForceTouchEnable(false);
        });
    // The listeners are added as soon as the talk is opened and not at its end, so an early event
    // is not missed.
    if (MyListener* l = addListener(kSummonReadyEvent, kFilterInbound, 0))
        l->setCallBack(ev::ConnectSummonStart, std::function<void()>([this] { callbackSummonReady(); }));
    if (BattleAvatar* own = ownAvatar()) {
        if (MyListener* l = addListener(kSummonRunEvent, BattleRootEmitter::kFilterAvatar, own->getSubjectId()))
            l->setCallBack(ev::AvatarSummonRun, std::function<void()>([this] { callbackSummonRun(); }));
        // The own avatar's summon can be asked for twice (the chance's count
        // ends in a time-out the summon line also takes for an answer), and
        // the second replaces the first's hits: they are made deadly again
        // before they land.
        if (MyListener* l = addListener(kSummonEndEvent, BattleRootEmitter::kFilterAvatar, 0))
            l->setCallBack(ev::AvatarSummonEnd, std::function<void()>([this] {
                if (isTutoSection(Script::GuardianSummon))
                    makeSummonDeadly();
            }));
    }
}

void BattleTutorialEachScene::callbackSummonReady()
{
    if (!isTutoSection(Script::GuardianSummon))
        return;
    getFinger()->setVisible(false);
    getOverlay()->endFloatNodeAll();
    getOverlay()->setVisible(false);
    // The chance's picture only: its count, which the own start set going,
    // would end in a time-out of the own avatar, which the summon line takes
    // for the partner's answer and summons a second time.
    if (auto* view = dynamic_cast<BattleAvatarLayer*>(ownView()))
        if (BattleStagingSummonChance* chance = view->getSummonChance())
            chance->stop();
    // Gives the partner's answer without a second player: its summon is asked to start and then to
    // run. A partner was found through the battle character, so that needs no test of its own.
    if (BattleAvatar* pair = partner())
        if (BattleGuardianSummonManager* summons = getBattleChara()->getSummonManager()) {
            summons->requestSummonStart(pair);
            summons->requestSummonRun(pair);
        }
    // Put off because this function was called by that same listener.
    removeListenerLater(kSummonReadyEvent, 669);
    TutorialController::log("co-op battle: the summon started together");
}

// At the own avatar's run its hits are ready to be changed. Only the first run is caught, as the
// listener is then removed; a later replacement of the hits is left to the summon-end listener.
void BattleTutorialEachScene::callbackSummonRun()
{
    if (!isTutoSection(Script::GuardianSummon))
        return;
    makeSummonDeadly();
    removeListenerLater(kSummonRunEvent, 695);
}

// Overwrites the damage of each hit on an enemy with a value worked out from that enemy's HP at
// this moment. Because the value is set and not added, calling it again is harmless. Hits whose
// target is not found among the enemies keep their damage.
void BattleTutorialEachScene::makeSummonDeadly()
{
    BattleAvatar* own = ownAvatar();
    BattleAffectManager* summon = own ? own->getReadyOtherAffect(BattleSubject::OtherAffect::Summon) : nullptr;
    if (summon == nullptr)
        return;
    // Every step's hits, whatever step the summon stands on.
    BattleEnemyManager* enemies = getBattleChara()->getEnemyManager();
    for (const auto& [step, hits] : summon->getGroups())
        for (const auto& [index, hit] : hits) {
            BattleEnemy* enemy = hit ? enemies->getBattleEnemy(hit->getTargetId()) : nullptr;
            if (enemy != nullptr)
                hit->setParam(TutorialBattleScript::summonDamage(enemy->getNowHp()));
        }
}

// Ends the summon lesson: once the deadly hits have brought the enemies down, the script goes on
// to Clear.
void BattleTutorialEachScene::callbackEnemyDownEndAll()
{
    nextTutoSection();
}

// Shows the energy icons of the avatars during the closing talk. Layers without a panel or an icon
// are passed over. All icons found are lifted, but there are only two arrows: with three icons the
// first two are pointed at, and with one the second arrow stays unused.
void BattleTutorialEachScene::tutoClear()
{
    BattleTutorialCharacterLayer* field = getTutorialCharaLayer();
    talk(11,
        { { 2,
            [this, field] {
                std::vector<engine::Node*> icons;
                if (field && field->getAvatarLayers())
                    for (const auto& [id, layer] : field->getAvatarLayers()->getAllLayer())
                        if (auto* view = dynamic_cast<BattleAvatarLayer*>(layer.get()))
                            if (BattleAvatarParameter* panel = view->getAvatarParameter())
                                if (engine::Node* icon = panel->getEnergyIcon())
                                    icons.push_back(icon);
                for (engine::Node* icon : icons)
                    lift(icon);
                if (!icons.empty())
                    point(getArrow(), icons[0], 180, halfHeight(icons[0]));
                if (icons.size() > 1)
                    point(getSecondArrow(), icons[1], 180, halfHeight(icons[1]));
            } } },
        [this] {
            removeBubbleLayer();
            getSecondArrow()->setVisible(false);
            // Closing comes next and has no function in this script, so nothing more is started
            // from here.
            nextTutoSectionImmediate();
        });
}
