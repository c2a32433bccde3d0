/*
 * Runs both sides of a quest battle on each client and keeps the clients in step through channel
 * messages. A decision is only sent by callbackAvatarAction or callbackEnemyAction; it takes
 * effect when the message arrives in callbackSocketAvatarAction or callbackSocketEnemyAction.
 * These draw the hits at once from the message's seed and queue a step on the subject, which calls
 * startAction later. Between draw and start a DrawnAffects holds the hits and m_drawn refers to
 * them, so damageToLand can count blows still on their way. m_waveEndCount stamps each held list,
 * and callbackSocketSyncPeriodicAll raises it so that older hits stop counting. init builds the
 * avatar side first, because the combo and summon managers are made from it.
 */
#include "battle/engine/BattleCharacter.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "battle/engine/MyRandomizer.h"
#include "battle/data/BattleValueRead.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/WaterfallFunction.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

namespace name = BattleEventName;

// The filter under which initListenerEvent hears channel messages and the section events of the
// scene.
constexpr std::uint16_t kFilterInbound = 128;
// The filter under which callbackAvatarDownEnd passes on the news of a fallen avatar.
constexpr std::uint16_t kFilterController = 4;
constexpr const char* kMoveSe = "Se/Avatar/Battle/AvatarMove.ogg";

// The list an apply step hands on: one with a hit in its current group.
BattleAffectManager* playable(BattleAffectManager* affects)
{
    // A null list, a list without hits and a list whose current group is empty all become nullptr,
    // so later steps test one thing only: startAction returns false for it.
    return affects != nullptr && affects->getAffectNum() > 0 && !affects->getNowAffect().empty() ? affects : nullptr;
}

// Keys are the ids as decimal text, so id 12 is filed under "12"; setSnapshot and
// callbackSocketSyncPeriodicAll turn them back into numbers with strtoul.
VariantMap subjectSnapshots(const BattleSubjectManager::SubjectMap& subjects)
{
    VariantMap snapshot;
    for (const auto& [id, subject] : subjects)
        snapshot[std::to_string(id)] = subject->getSnapshot();
    return snapshot;
}

} // namespace

BattleCharacter::~BattleCharacter()
{
    // Jobs still waiting are dropped without being run, under the same lock as every other access
    // to the queue.
    const std::lock_guard<std::mutex> lock(m_jobMutex);
    m_jobs.clear();
}

BattleCharacter* BattleCharacter::create(BattleQuest* quest, BattleRoom* room, const VariantMap& avatarRecords,
    const VariantMap& enemyWaves)
{
    auto* world = new BattleCharacter();
    return engine::autoreleaseIfInitialised(world, world->init(quest, room, avatarRecords, enemyWaves));
}

// Builds the managers in the order they depend on each other and returns false as soon as a needed
// one is missing. Listeners are registered last, so no event can reach a manager that does not
// exist yet.
bool BattleCharacter::init(BattleQuest* quest, BattleRoom* room, const VariantMap& avatarRecords,
    const VariantMap& enemyWaves)
{
    if (!engine::Node::init())
        return false;
    m_quest = quest;
    m_confluence = false;
    m_battleRunning = false;
    m_room = room;
    m_avatars = BattleAvatarManager::create(avatarRecords, quest, room);
    if (!m_avatars)
        return false;
    addChild(m_avatars.get());
    // Sets the host and the computer-controlled avatars before the other managers are made. It
    // also calls updateSyncEvent, whose null checks matter here because neither m_eventSync nor
    // m_combo exists yet.
    updateSyncRoomData();
    m_combo = BattleSkillComboManager::create(m_avatars.get());
    m_summons = BattleGuardianSummonManager::create(m_avatars.get());
    m_enemies = BattleEnemyManager::create(enemyWaves, quest, room);
    m_eventSync = EventSyncManager::create();
    // One check covers all four managers; nothing between their creation and this line may use
    // them.
    if (!m_combo || !m_summons || !m_enemies || !m_eventSync)
        return false;
    m_combo->setSubject();
    addChild(m_combo.get());
    addChild(m_summons.get());
    // Capturing the raw this fits the ownership: the summon manager is a member and a child of
    // this node.
    m_summons->setCallbackSummonRun([this]() { callbackSummonRun(); });
    addChild(m_enemies.get());
    // Now that every manager stands, the barrier subjects are renewed whole.
    updateSyncEvent();
    initListenerEvent();
    SoundManager::getInstance()->loadSe(kMoveSe);
    return true;
}

