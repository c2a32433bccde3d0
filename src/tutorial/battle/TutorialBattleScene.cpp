/*
 * Plays the scripted first battle as a list of lessons laid over a running quest battle. init
 * pairs each section with its lesson function, drops those already passed when a saved section
 * exists, and registers the listeners. A lesson typically talks, points at something and unlocks
 * one action; the battle event that ends the action then moves the script on. Callbacks that can
 * arrive at other times check the current section first. The cursor into the section list is the
 * shared state, and leaving in whatever way goes through nextScene.
 */
#include "tutorial/battle/TutorialBattleScene.h"

#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/battle/BattleTutorialCharacter.h"
#include "tutorial/battle/BattleTutorialPreload.h"
#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialTextDownload.h"

#include "avatar/NpcMessageWindow.h"
#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarChangeManager.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/view/BattleAvatarLayerManager.h"
#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleEnemyLayerManager.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleObjectGauge.h"
#include "battle/view/BattleObjectWave.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleSubjectLayer.h"
#include "battle/view/BattleSubjectParameter.h"
#include "core/MyListener.h"
#include "battle/flow/BattleChat.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/TouchNode.h"

#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/DumpLine.h"

#include <limits>

namespace ev = BattleEventName;
using Section = BattleController::Section;
using Script = TutoSection;

namespace {

constexpr std::uint16_t kFilterConnect = BattleRootEmitter::kFilterConnect;
constexpr std::uint16_t kFilterScene = 2;
constexpr std::uint16_t kFilterAvatar = BattleRootEmitter::kFilterAvatar;
// These filters and an id pick the emitter a listener hears. kFilterScene is written as a number,
// unlike its neighbours, so a change to the emitter's constants does not reach it.
constexpr std::uint16_t kFilterEnemy = BattleRootEmitter::kFilterEnemy;
// The own avatar's locks the lessons lift one by one.
constexpr std::uint16_t kChangeLocked = SubjectOverlapState::ChangeSealed;
constexpr std::uint16_t kNoCritical = SubjectOverlapState::NoCritical;
constexpr std::uint16_t kTargetLocked = SubjectOverlapState::Untargetable;
constexpr float kPointerMove = 0.2f;
constexpr float kOwnActionDelay = 0.5f;

// A null node counts as zero size, so lessons can work out a pointer's distance before pointArrow
// or pointFinger rejects the null target.
engine::Size sizeOf(const engine::Node* node)
{
    return node ? node->getContentSize() : engine::Size::ZERO;
}

} // namespace

MyScene* TutorialBattleScene::scene(BattleRoom* room, BattleTutorialPreload* preload)
{
    return sceneOf(new TutorialBattleScene(), room, preload, kSceneName);
}

void TutorialBattleScene::install()
{
    TutorialBattleDownloadScene::setBattleSceneBuilder(TutorialBattleDownloadScene::kFirstBattle,
        [](BattleRoom* room, BattleTutorialPreload* preload) -> engine::Scene* { return scene(room, preload); });
    // The step opens the download screen, not the battle itself. That screen later calls the
    // builder set above with the finished room and preload.
    TutorialStepTable::setScene(TutorialStepTable::Step::FirstBattle,
        [] { return TutorialBattleDownloadScene::scene(TutorialBattleDownloadScene::kFirstBattle); });
}

std::vector<TutoSection> TutorialBattleScene::sectionOrder()
{
    // FreeBattle, NextWave and Reinforcements occur more than once, so a section's value does not
    // tell the place in the script; only the cursor does.
    return { Script::Opening, Script::UsualAction, Script::EnemyTarget, Script::WeaponSkill, Script::EnemySkill,
        Script::AllyTarget, Script::ClothesSkill, Script::FreeBattle, Script::Help, Script::NextWave,
        Script::MiddleEnemy, Script::Reinforcements, Script::TwoParty, Script::EnemyBackAttack, Script::EnemyType,
        Script::FlickGuide, Script::GuardChange, Script::FreeBattle, Script::Advantage, Script::NextWave,
        Script::BigEnemy, Script::Reinforcements, Script::ThreeParty, Script::FreeBattle, Script::GuardianSummon,
        Script::Clear, Script::Closing };
}