// Connects three listeners, one per filter, to the handlers of this class. They are added as
// children, which ties their life to this node's.
void BattleCharacter::initListenerEvent()
{
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    MyListener* inbound = MyListener::create(bus->getEmitter(kFilterInbound, 0));
    MyListener* avatars = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterAvatar, 0));
    MyListener* enemies = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterEnemy, 0));
    // All three or none: if one listener is missing, no handler is registered on the others
    // either.
    if (inbound == nullptr || avatars == nullptr || enemies == nullptr)
        return;
    addChild(inbound);
    addChild(avatars);
    addChild(enemies);
    using Handler = void (BattleCharacter::*)(const VariantMap&);
    // Binds an event to a member function that reads the payload; events whose payload is not
    // needed register a plain lambda instead.
    const auto on = [this](MyListener* listener, const char* event, Handler handler) {
        listener->setCallBack(event, [this, handler](VariantMap payload) { (this->*handler)(payload); });
    };
    on(inbound, name::ConnectEnterRoom, &BattleCharacter::callbackSocketFinishedEnteringRoom);
    on(inbound, name::ConnectActionAvatar, &BattleCharacter::callbackSocketAvatarAction);
    on(inbound, name::ConnectActionEnemy, &BattleCharacter::callbackSocketEnemyAction);
    on(inbound, name::ConnectEnterRoomOther, &BattleCharacter::callbackSocketFinishedEnteringRoomOther);
    on(inbound, name::ConnectSummonStart, &BattleCharacter::callbackSocketAvatarGuardianSummonStart);
    on(inbound, name::ConnectSummonTimeOut, &BattleCharacter::callbackSocketAvatarGuardianSummonTimeOut);
    on(inbound, name::ConnectVanguardCharge, &BattleCharacter::callbackSocketAvatarVanguardCharge);
    on(inbound, name::ConnectReviveAvatar, &BattleCharacter::callbackSocketAvatarRevive);
    on(inbound, name::ConnectBurstWarning, &BattleCharacter::callbackSocketBurstWarning);
    on(inbound, name::ConnectSyncRequest, &BattleCharacter::callbackSocketSyncRequest);
    on(inbound, name::ConnectSyncParam, &BattleCharacter::callbackSocketSyncParam);
    on(inbound, name::ConnectSyncComplete, &BattleCharacter::callbackSocketSyncComplete);
    on(inbound, name::ConnectSyncPeriodicAll, &BattleCharacter::callbackSocketSyncPeriodicAll);
    on(inbound, name::ConnectConfluenceNotice, &BattleCharacter::callbackSocketConfluenceNotice);
    on(inbound, name::ConnectConfluenceComplete, &BattleCharacter::callbackSocketConfluenceComplete);
    inbound->setCallBack(name::StagingDirectionQuestStartEnd, [this]() { appearNowEnemy(); });
    inbound->setCallBack(name::SceneQuestStart, [this]() { m_enemies->setBeginEnemy(); });
    for (const char* ready : { name::SceneWaveReady, name::SceneRareReady, name::SceneBossReady })
        inbound->setCallBack(ready, [this]() { callbackSectionWaveReady(); });
    inbound->setCallBack(name::SceneBattleStart, [this]() { appearNowEnemy(); });
    inbound->setCallBack(name::SceneBattle, [this]() { callbackSectionBattle(); });
    inbound->setCallBack(name::SceneWaveEnd, [this]() { callbackSectionWaveEnd(); });

    avatars->setCallBack(name::AvatarEffectBonusEndAll, [this]() { callbackAvatarEffectBonusEndAll(); });
    on(avatars, name::SubjectTarget, &BattleCharacter::callbackTarget);
    on(avatars, name::SubjectDownEnd, &BattleCharacter::callbackAvatarDownEnd);
    on(avatars, name::AvatarSummonTimeOut, &BattleCharacter::callbackAvatarSummonTimeOut);
    on(avatars, name::AvatarResponseBurstWarning, &BattleCharacter::callbackResponseBurstWarning);
    // This event and the next carry Connect names but are heard under the avatar filter, not the
    // inbound one, so they must stay on this listener.
    on(avatars, name::ConnectComboEndRequest, &BattleCharacter::callbackSocketAvatarEndCombo);
    on(avatars, name::ConnectCandidacyHost, &BattleCharacter::callbackSocketCandidacyHost);
    // None stands for the usual action, whose real kind is known only when the event fires: the
    // avatar is then asked through getUsualAction. The two skill events carry their kind in the
    // table.
    const std::pair<const char*, SubjectAction> avatarActions[] = { { name::SubjectAction, SubjectAction::None },
        { name::SubjectFirstSkill, SubjectAction::FirstSkill },
        { name::SubjectSecondSkill, SubjectAction::SecondSkill } };
    for (const auto& [event, action] : avatarActions)
        avatars->setCallBack(event, [this, action](VariantMap payload) {
            BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(payload, "subject_id"));
            if (avatar != nullptr)
                callbackAvatarAction(avatar, action == SubjectAction::None ? avatar->getUsualAction() : action);
        });

    on(enemies, name::SubjectDownEnd, &BattleCharacter::callbackEnemyDownEnd);
    enemies->setCallBack(name::SubjectAppearEndAll, [this]() { callbackEnemyAppearEndAll(); });
    // The host's enemies announce their decisions; the usual one names its action.
    const std::pair<const char*, SubjectAction> enemyActions[] = { { name::SubjectAction, SubjectAction::None },
        { name::SubjectFirstSkill, SubjectAction::FirstSkill }, { name::EnemyBurst, SubjectAction::EnemyBurst },
        { name::EnemyStamp, SubjectAction::EnemyStamp }, { name::EnemyPulse, SubjectAction::EnemyPulse } };
    for (const auto& [event, action] : enemyActions)
        enemies->setCallBack(event, [this, action](VariantMap payload) {
            BattleEnemy* enemy = m_enemies->getBattleEnemy(battleread::u32(payload, "subject_id"));
            // For SubjectAction the kind comes from the payload: "action" 2 is passed on as 2,
            // while EnemyBurst passes its own kind whatever the payload holds. callbackEnemyAction
            // filters out kinds it does not know.
            if (enemy != nullptr)
                callbackEnemyAction(enemy,
                    action == SubjectAction::None ? static_cast<SubjectAction>(battleread::u8(payload, "action")) : action);
        });
    initLandingListener(avatars, enemies, inbound);
}

// Messages carry their numbers as text. The longest value, -9223372036854775808, takes 20
// characters and the closing zero, so 24 are enough.
std::string BattleCharacter::decimal(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

// The way out to the channel for this class. Sending changes nothing in the battle here; the
// effect comes with the handler of the arriving message.
void BattleCharacter::emitConnect(const char* event, const VariantMap& payload)
{
    BattleRootEmitter::getInstance()->emitListener(event, payload, BattleRootEmitter::kFilterConnect, 0);
}

// ---- Frame ----

void BattleCharacter::update(float dt)
{
    // Both sides take their shared step before the host decides anything, so decisions rest on the
    // state of this frame on both sides.
    m_avatars->update(dt);
    m_enemies->update(dt);
    // Read afresh every frame: a host change moves the decisions at once.
    if (isHost()) {
        m_avatars->updateHost(dt);
        m_enemies->updateHost(dt);
    }
    m_combo->update(dt);

    // Only the own avatar is retargeted, by a local draw that never travels.
    BattleAvatar* own = getMyAvatar();
    // Without an own avatar there is nothing to aim, and the frame ends here.
    if (own == nullptr)
        return;
    // A target awaiting revival still passes getCheckAliveEnemy and is kept, even at 0 HP; only
    // one that is gone or down for good is replaced. The ally below follows the same rule.
    if (getCheckAliveEnemy(own->getTargetEnemy()) == nullptr)
        own->setTargetEnemy(m_enemies->getRandSubjectId(nullptr));
    if (getCheckAliveAvatar(own->getTargetAlly()) == nullptr)
        own->setTargetAlly(m_avatars->getRandSubjectId(nullptr));
}

// Runs at most one waiting job per call, oldest first, so three queued jobs need three calls.
void BattleCharacter::updateAlways(float)
{
    Job job;
    {
        // The lock covers only taking the job out. The job runs after it is released, because a
        // job that calls addStagingJob would otherwise lock the same non-recursive mutex twice and
        // hang.
        const std::lock_guard<std::mutex> lock(m_jobMutex);
        if (m_jobs.empty())
            return;
        job = std::move(m_jobs.front());
        m_jobs.pop_front();
    }
    if (job)
        job();
}

// Appends a job for updateAlways. An empty function is refused, so it neither uses up a call nor
// adds to the count.
void BattleCharacter::addStagingJob(Job job)
{
    if (!job)
        return;
    const std::lock_guard<std::mutex> lock(m_jobMutex);
    m_jobs.push_back(std::move(job));
}

// Counts the waiting jobs only; a job that is running has already left the queue.
std::size_t BattleCharacter::getStagingJobCount()
{
    const std::lock_guard<std::mutex> lock(m_jobMutex);
    return m_jobs.size();
}

// Loads the avatar side and then the enemy side; each step hands its next callback to the manager,
// which continues the chain when its own loading is over.
void BattleCharacter::preload(std::function<void()> done)
{
    WaterfallFunction* steps = WaterfallFunction::create();
    if (steps == nullptr)
        return;
    steps->setDebugKey("BattleCharacter");
    // The steps hold counted references rather than this, so both managers outlive a loading that
    // is still under way when the world goes.
    engine::RefPtr<BattleAvatarManager> avatars = m_avatars;
    engine::RefPtr<BattleEnemyManager> enemies = m_enemies;
    steps->pushFunction([avatars](WaterfallFunction::Done next) { avatars->preload(next); }, "アバター");
    steps->pushFunction([enemies](WaterfallFunction::Done next) { enemies->preload(next); }, "エネミー");
    steps->start(std::move(done));
}

// ---- Actions ----

std::int32_t BattleCharacter::getCalcSeed(const VariantMap& message)
{
    // Every client reads the same two fields and so gets the same seed; a missing field counts as
    // 0. The sum is made unsigned so that it wraps instead of overflowing: 500000 and 250 give
    // 500250, 0xFFFFFFFF and 2 give 1.
    const auto seed = static_cast<std::uint32_t>(ServerResponse::getIVal(message, "seed", 0));
    const auto timeKey = static_cast<std::uint32_t>(ServerResponse::getIVal(message, "bc2", 0));
    return static_cast<std::int32_t>(seed + timeKey);
}

// Draws a six-digit number from 100000 to 999999 with the shared local generator. The result
// differs from client to client, so it must travel in a message before others can use it.
std::int32_t BattleCharacter::getSeed()
{
    // The mask leaves 0 to 1048575, and values above 899999 are drawn again instead of being
    // folded back by a remainder, which would favour the low ones. A draw of 25 gives 100025; a
    // draw of 1000000 is thrown away.
    std::uint32_t draw = 0;
    do
        draw = engine::Random::shared().next32() & 0xFFFFFu;
    while (draw > 899999u);
    return static_cast<std::int32_t>(100000u + draw);
}

// Sends an avatar's decision without applying it. Kinds outside the list are dropped here,
// matching those callbackSocketAvatarAction can carry out.
void BattleCharacter::callbackAvatarAction(BattleAvatar* avatar, SubjectAction action)
{
    const auto kind = static_cast<std::uint8_t>(action);
    if (avatar == nullptr || !(kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 7 || kind == 9))
        return;
    VariantMap message { { "action_avatar_id", decimal(avatar->getAvatarId()) }, { "action", decimal(kind) } };
    if (action == SubjectAction::FirstSkill || action == SubjectAction::SecondSkill) {
        // Only the two skills send a wait time: comboTime divided by 60, written with six
        // decimals, so 90 becomes "1.500000".
        char waitTime[48];
        std::snprintf(waitTime, sizeof waitTime, "%f",
            static_cast<double>(static_cast<float>(BattleSetting::getInstance()->getData().comboTime) / 60.0f));
        message["wait_time"] = std::string(waitTime);
    }
    std::uint32_t targetAlly = avatar->getTargetAlly();
    std::uint32_t targetEnemy = avatar->getTargetEnemy();
    // A player sends the targets he has chosen; for a computer avatar they are picked now, each
    // with a fresh seed. Those seeds stay here, because the chosen ids travel and the receivers
    // need not repeat the choice.
    if (avatar->getNpcFlg()) {
        targetAlly = avatar->getAffectTargetAlly(action, getSeed(), m_avatars.get());
        targetEnemy = avatar->getAffectTargetEnemy(action, getSeed(), m_enemies.get());
    }
    message["target_ally"] = decimal(targetAlly);
    message["target_enemy"] = decimal(targetEnemy);
    // SP and energy go along so that the other clients can take over the sender's values before
    // the action.
    message["sp"] = decimal(avatar->getNowSp());
    message["en"] = decimal(avatar->getNowEnergy());
    message["seed"] = decimal(getSeed());
    emitConnect(name::ConnectActionAvatar, message);
}

void BattleCharacter::callbackEnemyAction(BattleEnemy* enemy, SubjectAction action)
{
    // Only the host speaks for the enemies. Without this check each client would send its own
    // decision and one enemy would act several times.
    const auto kind = static_cast<std::uint8_t>(action);
    if (enemy == nullptr || !isHost()
        || !(kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 10 || kind == 12 || kind == 13))
        return;
    // Ally and enemy are seen from the actor: an enemy's allies come from m_enemies and its
    // opponents from m_avatars, the reverse of the avatar case.
    const VariantMap message { { "action_enemy_id", decimal(enemy->getSubjectId()) }, { "action", decimal(kind) },
        { "target_ally", decimal(enemy->getAffectTargetAlly(action, getSeed(), m_enemies.get())) },
        { "target_enemy", decimal(enemy->getAffectTargetEnemy(action, getSeed(), m_avatars.get())) },
        { "seed", decimal(getSeed()) } };
    emitConnect(name::ConnectActionEnemy, message);
}

// Holds the hits of one action from their drawing to their start. The queued step shares it, so if
// the step is dropped without running, the last reference goes and the destructor gives the hits
// back. Once take has been called, the destructor does nothing.
class BattleCharacter::DrawnAffects final {
public:
    explicit DrawnAffects(BattleAffectManager* affects)
        : m_affects(affects)
    {
        // The raised use count marks the list as busy while no subject has it yet. A null list is
        // allowed and stands for an action without playable hits.
        if (m_affects)
            m_affects->addUseCount();
    }
    ~DrawnAffects()
    {
        if (!m_affects)
            return;
        // Never started here: its hits go back to their pool with it.
        m_affects->clear();
        m_affects->subUseCount();
    }
    // A copy would lower the use count a second time, so sharing goes through the shared_ptr from
    // holdDrawn.
    DrawnAffects(const DrawnAffects&) = delete;
    DrawnAffects& operator=(const DrawnAffects&) = delete;

    // Returns nullptr after take, which is how damageToLand leaves out a list that has already
    // been handed over.
    BattleAffectManager* get() const { return m_affects.get(); }
    // The list leaves the drawn ones still busy: the taker ends that use.
    engine::RefPtr<BattleAffectManager> take() { return std::exchange(m_affects, nullptr); }

private:
    engine::RefPtr<BattleAffectManager> m_affects;
};

// Builds the function that a DamageToLandScope uses to ask how much drawn damage is still on its
// way to a target. It adds up the avatars' share, the enemies' share and the lists waiting in
// m_drawn: 120 from an avatar and 80 from a waiting list give 200.
BattleSubjectManager::DamageToLand BattleCharacter::damageToLand() const
{
    // Raw: the scope lives only while this world draws an action's hits.
    const BattleCharacter* world = this;
    return [world](BattleSubject& target) {
        // Side and id together name the target, so every source is asked with both.
        const std::uint8_t side = target.getThemselves();
        const std::uint32_t id = target.getSubjectId();
        // Lists stamped before the last wave end no longer count: one drawn at count 2 is skipped
        // once the count is 3.
        const std::uint32_t waveEnds = world->m_waveEndCount;
        std::uint64_t total = 0;
        for (const auto& [key, avatar] : world->m_avatars->getAll())
            total += avatar->getDamageToLand(side, id, waveEnds);
        for (const auto& [key, enemy] : world->m_enemies->getBattleEnemy())
            total += enemy->getDamageToLand(side, id, waveEnds);
        // The references are weak: a list whose step has gone fails to lock and adds nothing.
        for (const auto& weak : world->m_drawn) {
            const std::shared_ptr<DrawnAffects> drawn = weak.lock();
            if (drawn && drawn->get() != nullptr && drawn->get()->getWaveEndCount() == waveEnds)
                total += drawn->get()->getDamageToLand(side, id);
        }
        return total;
    };
}

// Stamps a drawn list with the current wave-end count, wraps it and makes it known to
// damageToLand. Actions drawn afterwards then take these hits into account, though they have not
// landed.
std::shared_ptr<BattleCharacter::DrawnAffects> BattleCharacter::holdDrawn(BattleAffectManager* affects,
    std::uint32_t waveEnds)
{
    if (affects != nullptr)
        affects->setWaveEndCount(waveEnds);
    auto drawn = std::make_shared<DrawnAffects>(affects);
    // Without hits the caller still gets a holder, never a null pointer, so the start step can
    // dereference it unchecked. It is not registered, as it has no damage to count.
    if (affects == nullptr)
        return drawn;
    // Expired entries are removed before each addition, which keeps the vector from growing
    // through a long battle.
    std::erase_if(m_drawn, [](const std::weak_ptr<DrawnAffects>& weak) { return weak.expired(); });
    m_drawn.push_back(drawn);
    return drawn;
}

// Hands the drawn hits to the subject and announces the start. It runs when the subject is free,
// except for a summon, which calls it straight from the message. False means there was nothing to
// play and no start event went out.
bool BattleCharacter::startAction(BattleSubject* subject, std::uint8_t action, std::int32_t seed,
    DrawnAffects& drawn, const char* startEvent, const VariantMap& startPayload)
{
    // Taking the list empties the holder, so its destructor will not clear hits that are now in
    // play. This local reference keeps the list alive until the subject has it.
    const engine::RefPtr<BattleAffectManager> affects = drawn.take();
    // The subject holds it from here (a child while in the scene).
    const auto endUse = [&affects] {
        if (affects)
            affects->subUseCount();
    };
    AppliedAction applied;
    applied.themselves = subject->getThemselves();
    applied.subjectId = subject->getSubjectId();
    applied.action = action;
    applied.seed = seed;
    // Each hit adds three entries in a fixed order, target id, value and correction flag, so two
    // hits make six entries. Readers of the list depend on that grouping.
    if (affects)
        for (const auto& [index, affect] : affects->getNowAffect()) {
            applied.hits.push_back(affect->getTargetId());
            applied.hits.push_back(affect->getParam());
            applied.hits.push_back(affect->getCorrectionFlg());
        }
    // Reported before the check for an empty list, so an action without hits is reported too, with
    // hits left empty.
    if (m_onActionApplied)
        m_onActionApplied(applied);
    if (!affects)
        return false;
    switch (static_cast<SubjectAction>(action)) {
    case SubjectAction::Summon:
        // A summon's hits are only made ready; the function returns before the combo and the start
        // event.
        subject->setReadyOtherAffect(BattleSubject::OtherAffect::Summon, affects.get());
        endUse();
        return true;
    case SubjectAction::EnemyBurst:
        subject->setReadyOtherAffect(BattleSubject::OtherAffect::Burst, affects.get());
        break;
    case SubjectAction::EnemyStamp:
        subject->setReadyOtherAffect(BattleSubject::OtherAffect::Stamp, affects.get());
        break;
    case SubjectAction::EnemyPulse:
        subject->setReadyOtherAffect(BattleSubject::OtherAffect::Pulse, affects.get());
        break;
    default:
        subject->setReadyActionAffect(static_cast<SubjectAction>(action), affects.get());
        break;
    }
    // The use ends only after the subject has received the list; ended earlier, the list would
    // count as free while the hand-over is still going on.
    endUse();
    // Side 1 is the avatar side, as BattleAvatarManager::getThemselves returns. Only its two
    // skills feed the combo; usual actions and enemies do not.
    if (subject->getThemselves() == 1
        && (action == static_cast<std::uint8_t>(SubjectAction::FirstSkill)
            || action == static_cast<std::uint8_t>(SubjectAction::SecondSkill)))
        m_combo->setCombo(subject->getSubjectId());
    // The start is announced to the subject itself first and then to its allies, with the same
    // payload.
    subject->emitListenerMyself(startEvent, startPayload);
    subject->emitListenerAllAlly(startEvent, startPayload);
    return true;
}

// Applies an enemy's action on every client, the host included. Order matters: first drop a felled
// enemy, then draw the hits, then queue the start.
void BattleCharacter::callbackSocketEnemyAction(const VariantMap& message)
{
    BattleEnemy* enemy = m_enemies->getBattleEnemy(battleread::u32(message, "action_enemy_id"));
    if (enemy == nullptr)
        return;
    // An enemy felled by a blow already drawn acts nowhere, whether the blow
    // has landed here or is still on its way: otherwise the clients where
    // it lands later would play the action and the others would not. Its
    // clock goes on, for a blow that a wave's end keeps from landing.
    const bool felled = [&] {
        // The scope lasts for this one check. An enemy with 100 HP and 120 damage on its way
        // counts as felled, though its HP here is still 100.
        const BattleSubjectManager::DamageToLandScope landing(damageToLand());
        return !BattleSubjectManager::hasHpLeft(enemy);
    }();
    if (felled) {
        if (enemy->getNowHp() != 0)
            enemy->startActionUpdate(false);
        return;
    }
    // The kind is checked again on arrival, before anything is drawn, with the same list that
    // callbackEnemyAction uses when sending.
    const std::uint8_t kind = battleread::u8(message, "action");
    if (!(kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 10 || kind == 12 || kind == 13))
        return;
    const std::int32_t seed = getCalcSeed(message);
    const std::uint32_t targetAlly = battleread::u32(message, "target_ally");
    const std::uint32_t targetEnemy = battleread::u32(message, "target_enemy");
    // The specials choose their targets in their own seeded run.
    const bool keepTargets = kind >= 10;
    // The subject starts once it is free, on each client's own clock; the
    // message's place in the timeline is every client's alike, so the hits
    // are drawn here, among the hits of the actions that came before it.
    const std::shared_ptr<DrawnAffects> drawn = [&] {
        std::optional<BattleSubject::DrawTargets> targets;
        // Kinds below 10 draw with the message's targets; for the specials the optional stays
        // empty and the enemy keeps its own. It is declared outside the condition so that it lasts
        // until the draw is over.
        if (!keepTargets)
            targets.emplace(*enemy, targetAlly, targetEnemy);
        const BattleSubjectManager::DamageToLandScope landing(damageToLand());
        // An empty result becomes a holder without a list, and the queued step then ends with
        // startAction returning false.
        return holdDrawn(playable(enemy->getAffect(static_cast<SubjectAction>(kind), seed, m_enemies.get(),
                             m_avatars.get(), keepTargets, false)),
            m_waveEndCount);
    }();
    // Raw: the steps wait in the enemy's own queue, which goes with it.
    BattleEnemy* keep = enemy;
    // Makes the step for a given start event. The step keeps its own reference to the drawn hits,
    // so they live exactly as long as something may still start them.
    const auto start = [this, keep, kind, seed, targetAlly, targetEnemy, keepTargets, drawn](const char* event) {
        return [this, keep, kind, seed, targetAlly, targetEnemy, keepTargets, drawn, event]() {
            // The targets are set when the step runs, not on arrival, because an earlier action of
            // this enemy may still be using the old ones.
            if (!keepTargets) {
                keep->setTargetAlly(targetAlly);
                keep->setTargetEnemy(targetEnemy);
            }
            return startAction(keep, kind, seed, *drawn, event, {});
        };
    };
    // Each kind waits in the passage of its own type and differs only in its start event; 1, 2 and
    // 4 share the usual one.
    switch (kind) {
    case 1:
    case 2:
    case 4:
        enemy->passageUsualAction(static_cast<SubjectAction>(kind), start(name::SubjectActionStart), {});
        break;
    case 6:
        enemy->passageFirstSkill(start(name::SubjectFirstSkillStart), {});
        break;
    case 10:
        enemy->passageEnemyBurst(start(name::EnemyBurstWaitStart), {});
        break;
    case 12:
        enemy->passageEnemyStamp(start(name::EnemyStampStart), {});
        break;
    case 13:
        enemy->passageEnemyPulse(start(name::EnemyPulseStart), {});
        break;
    default:
        break;
    }
}

void BattleCharacter::callbackSocketAvatarAction(const VariantMap& message)
{
    // A fallen avatar's action is ignored. Only its present HP counts here; unlike the enemy case,
    // damage still on its way does not stop it.
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(message, "action_avatar_id"));
    if (avatar == nullptr || avatar->getNowHp() == 0)
        return;
    // Other avatars take SP and energy from the sender. The own avatar keeps its local values,
    // which may have moved on since the message was sent.
    if (!isMyAvatar(avatar->getAvatarId())) {
        avatar->changeSp(battleread::u32(message, "sp"));
        avatar->changeEnergy(battleread::u16(message, "en"));
    }
    const std::uint8_t kind = battleread::u8(message, "action");
    VariantMap startPayload;
    // Sorts out actions that cannot start now. Each path that drops one calls
    // startActionUpdate(true) before returning; leaving that out would drop the action without
    // setting the avatar's action clock going again.
    switch (kind) {
    case 1:
    case 2:
    case 4:
        // A usual action that arrives during another one is dropped rather than queued behind it.
        if (avatar->getNowState() == SubjectState::UsualAction) {
            avatar->startActionUpdate(true);
            return;
        }
        break;
    case 6:
    case 7: {
        // Only a repeat of the running skill is dropped: kind 6 during 6 goes no further, while 7
        // during 6 goes on to be queued.
        if (avatar->getNowState() == SubjectState::Skill && static_cast<std::uint8_t>(avatar->getCurrentAction()) == kind) {
            avatar->startActionUpdate(true);
            return;
        }
        BattleSkill* skill = kind == 6 ? avatar->getFirstSkill() : avatar->getSecondSkill();
        // The SP cost travels in the start event, 0 when the avatar has no such skill. It must be
        // filled in before the start step is made, since that step copies the payload.
        startPayload["use_sp"] = decimal(skill != nullptr ? skill->getSp() : 0);
        // The second skill needs an enemy with HP left; the first has no such condition.
        if (kind == 7 && !isAliveEnemy()) {
            avatar->startActionUpdate(true);
            return;
        }
        break;
    }
    case 9:
        break;
    default:
        avatar->startActionUpdate(true);
        return;
    }
    const std::int32_t seed = getCalcSeed(message);
    const std::uint32_t targetAlly = battleread::u32(message, "target_ally");
    std::uint32_t targetEnemy = battleread::u32(message, "target_enemy");
    // A summon whose enemy has gone picks another with a generator of its
    // own started from the message's seed: every client picks the same one,
    // and the avatar's own run stays as it was.
    const bool targetGone = [&] {
        const BattleSubjectManager::DamageToLandScope landing(damageToLand());
        return getCheckAliveEnemy(targetEnemy) == nullptr;
    }();
    // Only a summon changes its target here; the other kinds keep the id from the message even if
    // that enemy is gone.
    if (kind == 9 && targetGone) {
        engine::RefPtr<MyRandomizer> pick(MyRandomizer::create());
        if (pick) {
            pick->start(seed);
            targetEnemy = m_enemies->getRandSubjectId(pick.get());
            pick->end();
        }
    }
    // Drawn here, at the message's place in every client's timeline, not
    // when the avatar is free to start: that comes on each client's own
    // clock, and a draw then would find the hits of other actions drawn on
    // one client and not yet on another.
    const std::shared_ptr<DrawnAffects> drawn = [&] {
        // The message's targets apply during the draw without touching what the start step sets
        // later. Allies are passed before opponents, as seen from the avatar.
        const BattleSubject::DrawTargets targets(*avatar, targetAlly, targetEnemy);
        const BattleSubjectManager::DamageToLandScope landing(damageToLand());
        return holdDrawn(playable(avatar->getAffect(static_cast<SubjectAction>(kind), seed, m_avatars.get(),
                             m_enemies.get(), false, false)),
            m_waveEndCount);
    }();
    // Raw: the steps wait in the avatar's own queue, which goes with it.
    BattleAvatar* keep = avatar;
    // The step owns copies of the targets, the payload and the reference to the hits, so it may
    // run long after this message has gone.
    const auto start = [this, keep, kind, seed, targetAlly, targetEnemy, drawn, startPayload](const char* event) {
        return [this, keep, kind, seed, targetAlly, targetEnemy, drawn, event, startPayload]() {
            keep->setTargetAlly(targetAlly);
            keep->setTargetEnemy(targetEnemy);
            return startAction(keep, kind, seed, *drawn, event, startPayload);
        };
    };
    switch (kind) {
    case 6:
        avatar->passageFirstSkill(start(name::SubjectFirstSkillStart), {});
        break;
    case 7:
        avatar->passageSecondSkill(start(name::SubjectSecondSkillStart), {});
        break;
    case 9:
        // A summon does not wait in the avatar's queue: its targets are set and its hits handed
        // over while the message is handled.
        avatar->setTargetAlly(targetAlly);
        avatar->setTargetEnemy(targetEnemy);
        // Energy is spent only if the hits were taken over: an avatar with 80 loses all 80 and the
        // summon is requested. Otherwise it keeps its energy and its action clock starts again.
        if (startAction(avatar, kind, seed, *drawn, name::SubjectActionStart, {})) {
            avatar->subEnergy(avatar->getNowEnergy());
            m_summons->requestSummonRun(avatar);
        } else {
            avatar->startActionUpdate(true);
        }
        break;
    default:
        // Only 1, 2 and 4 arrive here, because the first switch has already returned for unknown
        // kinds.
        avatar->passageUsualAction(static_cast<SubjectAction>(kind), start(name::SubjectActionStart), {});
        break;
    }
}