bool TutorialBattleScene::init(BattleRoom* room, BattleTutorialPreload* preload)
{
    if (!TutorialBattleSceneBase::init(room, preload))
        return false;
    setSkipMode(1);
    m_bossSkillCount = 0;
    // The battle begins with target choice and guard change locked. The target lock is lifted by
    // the EnemyTarget lesson, set again when that choice is made, and lifted once more by
    // AllyTarget.
    if (BattleAvatar* own = ownAvatar())
        own->setOverlapState(kTargetLocked | kChangeLocked);
    if (BattleChat* chat = getChat())
        if (ChatFooter* footer = chat->getFooter())
            footer->addModalLayerFooter();

    // Each lesson by its section; the opening, the free battles, the way to
    // the next wave and the closing only let the battle run.
    const std::map<Script, SectionFunc> lessons {
        { Script::UsualAction, [this] { tutoUsualAction(); } },
        { Script::EnemyTarget, [this] { tutoEnemyTarget(); } },
        { Script::WeaponSkill, [this] { tutoWeaponSkill(); } },
        { Script::EnemySkill, [this] { tutoEnemySkill(); } },
        { Script::AllyTarget, [this] { tutoAllyTarget(); } },
        { Script::ClothesSkill, [this] { tutoClothesSkill(); } },
        { Script::FreeBattle, [this] { tutoFreeBattle(); } },
        { Script::Help, [this] { tutoHelp(); } },
        { Script::MiddleEnemy, [this] { tutoMiddleEnemy(); } },
        { Script::Reinforcements, [this] { tutoReinforcements(); } },
        { Script::TwoParty, [this] { tutoTwoParty(); } },
        { Script::EnemyBackAttack, [this] { tutoEnemyBackAttack(); } },
        { Script::EnemyType, [this] { tutoEnemyType(); } },
        { Script::FlickGuide, [this] { tutoFlickGuide(); } },
        { Script::GuardChange, [this] { tutoGuardChange(); } },
        { Script::Advantage, [this] { tutoAdvantage(); } },
        { Script::BigEnemy, [this] { tutoBigEnemy(); } },
        { Script::ThreeParty, [this] { tutoThreeParty(); } },
        { Script::GuardianSummon, [this] { tutoGuardianSummon(); } },
        { Script::Clear, [this] { tutoClear(); } },
    };
    SectionList sections;
    for (const Script section : sectionOrder()) {
        // A section without a lesson gets an empty function, and repeated sections get copies of
        // the same one.
        const auto found = lessons.find(section);
        sections.emplace_back(section, found == lessons.end() ? SectionFunc() : found->second);
    }
    setSections(std::move(sections));

    // Must follow setSections, since resuming reads that list and removes entries from it.
    const bool resumed = readBattleTutorialSection();
    BattleAvatarManager* avatars = getBattleChara()->getAvatarManager();
    if (!resumed)
        avatars->setKeepWaiting(2);
    avatars->setKeepWaiting(3);
    if (BattleTutorialCharacterLayer* field = getTutorialCharaLayer())
        field->placementAvatarLayer();
    registerListeners();
    return true;
}

// The result tells whether the second line has already joined, not whether anything was resumed.
// MiddleEnemy comes before the first Reinforcements, so it returns false although m_resumed is set
// and sections were dropped.
bool TutorialBattleScene::readBattleTutorialSection()
{
    m_resumed.reset();
    TutorialController* controller = TutorialController::getInstance();
    // A missing or damaged file resumes nothing: the battle starts from the beginning.
    if (controller == nullptr || !controller->readBattleTutorialSection())
        return false;
    const std::uint8_t saved = controller->getBattleTutorialSectionNum();
    std::vector<TutoSection> order;
    for (const auto& [section, run] : getSections())
        order.push_back(section);
    dropSections(TutorialBattleScript::resumeDrop(order, saved));
    // Kept for callbackUpdateSectionData, which sets the enemy wave when the quest starts; here
    // only the wave display is corrected.
    m_resumed = saved;
    auto* wave = dynamic_cast<BattleObjectWave*>(getWaveView());
    if (saved == static_cast<std::uint8_t>(Script::GuardChange))
        return true;
    // The display counts waves from 1 while setNowEnemy counts from 0: BigEnemy shows 3 here and
    // selects 2 there, MiddleEnemy shows 2 and selects 1.
    if (saved == static_cast<std::uint8_t>(Script::BigEnemy)) {
        if (wave)
            wave->setWave(3);
        return true;
    }
    if (saved == static_cast<std::uint8_t>(Script::MiddleEnemy) && wave)
        wave->setWave(2);
    return false;
}

void TutorialBattleScene::registerListeners()
{
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    // Listeners made here are children of the scene and stay for the whole battle. The own
    // avatar's listeners below go through addListener with a key instead, so that a lesson can
    // remove them once they are used up.
    auto child = [this, bus](std::uint16_t filter, std::uint32_t id, std::int32_t priority) -> MyListener* {
        MyListener* listener = priority > 0 ? MyListener::createToPriority(bus->getEmitter(filter, id), priority)
                                            : MyListener::create(bus->getEmitter(filter, id));
        if (listener)
            addChild(listener);
        return listener;
    };
    using Plain = std::function<void()>;
    if (MyListener* connect = child(kFilterConnect, 0, 0))
        connect->setCallBack(ev::ConnectConfluenceComplete, Plain([this] { callbackSocketConfluenceComplete(); }));
    if (MyListener* enemies = child(kFilterEnemy, 0, 255))
        enemies->setCallBack(ev::SubjectDownEndAll, Plain([this] { callbackEnemyDownEndAll(); }));
    if (MyListener* scene = child(kFilterScene, 0, 0))
        scene->setCallBack(ev::SceneQuestStart, Plain([this] { callbackUpdateSectionData(); }));
    // Without an own avatar the battle-wide listeners above still work, and only the four that
    // need its id are left out.
    BattleAvatar* own = ownAvatar();
    if (own == nullptr)
        return;
    const std::uint32_t id = own->getSubjectId();
    if (MyListener* l = addListener("myavatar_action_end", kFilterAvatar, id))
        l->setCallBack(ev::SubjectActionEnd, Plain([this] { callbackMyAvatarActionEnd(); }));
    if (MyListener* l = addListener("myavatar_skill_end", kFilterAvatar, id))
        l->setCallBack(ev::SubjectSkillEnd, Plain([this] { callbackMyAvatarSkillEnd(); }));
    if (MyListener* l = addListener("ally_target", kFilterAvatar, id))
        l->setCallBack(ev::SubjectUpdateTargetAlly, Plain([this] { callbackUpdateTargetAlly(); }));
    if (MyListener* l = addListener("enemy_target", kFilterAvatar, id))
        l->setCallBack(ev::SubjectUpdateTargetEnemy, Plain([this] { callbackUpdateTargetEnemy(); }));
}

void TutorialBattleScene::describe(engine::DumpLine& line) const
{
    TutorialBattleSceneBase::describe(line);
    // With no section left the cursor has no entry to read, so -1 is written.
    line.add("lesson", hasTutoSection() ? static_cast<int>(getSections()[getCursor()].first) : -1);
}

// The roads follow the script by these lines.
void TutorialBattleScene::onTutoSectionStart(TutoSection section)
{
    TutorialController::log("first battle: lesson " + std::to_string(static_cast<int>(section)) + " (entry "
        + std::to_string(getCursor()) + ")");
}

// ---- Start and frames ----

void TutorialBattleScene::updateTransitionEnd()
{
    // Lets the text request go out once, and only while the battle is newly created and stands at
    // the first entry. Later calls stop here, so the base's handling is reached only from the
    // success callback.
    if (m_textRequested || getController()->getNowSection() != Section::Created || getCursor() != 0)
        return;
    TutorialBeginTextDownload* request = TutorialBeginTextDownload::create();
    if (request == nullptr)
        return;
    m_textRequested = true;
    const std::uint8_t step = TutorialController::getStepId(TutorialStepTable::Step::FirstBattle);
    request->setTutorialFlg(step);
    request->setEndRemoveFlg(true);
    request->setOnSuccessCallback([this, step] {
        // The texts have to be set before the base goes on, because the lessons' talks are taken
        // from them.
        setTextSet(TutorialTextManager::getInstance()->getBeginText(step));
        TutorialBattleSceneBase::updateTransitionEnd();
    });
    addChild(request, std::numeric_limits<int>::max());
    request->connect();
}

void TutorialBattleScene::update(float dt)
{
    // The change manager is advanced by hand, and only while the GuardChange lesson is current and
    // the battle is not paused; a request's time does not run on during a pause through this call.
    if (!isPaused() && isTutoSection(Script::GuardChange))
        if (BattleAvatarChangeManager* changes = getBattleChara()->getAvatarManager()->getChangeManager())
            changes->update(dt);
    TutorialBattleSceneBase::update(dt);
}

void TutorialBattleScene::callbackSectionBattle()
{
    TutorialBattleSceneBase::callbackSectionBattle();
    // A first target is set for the own avatar at each start of the battle section, so
    // tutoEnemyTarget has a current target to tell the other enemies from.
    const std::vector<BattleEnemy*> enemies = waveEnemies(false);
    if (BattleAvatar* own = ownAvatar(); own && !enemies.empty())
        own->setTargetEnemy(enemies.front()->getSubjectId());
    // Opening and NextWave have no lesson function that could move the script on, so the start of
    // the battle section does it for them.
    if (hasTutoSection())
        nextTutoSectionImmediate();
}

void TutorialBattleScene::callbackUpdateSectionData()
{
    // A battle played from its beginning needs no correction. After a resume the enemy manager has
    // to be put on the wave that the remaining sections belong to.
    if (!m_resumed)
        return;
    BattleEnemyManager* enemies = getBattleChara()->getEnemyManager();
    if (*m_resumed == static_cast<std::uint8_t>(Script::MiddleEnemy)) {
        enemies->setNowEnemy(1);
    } else if (*m_resumed == static_cast<std::uint8_t>(Script::BigEnemy)) {
        // The GuardChange lesson lies before BigEnemy and is dropped on resuming, so the lock is
        // lifted here, and the command view is updated afterwards to match.
        if (BattleAvatar* own = ownAvatar())
            own->delOverlapState(kChangeLocked);
        if (auto* command = dynamic_cast<BattleCommandLayer*>(getCommandView()))
            command->updateView();
        enemies->setNowEnemy(2);
    }
}

// ---- Leaving ----

void TutorialBattleScene::callbackTouchClearNext()
{
    // Clearing, losing and dropping out all leave the same way; the controller decides which scene
    // follows.
    nextScene();
}

void TutorialBattleScene::callbackTouchGameOver()
{
    nextScene();
}

void TutorialBattleScene::callbackTouchDropOut()
{
    nextScene();
}

void TutorialBattleScene::callbackTutorialSkip()
{
    TutorialBattleSceneBase::callbackTutorialSkip();
    nextScene();
}

void TutorialBattleScene::nextScene()
{
    // Several ends can arrive during the fade, such as a touch after a skip, and only the first
    // may start a transition.
    if (m_leaving)
        return;
    m_leaving = true;
    MyTransition::fadeReplace([]() -> engine::Scene* {
        // The saved section is removed before the next scene is made, so a battle that was left is
        // not taken up again in the middle.
        TutorialController::removeBattleTutorialSection();
        TutorialController* controller = TutorialController::getInstance();
        return controller ? controller->createNextScene() : nullptr;
    });
}