// ---- Sections, targets and downs ----

void BattleCharacter::callbackSectionBattle()
{
    // From now until the wave ends, callbackTarget accepts new targets.
    m_battleRunning = true;
    // A wave-end state that never came back (lost on the way) holds no hit
    // of the next wave.
    m_waveEndSent = false;
    BattleAvatar* own = getMyAvatar();
    if (own == nullptr)
        return;
    // Target id 0 means that no ally is chosen. The partner is taken while it has HP, otherwise
    // the avatar aims at itself; an ally chosen earlier stays.
    if (own->getTargetAlly() == 0) {
        BattleAvatar* partner = own->getPairAvatar();
        own->setTargetAlly(partner != nullptr && partner->getNowHp() > 0 ? partner->getAvatarId() : own->getAvatarId());
    }
    const BattleEnemyManager::EnemyMap& enemies = m_enemies->getBattleEnemy();
    // Each battle section begins aimed at the first entry of the enemy map, whatever was aimed at
    // before.
    if (!enemies.empty())
        own->setTargetEnemy(enemies.begin()->first);
}

// Ends a summon in all three places that know of it: the avatar's state, its listeners and the
// summon manager.
void BattleCharacter::cancelSummon(BattleAvatar* avatar)
{
    avatar->delOverlapState(SubjectOverlapState::Summoning);
    avatar->emitListenerMyself(name::AvatarSummonCancel);
    m_summons->cancelSummon(avatar);
}

void BattleCharacter::callbackSectionWaveEnd()
{
    m_battleRunning = false;
    BattleAvatar* own = getMyAvatar();
    if (own == nullptr)
        return;
    // A living own avatar lets go of its enemy target; a fallen one keeps it until
    // callbackSocketAvatarRevive draws a new one.
    if (own->getNowHp() > 0)
        own->setTargetEnemy(0);
    BattleAvatar* partner = own->getPairAvatar();
    // A computer-controlled partner's summoning does not count here; only the own avatar's or a
    // human partner's leads to a cancel.
    const bool partnerSummons = partner != nullptr && !partner->getNpcFlg()
        && partner->isOverlapState(SubjectOverlapState::Summoning);
    if (!own->isOverlapState(SubjectOverlapState::Summoning) && !partnerSummons)
        return;
    // Once a cancel is due, both partners are cancelled, even if only one of them was summoning.
    cancelSummon(own);
    if (partner != nullptr)
        cancelSummon(partner);
}

void BattleCharacter::callbackTarget(const VariantMap& payload)
{
    BattleAvatar* own = getMyAvatar();
    // Choices count only between the start of the battle section and the end of the wave, and only
    // while the own avatar may aim.
    if (!m_battleRunning || own == nullptr || !own->canTarget())
        return;
    const std::uint32_t id = battleread::u32(payload, "subject_id");
    if (ServerResponse::getIVal(payload, "themselves", 0) <= 0) {
        // The extra HP test is needed because getCheckAliveAvatar also accepts an avatar at 0 HP
        // that awaits revival, which cannot be chosen here.
        if (id != own->getTargetAlly() && getCheckAliveAvatar(id) != nullptr && getCheckAliveAvatar(id)->getNowHp() > 0)
            own->setTargetAlly(id);
    } else if (id != own->getTargetEnemy()) {
        BattleEnemy* enemy = m_enemies->getBattleEnemy(id);
        if (enemy != nullptr && enemy->getNowHp() > 0)
            own->setTargetEnemy(id);
    }
}