// ---- Helpers ----

std::vector<BattleEnemy*> TutorialBattleScene::waveEnemies(bool livingOnly) const
{
    // The pointers are borrowed from the current wave and are not kept alive by the list. With
    // livingOnly, enemies at 0 HP are left out; without it, fallen ones are included. The result
    // is empty when there is no current wave.
    std::vector<BattleEnemy*> out;
    const BattleEnemyWave* wave = getBattleChara()->getEnemyManager()->getNowWaveData();
    if (wave == nullptr)
        return out;
    for (const auto& [id, enemy] : wave->enemies)
        if (enemy && (!livingOnly || enemy->getNowHp() > 0))
            out.push_back(enemy.get());
    return out;
}

engine::Node* TutorialBattleScene::enemyView(BattleEnemy* enemy) const
{
    BattleTutorialCharacterLayer* field = getTutorialCharaLayer();
    return enemy && field ? field->getEnemyLayers()->getLayer(enemy->getSubjectId()) : nullptr;
}

engine::Node* TutorialBattleScene::ownView() const
{
    BattleTutorialCharacterLayer* field = getTutorialCharaLayer();
    return field ? field->getMyAvatarLayer() : nullptr;
}

void TutorialBattleScene::pointArrow(engine::Node* target, float angle, float distance)
{
    // A missing view leaves the arrow as it was, so a lesson still talks to its end without
    // pointing at anything.
    if (target == nullptr)
        return;
    getArrow()->setVisible(true);
    getArrow()->setPointMove(target, angle, distance, true, kPointerMove);
}

void TutorialBattleScene::pointFinger(engine::Node* target, float angle, float distance)
{
    if (target == nullptr)
        return;
    getFinger()->setVisible(true);
    getFinger()->setPointMove(target, angle, distance, true, kPointerMove);
}

void TutorialBattleScene::liftLine(std::uint8_t line)
{
    BattleTutorialCharacterLayer* field = getTutorialCharaLayer();
    if (field == nullptr)
        return;
    // Raises the views of everyone in the line above the overlay. An avatar whose view does not
    // exist is passed over.
    for (const auto& [id, avatar] : getBattleChara()->getAvatarManager()->getAvatarFromLine(line))
        if (engine::Node* view = field->getAvatarLayers()->getLayer(id))
            getOverlay()->floatNode(view, 0);
}

void TutorialBattleScene::callbackMyAvatarAction()
{
    // Asks for the own avatar's attack by event. Its end comes back through
    // callbackMyAvatarActionEnd, which moves the script on, so this lesson function needs no
    // further call.
    if (BattleAvatar* own = ownAvatar())
        own->emitListenerAllAlly(ev::SubjectAction);
}

// ---- The lessons ----

void TutorialBattleScene::tutoUsualAction()
{
    if (BattleAvatar* own = ownAvatar())
        own->setOverlapState(kNoCritical);
    talk(1,
        { { 5,
            [this] {
                engine::Node* view = ownView();
                if (view)
                    getOverlay()->floatNode(view, 0);
                // The distance is measured from the view's size: a view 200 high gives 10 + 100 =
                // 110, which keeps the arrow 10 clear of half its height.
                pointArrow(view, 180, 10 + sizeOf(view).height / 2);
            } } },
        [this] {
            getOverlay()->removeTouchLayer();
            getOverlay()->setVisible(false);
            // The player does nothing in this lesson: once the overlay is out of the way, the
            // attack is started for them.
            callbackMyAvatarAction();
        });
}

void TutorialBattleScene::tutoEnemyTarget()
{
    BattleAvatar* own = ownAvatar();
    BattleEnemy* chosen = nullptr;
    // Picks the first enemy that is not the current target, since choosing the same one would
    // teach nothing. With enemies 11 and 12 and target 11 it takes 12. With one enemy that is
    // already the target, chosen stays null and nothing is pointed at.
    for (BattleEnemy* enemy : waveEnemies(false))
        if (!own || enemy->getSubjectId() != own->getTargetEnemy()) {
            chosen = enemy;
            break;
        }
    engine::Node* view = enemyView(chosen);
    talk(2,
        { { 2,
            [this, view] {
                if (view)
                    getOverlay()->floatNode(view, 0);
                pointArrow(view, 270, 10 + sizeOf(view).width / 2);
            } } },
        [this, view] {
            getOverlay()->removeTouchLayer();
            getArrow()->setVisible(false);
            pointFinger(view, 225, 10);
            // The lock is lifted only now, so the target cannot be changed while the explanation
            // is still running. The choice then arrives in callbackUpdateTargetEnemy.
            if (BattleAvatar* avatar = ownAvatar())
                avatar->delOverlapState(kTargetLocked);
        });
}

void TutorialBattleScene::tutoWeaponSkill()
{
    // The lesson waits for the flick after the talk. callbackTargetFlick turns an accepted one
    // into a skill, and the skill's end moves the script on.
    talk(3, {}, [this] { instructFlickUp(engine::Vec2()); });
}

void TutorialBattleScene::tutoEnemySkill()
{
    BattleEnemy* enemy = aimScriptedMove(ownAvatar(), SubjectAction::FirstSkill);
    // aimScriptedMove has already arranged the next section in this case, so moving on here as
    // well would skip one.
    if (enemy == nullptr)
        return;
    // Registered before the skill is started, so that its end cannot be missed.
    if (MyListener* l = addListener("enemy_skill_end", kFilterEnemy, enemy->getSubjectId()))
        l->setCallBack(ev::SubjectSkillEnd, std::function<void()>([this] { callbackEnemySkillEnd(); }));
    enemy->passageFirstSkill(
        [enemy] {
            enemy->emitListenerMyself(ev::SubjectFirstSkillStart);
            enemy->emitListenerAllAlly(ev::SubjectFirstSkillStart);
            return true;
        },
        [] { return true; });
}

BattleEnemy* TutorialBattleScene::aimScriptedMove(BattleAvatar* target, SubjectAction action)
{
    // Prepares an enemy's move on a chosen avatar and returns the enemy, or null after arranging
    // the next section itself. The first living enemy of the wave is taken; with none alive, or
    // without a target, there is no move to play.
    const std::vector<BattleEnemy*> living = waveEnemies(true);
    if (living.empty() || target == nullptr) {
        nextTutoSectionLater();
        return nullptr;
    }
    BattleEnemy* enemy = living.front();
    // The target has to be set before getAffect, which works out the hits for this move.
    enemy->setTargetEnemy(target->getSubjectId());
    BattleCharacter* world = getBattleChara();
    BattleAffectManager* hits
        = enemy->getAffect(action, kScriptSeed, world->getEnemyManager(), world->getAvatarManager(), false, false);
    // A move that lands nothing would never end: the lesson goes on without it.
    if (hits == nullptr || hits->getAffectNum() == 0) {
        logMoveMissed();
        nextTutoSectionLater();
        return nullptr;
    }
    // The hits are stored as the ready move, so the passage call that follows in the lesson plays
    // these and not newly computed ones.
    enemy->setReadyActionAffect(action, hits);
    return enemy;
}

void TutorialBattleScene::logMoveMissed() const
{
    if (hasTutoSection())
        TutorialController::log("first battle: the enemy's move in lesson "
            + std::to_string(static_cast<int>(getSections()[getCursor()].first)) + " landed nothing");
}

void TutorialBattleScene::tutoAllyTarget()
{
    talk(4,
        { { 2,
            [this] {
                auto* view = dynamic_cast<BattleSubjectLayer*>(ownView());
                BattleSubjectParameter* panel = view ? view->getParameter() : nullptr;
                // Any missing link, from the view to its panel to the gauge, ends in null, and the
                // talk then goes on without the arrow.
                engine::Node* gauge = panel ? panel->getHpGauge() : nullptr;
                if (gauge)
                    getOverlay()->floatNode(gauge, 0);
                pointArrow(gauge, 180, 10);
            } } },
        [this] {
            getOverlay()->removeTouchLayer();
            getOverlay()->refresh();
            getArrow()->setVisible(false);
            // For the choice itself the whole own view is raised, not just the gauge. The lesson
            // ends in callbackUpdateTargetAlly.
            engine::Node* view = ownView();
            if (view)
                getOverlay()->floatNode(view, 0);
            pointFinger(view, 225, 10);
            if (BattleAvatar* own = ownAvatar())
                own->delOverlapState(kTargetLocked);
        });
}

void TutorialBattleScene::tutoClothesSkill()
{
    talk(5, {}, [this] { instructFlickDown(engine::Vec2()); });
}

void TutorialBattleScene::tutoFreeBattle()
{
    // Only clears the talk away. The battle then runs freely until an event moves the script on:
    // the fall of the wave, or in the last of these sections the boss's second skill.
    removeBubbleLayer();
}

void TutorialBattleScene::tutoHelp()
{
    talk(6, {}, [this] {
        cleanUpBubbleLayer();
        nextTutoSectionImmediate();
    });
}

void TutorialBattleScene::tutoMiddleEnemy()
{
    const std::vector<BattleEnemy*> enemies = waveEnemies(false);
    engine::Node* view = enemies.empty() ? nullptr : enemyView(enemies.front());
    talk(7,
        { { 1,
            [this, view] {
                if (view)
                    getOverlay()->floatNode(view, 0);
                pointArrow(view, 270, 10 + sizeOf(view).width / 2);
            } } },
        [this] {
            cleanUpBubbleLayer();
            nextTutoSectionImmediate();
        });
    // Saved as soon as the lesson starts, without waiting for the talk, so a battle broken off
    // during it resumes at this enemy and not at the first wave.
    writeBattleTutorialSection();
}

void TutorialBattleScene::tutoReinforcements()
{
    BattleAvatarManager* avatars = getBattleChara()->getAvatarManager();
    // The next line is one more than those already standing: with one line in the field 2 is
    // called, with two it is 3.
    const auto line = static_cast<std::uint8_t>(avatars->getAllLine().size() + 1);
    const BattleAvatarManager::AvatarMap joined = avatars->setConfluence(line);
    // With nobody joining, or no field to show them, no run-in would report its end, so the script
    // is moved on at once.
    if (joined.empty() || getTutorialCharaLayer() == nullptr) {
        nextTutoSectionImmediate();
        return;
    }
    // The views' run-in ends with "ConnectConfluenceComplete".
    getTutorialCharaLayer()->recreateAvatarLayer();
}