void BattleCharacter::callbackAvatarDownEnd(const VariantMap& payload)
{
    // Passed on before the avatar is looked up, so the event goes out whether or not a summon was
    // under way.
    BattleRootEmitter::getInstance()->emitListener(name::DeadNum, payload, kFilterController, 0);
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(payload, "subject_id"));
    if (avatar == nullptr || !m_summons->isSummon(avatar))
        return;
    avatar->delOverlapState(SubjectOverlapState::Summoning);
    avatar->emitListenerMyself(name::AvatarSummonCancel);
    // The partner shares the summon and must hear that it is off, though only the fallen avatar
    // loses the Summoning state here.
    if (avatar->getPairAvatar() != nullptr)
        avatar->getPairAvatar()->emitListenerMyself(name::AvatarSummonCancel);
    m_summons->cancelSummon(avatar);
}

// Frees the own avatar when the enemy whose burst holds it falls. Both flags go together; the fall
// of any other enemy leaves them alone.
void BattleCharacter::callbackEnemyDownEnd(const VariantMap& payload)
{
    BattleAvatar* own = getMyAvatar();
    if (own != nullptr && own->isExistsBurstState(battleread::u32(payload, "subject_id")))
        own->delOverlapState(SubjectOverlapState::BurstAnnounced | SubjectOverlapState::HeldStill);
}

void BattleCharacter::callbackEnemyAppearEndAll()
{
    // Clearing the flag first makes this a single report. The host's barrier collects it in
    // callbackSocketSyncComplete.
    if (!m_confluence)
        return;
    m_confluence = false;
    emitConnect(name::ConnectSyncComplete, {});
}

// ---- Queries ----

BattleAvatar* BattleCharacter::getMyAvatar() const { return m_avatars->getMyAvatar(); }

// False for every id while there is no own avatar.
bool BattleCharacter::isMyAvatar(std::uint32_t id) const
{
    return getMyAvatar() != nullptr && getMyAvatar()->getAvatarId() == id;
}

bool BattleCharacter::isNpcAvatar(std::uint32_t id) const
{
    BattleAvatar* avatar = m_avatars->getAvatar(id);
    return avatar != nullptr && avatar->getNpcFlg();
}

// Alive here includes an avatar at 0 HP whose revival is pending. Callers that need one able to
// act test getNowHp as well, as callbackResponseBurstWarning does.
BattleAvatar* BattleCharacter::getCheckAliveAvatar(std::uint32_t id) const
{
    BattleAvatar* avatar = m_avatars->getAvatar(id);
    return avatar != nullptr && (avatar->getNowHp() > 0 || avatar->getToRevival()) ? avatar : nullptr;
}

// The same rule as for avatars; isAliveEnemy is stricter and looks at HP alone.
BattleEnemy* BattleCharacter::getCheckAliveEnemy(std::uint32_t id) const
{
    BattleEnemy* enemy = m_enemies->getBattleEnemy(id);
    return enemy != nullptr && (enemy->getNowHp() > 0 || enemy->getToRevival()) ? enemy : nullptr;
}

BattleAvatar* BattleCharacter::getCheckNpcAvatar(std::uint32_t id) const
{
    BattleAvatar* avatar = m_avatars->getAvatar(id);
    return avatar != nullptr && avatar->getNpcFlg() ? avatar : nullptr;
}

// An avatar in the middle of a line change is refused unless the caller passes whileChanging.
BattleAvatar* BattleCharacter::getCheckChangeAvatar(std::uint32_t id, bool whileChanging) const
{
    BattleAvatar* avatar = m_avatars->getAvatar(id);
    if (avatar == nullptr || (!whileChanging && avatar->getNowState() == SubjectState::Change))
        return nullptr;
    return avatar;
}

const BattleAvatarManager::AvatarMap& BattleCharacter::getNowPlayer() const { return m_avatars->getPlayer(); }

std::uint8_t BattleCharacter::getNowPlayerNum() const { return static_cast<std::uint8_t>(getNowPlayer().size()); }