void TutorialBattleScene::tutoTwoParty()
{
    talk(8, { { 1, [this] { liftLine(2); } } }, [this] {
        cleanUpBubbleLayer();
        nextTutoSectionImmediate();
    });
}

void TutorialBattleScene::tutoEnemyBackAttack()
{
    BattleAvatar* own = ownAvatar();
    // The enemy aims at the own avatar's pair. Without an own avatar or a pair the target is null,
    // and aimScriptedMove goes on to the next section.
    BattleEnemy* enemy = aimScriptedMove(own ? own->getPairAvatar() : nullptr, SubjectAction::UsualAttack);
    if (enemy == nullptr)
        return;
    if (MyListener* l = addListener("enemy_action_end", kFilterEnemy, enemy->getSubjectId()))
        l->setCallBack(ev::SubjectActionEnd, std::function<void()>([this] { callbackEnemyActionEnd(); }));
    enemy->passageUsualAction(
        SubjectAction::UsualAttack,
        [enemy] {
            enemy->emitListenerMyself(ev::SubjectActionStart);
            enemy->emitListenerAllAlly(ev::SubjectActionStart);
            return true;
        },
        [] { return true; });
}

void TutorialBattleScene::tutoEnemyType()
{
    talk(9, {}, [this] {
        cleanUpBubbleLayer();
        nextTutoSectionImmediate();
    });
}

void TutorialBattleScene::tutoFlickGuide()
{
    instructFlickGuide();
}

void TutorialBattleScene::tutoGuardChange()
{
    BattleAvatar* own = ownAvatar();
    if (own != nullptr)
        if (MyListener* l = addListener(kChangeEndEvent, kFilterAvatar, own->getSubjectId())) {
            // One listener carries the good end and the three ways a change can fail, so removing
            // it by its key takes away all four together.
            l->setCallBack(
                ev::AvatarGuardChangeEnd, std::function<void()>([this] { callbackMyAvatarGuardChangeEnd(); }));
            // A change the pair refuses, or that runs out of time, never
            // ends: the lesson goes on without it.
            for (const char* refused :
                { ev::AvatarReceiveChangeCancel, ev::AvatarReceiveChangeDisagree, ev::AvatarSentChangeCancel })
                l->setCallBack(refused, std::function<void()>([this] { callbackMyAvatarGuardChangeRefused(); }));
        }
    talk(10,
        { { 1,
            [this] {
                if (engine::Node* command = getCommandView())
                    getOverlay()->floatNode(command, 0);
            } } },
        [this] {
            getOverlay()->removeTouchLayer();
            // The flick hint is placed at the command view, or at the origin when there is none.
            // The player's flick is sent as a change request by callbackTargetFlick.
            engine::Node* command = getCommandView();
            instructFlickLeft(command ? command->getPosition() : engine::Vec2());
        });
}

void TutorialBattleScene::tutoAdvantage()
{
    talk(11, {}, [this] {
        cleanUpBubbleLayer();
        nextTutoSectionImmediate();
    });
}

void TutorialBattleScene::tutoBigEnemy()
{
    const std::vector<BattleEnemy*> living = waveEnemies(true);
    for (BattleEnemy* enemy : living)
        enemy->setIsTutorial(true);
    if (!living.empty())
        if (MyListener* l = addListener("enemy_skill_end", kFilterEnemy, living.front()->getSubjectId()))
            l->setCallBack(ev::SubjectSkillEnd, std::function<void()>([this] { callbackEnemySkillEndBoss(); }));
    const std::vector<BattleEnemy*> enemies = waveEnemies(false);
    engine::Node* view = enemies.empty() ? nullptr : enemyView(enemies.front());
    talk(12,
        { { 1,
            [this, view] {
                if (view)
                    getOverlay()->floatNode(view, 0);
                pointArrow(view, 270, 10 + sizeOf(view).width / 2);
            } } },
        [this] {
            cleanUpBubbleLayer();
            nextTutoSectionImmediate();
        });
    // Saved at the start, as in tutoMiddleEnemy; resuming here also restores the third wave and
    // the lifted change lock.
    writeBattleTutorialSection();
}

void TutorialBattleScene::tutoThreeParty()
{
    talk(13, { { 1, [this] { liftLine(3); } } }, [this] {
        cleanUpBubbleLayer();
        nextTutoSectionLater();
    });
}