std::vector<std::string> BattleCharacter::getAllKey() const { return m_avatars->getAllKey(); }

std::vector<std::string> BattleCharacter::getPlayerKey() const { return m_avatars->getPlayerKey(); }

// The barriers wait for exactly these ids; the own one is left out because a client does not wait
// for itself.
std::vector<std::string> BattleCharacter::getPlayerKeyOtherOwn() const
{
    std::vector<std::string> keys;
    for (const auto& [id, avatar] : getNowPlayer())
        if (!isMyAvatar(id))
            keys.push_back(decimal(id));
    return keys;
}

bool BattleCharacter::isNowRareWave() const
{
    const BattleEnemyWave* wave = m_enemies->getNowWaveData();
    return wave != nullptr && wave->rare;
}

// Returns the wave number meant for display, 0 while there is no current wave. Messages use
// getNowWaveId instead.
std::uint8_t BattleCharacter::getNowWave() const
{
    const BattleEnemyWave* wave = m_enemies->getNowWaveData();
    return wave != nullptr ? wave->viewWave : 0;
}

// Help can be called only in a raid quest that still has room. Computer-controlled avatars take no
// place here, since getNowPlayer holds the human ones only.
bool BattleCharacter::canHelpRequest() const
{
    const Define define = DefineUtil::getDefine();
    return m_quest && m_quest->getQuestFlg() == define.DEF_QUEST_FLG_RAID
        && getNowPlayerNum() < define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX;
}

// The avatars go under "_1" and the enemies under "_2"; both readers depend on these two keys.
VariantMap BattleCharacter::getSnapshot() const
{
    return VariantMap { { "_1", subjectSnapshots(m_avatars->getSubjectAll()) },
        { "_2", m_enemies->getSnapshot() } };
}

void BattleCharacter::setSnapshot(const VariantMap& snapshot, bool)
{
    for (const auto& [key, value] : ServerResponse::getMap(snapshot, "_1")) {
        // Ids that are not in the battle here and values that are not maps are skipped one by one,
        // so the rest of the snapshot still applies.
        BattleAvatar* avatar = m_avatars->getAvatar(static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 10)));
        if (avatar != nullptr && value.isMap())
            avatar->overwriteSnapshot(value.getMap());
    }
    // The enemies' part ("_2", their bare HP) is left alone: it is the host's
    // HP from when it sent the message, and every client, the host too, may
    // have landed hits since. Written over the HP, it would take back those
    // hits on some clients and not on others. The enemies follow the host by
    // their counted syncs, and the wave-end state settles them.
}

// Sends the state of both sides. m_waveEndSent stays set on the host until
// callbackSocketSyncPeriodicAll receives the state or the next battle section begins.
void BattleCharacter::emitSnapshotAll()
{
    // Alone, the channel drops it: nothing would come back.
    m_waveEndSent = isHost() && !m_room->isSinglePlay();
    emitConnect(name::ConnectSyncPeriodicAll, getSnapshot());
}

// Renews those the barrier and the combo wait for. It must follow every change of who is a human
// player, or the barrier would wait for someone who no longer answers.
void BattleCharacter::updateSyncEvent()
{
    // The room's data arrives before the barriers and the combo exist.
    if (m_eventSync)
        m_eventSync->setEventSubject(name::ConnectSyncComplete, getPlayerKeyOtherOwn());
    if (m_combo)
        m_combo->setSubject();
}

void BattleCharacter::updateSyncRoomData()
{
    if (!m_room)
        return;
    m_avatars->setHostAvatar(m_room->getHostId());
    // The conversions come before the barrier is renewed: with own avatar 1 and players 2 and 3,
    // turning 3 into a computer avatar leaves the barrier waiting for 2 alone.
    for (const std::uint32_t id : m_room->getToNpc())
        m_avatars->setNpc(id);
    updateSyncEvent();
}

// Only present HP counts, so a wave whose last enemies merely await revival has none alive here.
bool BattleCharacter::isAliveEnemy() const
{
    for (const auto& [id, enemy] : m_enemies->getBattleEnemy())
        if (enemy->getNowHp() > 0)
            return true;
    return false;
}

// ---- Messages that keep the clients in step ----

void BattleCharacter::callbackSocketFinishedEnteringRoomOther(const VariantMap& message)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(message, "avatar_id"));
    // An avatar that has already appeared is skipped, so a repeated message neither plays the
    // sound nor starts the entrance again.
    if (avatar == nullptr || avatar->getAppearEnd())
        return;
    SoundManager::getInstance()->playSe(kMoveSe);
    avatar->emitListenerMyself(name::SubjectAppear);
}

void BattleCharacter::callbackSocketConfluenceNotice(const VariantMap& message)
{
    const VariantMap record = ServerResponse::getMap(message, "battle_avatar");
    // A record without an avatar id is turned away before an avatar is built from it.
    if (battleread::u32(record, "avatar_id") == 0)
        return;
    BattleAvatar* joining = BattleAvatar::create(record, m_quest.get(), m_room.get());
    if (joining == nullptr)
        return;
    // The new avatar must be in place before AvatarConfluence goes out, so that listeners looking
    // it up find it.
    m_avatars->setConfluence(joining);
    BattleRootEmitter::getInstance()->emitListener(name::AvatarConfluence, BattleRootEmitter::kFilterAvatar, 0);
}

void BattleCharacter::callbackSocketConfluenceComplete(const VariantMap& message)
{
    // Counts only while this client is itself joining a battle; the others ignore it.
    if (m_confluence)
        m_eventSync->eventFire(name::ConnectConfluenceComplete, ServerResponse::getString(message, "avatar_id", ""));
}

void BattleCharacter::callbackSocketCandidacyHost(const VariantMap& message)
{
    const std::uint32_t hostId = battleread::u32(message, "host_id");
    BattleAvatar* avatar = m_avatars->getAvatar(hostId);
    // Only a human player names himself: a peer cannot hand the host role
    // to another avatar or to a computer-controlled one.
    if (avatar == nullptr || avatar->getNpcFlg() || battleread::u32(message, "avatar_id", hostId) != hostId
        || !m_room)
        return;
    // Room and avatar manager are changed together, since both keep track of the host.
    m_room->setHostId(hostId);
    m_avatars->setHostAvatar(hostId);
}

void BattleCharacter::callbackSocketSyncRequest(const VariantMap& message)
{
    // One client answers, the host; otherwise the joining player would receive several states.
    if (!isHost())
        return;
    // The barrier is set before the parameters go out, so that no answer can come too early. When
    // every other player has reported, the battle is resumed for all.
    m_eventSync->setEventVolatility(name::ConnectSyncComplete, EventSync::Timing::All, getPlayerKeyOtherOwn(),
        [](const std::string&) { emitConnect(name::ConnectBattleResume, {}); });
    VariantMap scene { { "wave_id", decimal(m_enemies->getNowWaveId()) } };
    // The time limit goes back exactly as it came in the request and is left out if the request
    // had none.
    const auto timeLimit = message.find("time_limit");
    if (timeLimit != message.end())
        scene["time_limit"] = timeLimit->second;
    emitConnect(name::ConnectSyncParam, VariantMap { { "scene", scene }, { "host_id", decimal(m_room->getHostId()) } });
}