void TutorialBattleScene::tutoGuardianSummon()
{
    // The energy is filled before the talk, so the summon can be started as soon as the finger
    // points at the gauge.
    setMyAvatarEnergyMax();
    BattleAvatar* own = ownAvatar();
    if (own != nullptr) {
        if (MyListener* l = addListener(kSummonReadyEvent, kFilterAvatar, own->getSubjectId()))
            l->setCallBack(ev::AvatarSummonReady, std::function<void()>([this] { callbackSummonReady(); }));
        if (MyListener* l = addListener(kSummonRunEvent, kFilterAvatar, own->getSubjectId()))
            l->setCallBack(ev::AvatarSummonRun, std::function<void()>([this] { callbackSummonRun(); }));
        // The lesson ends when the wave falls; a summon that ends with the
        // wave standing, or that is cancelled, would leave it waiting.
        if (MyListener* l = addListener(kSummonEndEvent, kFilterAvatar, own->getSubjectId())) {
            l->setCallBack(ev::AvatarSummonEnd, std::function<void()>([this] { callbackSummonEnd(false); }));
            l->setCallBack(ev::AvatarSummonCancel, std::function<void()>([this] { callbackSummonEnd(true); }));
        }
    }
    talk(14,
        { { 1,
            [this] {
                engine::Node* energy = getEnergyView();
                if (energy == nullptr)
                    return;
                getOverlay()->floatNode(energy, 0);
                getArrow()->setVisible(true);
                getArrow()->setPointMove(energy, 0, sizeOf(energy).height / 2, true, kPointerMove);
            } } },
        [this] {
            getOverlay()->removeTouchLayer();
            getArrow()->setVisible(false);
            // The finger takes over from the arrow on the same gauge. The next step is the
            // player's, and callbackSummonReady then clears the guide away.
            if (engine::Node* energy = getEnergyView()) {
                getFinger()->setVisible(true);
                getFinger()->setPointMove(energy, 225, sizeOf(energy).height / 2, true, kPointerMove);
                if (auto* view = dynamic_cast<BattleObjectEnergy*>(energy))
                    view->setForceTouchEnable(false);
            }
        });
}

void TutorialBattleScene::tutoClear()
{
    talk(15, {}, [this] {
        removeBubbleLayer();
        nextTutoSectionImmediate();
    });
}

// ---- Battle events ----

void TutorialBattleScene::callbackMyAvatarActionEnd()
{
    // One listener serves two lessons. UsualAction comes first and keeps it; EnemyTarget is the
    // last to need it and removes it.
    if (isTutoSection(Script::UsualAction)) {
        nextTutoSectionLater();
    } else if (isTutoSection(Script::EnemyTarget)) {
        removeListenerLater("myavatar_action_end", 1);
        nextTutoSectionLater();
    }
}

void TutorialBattleScene::callbackMyAvatarSkillEnd()
{
    // Shared in the same way: it stays after WeaponSkill and is removed after ClothesSkill.
    if (isTutoSection(Script::WeaponSkill)) {
        nextTutoSectionLater();
    } else if (isTutoSection(Script::ClothesSkill)) {
        removeListenerLater("myavatar_skill_end", 2);
        nextTutoSectionLater();
    }
}

void TutorialBattleScene::callbackUpdateTargetEnemy()
{
    if (!isTutoSection(Script::EnemyTarget))
        return;
    // The choice is made, so the target is locked again and stays fixed until the AllyTarget
    // lesson.
    if (BattleAvatar* own = ownAvatar())
        own->setOverlapState(kTargetLocked);
    getFinger()->setVisible(false);
    cleanUpBubbleLayer();
    removeListenerLater("enemy_target", 3);
    // The script is not moved on here. The own attack follows after a short delay, and its end
    // does that in callbackMyAvatarActionEnd.
    scheduleOnce([this](float) { callbackMyAvatarAction(); }, kOwnActionDelay, "myAvatarAction");
}

void TutorialBattleScene::callbackUpdateTargetAlly()
{
    if (!isTutoSection(Script::AllyTarget))
        return;
    getFinger()->setVisible(false);
    cleanUpBubbleLayer();
    removeListenerLater("ally_target", 4);
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackEnemySkillEnd()
{
    if (!isTutoSection(Script::EnemySkill))
        return;
    removeListenerLater("enemy_skill_end", 5);
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackEnemySkillEndBoss()
{
    // The count stops at 255 instead of wrapping to 0, which would fall below the limit of 2
    // again. The first skill end is only counted.
    if (m_bossSkillCount < std::numeric_limits<std::uint8_t>::max())
        ++m_bossSkillCount;
    if (m_bossSkillCount < 2)
        return;
    removeListenerLater("enemy_skill_end", 6);
    nextTutoSectionImmediate();
}

void TutorialBattleScene::callbackEnemyActionEnd()
{
    if (!isTutoSection(Script::EnemyBackAttack))
        return;
    removeListenerLater("enemy_action_end", 7);
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackMyAvatarGuardChangeEnd()
{
    if (!isTutoSection(Script::GuardChange))
        return;
    removeListenerLater(kChangeEndEvent, 8);
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackMyAvatarGuardChangeRefused()
{
    // Stands in for callbackMyAvatarGuardChangeEnd when no change takes place: both remove the
    // same listener and move on, so the script advances whichever way the request ends.
    if (!isTutoSection(Script::GuardChange))
        return;
    TutorialController::log("first battle: the guard change in lesson "
        + std::to_string(static_cast<int>(Script::GuardChange)) + " was refused");
    removeListenerLater(kChangeEndEvent, 8);
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackSummonReady()
{
    if (!isTutoSection(Script::GuardianSummon))
        return;
    // Only the guide is cleared. The section stays current, because the summon's hits and the fall
    // of the wave are still to come.
    getFinger()->setVisible(false);
    getOverlay()->endFloatNodeAll();
    getOverlay()->setVisible(false);
    removeListenerLater(kSummonReadyEvent, 9);
    TutorialController::log("first battle: summon started in lesson "
        + std::to_string(static_cast<int>(Script::GuardianSummon)));
}

void TutorialBattleScene::callbackSummonRun()
{
    if (!isTutoSection(Script::GuardianSummon))
        return;
    BattleAvatar* own = ownAvatar();
    BattleAffectManager* summon = own ? own->getReadyOtherAffect(BattleSubject::OtherAffect::Summon) : nullptr;
    if (summon != nullptr) {
        // Replaces the computed damage of the summon: each hit on an enemy of this wave gets a
        // value derived from that enemy's current HP. Hits on others, and empty ones, are left
        // alone. This has to happen while the hits are still waiting as the ready move.
        std::map<std::uint32_t, BattleEnemy*> wave;
        for (BattleEnemy* enemy : waveEnemies(false))
            wave[enemy->getSubjectId()] = enemy;
        for (const auto& [group, hits] : summon->getGroups())
            for (const auto& [index, hit] : hits) {
                const auto enemy = hit ? wave.find(hit->getTargetId()) : wave.end();
                if (enemy != wave.end())
                    hit->setParam(TutorialBattleScript::summonDamage(enemy->second->getNowHp()));
            }
    }
    removeListenerLater(kSummonRunEvent, 10);
}

void TutorialBattleScene::callbackSummonEnd(bool cancelled)
{
    if (!isTutoSection(Script::GuardianSummon))
        return;
    // A wave that fell goes on through its down end.
    if (!cancelled && waveEnemies(true).empty())
        return;
    TutorialController::log("first battle: the summon in lesson "
        + std::to_string(static_cast<int>(Script::GuardianSummon)) + (cancelled ? " was cancelled" : " landed nothing"));
    getFinger()->setVisible(false);
    getOverlay()->endFloatNodeAll();
    getOverlay()->setVisible(false);
    // The ready and run listeners may have been removed by their own callbacks already, depending
    // on how far the summon got, so each key is checked first.
    for (const auto& [key, number] : { std::pair { kSummonReadyEvent, 9 }, std::pair { kSummonRunEvent, 10 },
             std::pair { kSummonEndEvent, 11 } })
        if (hasListener(key))
            removeListenerLater(key, number);
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackSocketConfluenceComplete()
{
    for (const auto& [id, avatar] : getBattleChara()->getAvatarManager()->getAll()) {
        // A fallen avatar must not be set back to the normal state or start acting again.
        if (!avatar || avatar->getNowHp() == 0)
            continue;
        avatar->setNowState(SubjectState::None, false);
        avatar->startSpUpdate();
        avatar->timingWaveStart();
        if (BattleOccurredEffectManager* effects = avatar->getOccurredEffect())
            effects->setUpdate(true);
        // Only NPCs begin to act by themselves. The own avatar is left out, since the lessons and
        // the player's flicks decide when it acts.
        if (avatar->getNpcFlg())
            avatar->startActionUpdate(false);
    }
    nextTutoSectionLater();
}

void TutorialBattleScene::callbackEnemyDownEndAll()
{
    // Not tied to a section: the fall of a wave ends whichever one is current, such as a free
    // battle or the GuardianSummon lesson.
    nextTutoSectionImmediate();
}

// ---- The guide area ----

void TutorialBattleScene::callbackTargetLongTouch(engine::Ref*)
{
    if (!isTutoSection(Script::FlickGuide))
        return;
    openCommandGuide();
    // A long touch on the guide area is what the FlickGuide lesson waits for; in other sections it
    // is ignored above.
    nextTutoSectionImmediate();
}

void TutorialBattleScene::callbackTargetFlick(engine::Ref*, std::int16_t degrees)
{
    // Checked first because the cursor has no entry to read once the script has run out.
    if (!hasTutoSection())
        return;
    BattleAvatar* own = ownAvatar();
    if (own == nullptr)
        return;
    // The current section and the flick's angle together decide the command, so the same flick can
    // count in one lesson and mean nothing in another.
    switch (TutorialBattleScript::firstBattleFlick(getSections()[getCursor()].first, degrees)) {
    case TutorialBattleScript::FlickCommand::FirstSkill:
        own->emitListenerAllAlly(ev::SubjectFirstSkill);
        break;
    case TutorialBattleScript::FlickCommand::SecondSkill:
        own->emitListenerAllAlly(ev::SubjectSecondSkill);
        break;
    case TutorialBattleScript::FlickCommand::GuardChange:
        // The change request goes to the own avatar's own listeners, while the two skills above
        // are sent to all allies.
        own->emitListenerMyself(ev::AvatarSentChangeRequest);
        break;
    case TutorialBattleScript::FlickCommand::None:
        // A flick that does not fit leaves before closeFlickGuide, so the guide stays open for
        // another try.
        return;
    }
    TutorialController::log("first battle: flick of " + std::to_string(degrees) + " degrees in lesson "
        + std::to_string(static_cast<int>(getSections()[getCursor()].first)));
    closeFlickGuide();
}