void BattleCharacter::callbackSocketSyncComplete(const VariantMap& message)
{
    // Only the host gathers these reports, because only the host set up the resume barrier in
    // callbackSocketSyncRequest.
    if (isHost())
        m_eventSync->eventFire(name::ConnectSyncComplete, ServerResponse::getString(message, "avatar_id", ""));
}

void BattleCharacter::callbackSocketSyncPeriodicAll(const VariantMap& message)
{
    // The wave ends here, at one place of the timeline on every client, as
    // it ended on the host: a hit that landed as its enemies fell on one
    // client and not on another is settled, and the hits of the actions
    // that came before land nowhere from now on. A guest that took the state
    // and then landed such a hit would stand a hit apart from the host,
    // which sent the state without it.
    ++m_waveEndCount;
    // The state sent by emitSnapshotAll has arrived, so the host is no longer waiting for it.
    m_waveEndSent = false;
    for (const auto& [key, value] : ServerResponse::getMap(message, "_1")) {
        BattleAvatar* avatar = m_avatars->getAvatar(static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 10)));
        if (avatar != nullptr && value.isMap())
            avatar->takeSnapshot(value.getMap());
    }
    // Here the enemies' HP is taken over too, unlike in setSnapshot: the raised count has already
    // ruled out the older hits, so none of them can land on top of the new values.
    m_enemies->overwriteSnapshot(ServerResponse::getMap(message, "_2"));
}

void BattleCharacter::callbackSocketAvatarRevive(const VariantMap& message)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(message, "revive_avatar_id"));
    // A second message for the same revival finds HP above 0 and changes nothing.
    if (avatar == nullptr || avatar->getNowHp() > 0)
        return;
    const bool own = isMyAvatar(avatar->getAvatarId());
    // The old targets may have fallen meanwhile, so the own avatar gets new ones by a local draw
    // before it stands up.
    if (own) {
        avatar->setTargetAlly(m_avatars->getRandSubjectId(nullptr));
        avatar->setTargetEnemy(m_enemies->getRandSubjectId(nullptr));
    }
    // Full HP and half the maximum SP, rounded down: 101 gives 50.
    avatar->setRevival(avatar->getMaxHp(), avatar->getMaxSp() / 2);
    if (own)
        avatar->changeEnergy(avatar->getNowEnergy());
}

void BattleCharacter::callbackSocketAvatarVanguardCharge(const VariantMap& message)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(message, "subject_id"));
    if (avatar != nullptr)
        avatar->emitListenerMyself(name::AvatarVanguardCharge);
}

void BattleCharacter::callbackSocketAvatarEndCombo(const VariantMap& message)
{
    m_combo->endComboRequest(battleread::u32(message, "avatar_id"));
}

void BattleCharacter::callbackResponseBurstWarning(const VariantMap& payload)
{
    BattleAvatar* avatar = getCheckAliveAvatar(battleread::u32(payload, "subject_id"));
    BattleEnemy* enemy = getCheckAliveEnemy(battleread::u32(payload, "enemy_id"));
    // Both must have HP left, as the lookups above also let through those awaiting revival.
    if (avatar == nullptr || enemy == nullptr || avatar->getNowHp() == 0 || enemy->getNowHp() == 0)
        return;
    BattleAvatar* partner = avatar->getPairAvatar();
    // Without a partner "to_avatar_id" is 0, and callbackSocketBurstWarning drops a message when
    // either avatar is unknown.
    emitConnect(name::ConnectBurstWarning,
        VariantMap { { "enemy_id", decimal(enemy->getSubjectId()) }, { "from_avatar_id", decimal(avatar->getAvatarId()) },
            { "to_avatar_id", decimal(partner != nullptr ? partner->getAvatarId() : 0) } });
}

void BattleCharacter::callbackSocketBurstWarning(const VariantMap& message)
{
    BattleAvatar* from = m_avatars->getAvatar(battleread::u32(message, "from_avatar_id"));
    BattleAvatar* to = m_avatars->getAvatar(battleread::u32(message, "to_avatar_id"));
    BattleAvatar* own = getMyAvatar();
    if (from == nullptr || to == nullptr || own == nullptr)
        return;
    const std::uint32_t enemyId = battleread::u32(message, "enemy_id");
    // With partners 1 and 2 and a warning from 1 to 2, the client of 2 shows it. The client of 1
    // acts only if 2 is computer-controlled, and the manager then answers only on the host. All
    // other clients do nothing.
    if (to == own && own->getPairAvatar() == from)
        own->emitListenerMyself(name::AvatarReceiveBurstDefense, VariantMap { { "enemy_id", decimal(enemyId) } });
    else if (from == own && own->getPairAvatar() == to && to->getNpcFlg())
        m_avatars->startNpcBurstDefenceResponse(to->getAvatarId(), enemyId);
}

void BattleCharacter::callbackAvatarSummonTimeOut(const VariantMap& payload)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(payload, "subject_id"));
    BattleAvatar* own = getMyAvatar();
    if (avatar == nullptr || own == nullptr)
        return;
    // One client reports each timeout: the avatar's own, or for a computer avatar that of its
    // human partner. Without this limit every client would send it.
    if (avatar == own || (own->getPairAvatar() == avatar && avatar->getNpcFlg()))
        emitConnect(name::ConnectSummonTimeOut, VariantMap { { "timeout_avatar_id", decimal(avatar->getAvatarId()) } });
}

void BattleCharacter::callbackSocketAvatarGuardianSummonTimeOut(const VariantMap& message)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(message, "timeout_avatar_id"));
    // A fallen avatar's timeout is ignored; its summon was already cancelled in
    // callbackAvatarDownEnd.
    if (avatar != nullptr && avatar->getNowHp() > 0)
        m_summons->requestSummonTimeout(avatar);
}

void BattleCharacter::callbackSocketAvatarGuardianSummonStart(const VariantMap& message)
{
    BattleAvatar* avatar = m_avatars->getAvatar(battleread::u32(message, "summon_avatar_id"));
    if (avatar == nullptr)
        return;
    BattleAvatar* partner = avatar->getPairAvatar();
    // The first of a line to start becomes ready and its partner gets the chance to join. If the
    // partner is already in a summon, these events are skipped and only the request below is made.
    if (partner != nullptr && !m_summons->isSummon(partner)) {
        avatar->emitListenerMyself(name::AvatarSummonReady);
        partner->emitListenerMyself(name::AvatarSummonChance);
    }
    m_summons->requestSummonStart(avatar);
}

// The line agreed: the own avatar's summon goes to every client, whose
// application asks the summon manager to run it.
void BattleCharacter::callbackSummonRun()
{
    // A fallen own avatar sends nothing. Otherwise the action travels as kind 9 and comes back
    // through callbackSocketAvatarAction, which spends the energy.
    BattleAvatar* own = getMyAvatar();
    if (own != nullptr && own->getNowHp() > 0)
        callbackAvatarAction(own, SubjectAction::Summon);
}
