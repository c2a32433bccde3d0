#pragma once

// The battle world: one node per quest battle that owns everything that
// acts in it (the avatars, the enemies, the skill-combo counter, the
// guardian summons and the event barriers) and turns the battle messages
// that arrive on bus filter 128 into what every client plays out alike.
// Actions are decided where their subject is owned (a player's client for
// his avatar, the host for the enemies and the computer avatars), sent with
// a seed, and applied by every client, the sender too, from the message
// alone: every draw of an action's effect comes from that seed plus the
// message's time key.
//
// The section controller calls update while the battle section runs and
// updateAlways in every section; updateAlways shows one staging job a frame.
//
// Threads: main thread only, except the staging-job queue: producers append
// under the job mutex and updateAlways takes the front job out under it.
// The job runs after the mutex is released, so a job may queue another.

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleGuardianSummonManager.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleSkillComboManager.h"
#include "battle/engine/EventSyncManager.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BattleAffect;
class BattleStagingGuardianSummon;
class BattleAffectManager;
class MyEmitter;
class MyListener;

class BattleCharacter : public engine::Node {
public:
    using Job = std::function<void()>;
    // An action that every client applies: the actor, its kind and the hits
    // that its seed drew (empty when nothing applied).
    struct AppliedAction {
        std::uint8_t themselves { 0 };
        std::uint32_t subjectId { 0 };
        std::uint8_t action { 0 };
        std::int32_t seed { 0 };
        // (target id, amount, correction flags) of each hit of the first group.
        std::vector<std::uint32_t> hits;
    };
    using ActionApplied = std::function<void(const AppliedAction& action)>;

    // Avatars from the download's user map, enemies from its waves.
    static BattleCharacter* create(BattleQuest* quest, BattleRoom* room, const VariantMap& avatarRecords = {},
        const VariantMap& enemyWaves = {});
    bool init(BattleQuest* quest, BattleRoom* room, const VariantMap& avatarRecords = {},
        const VariantMap& enemyWaves = {});
    using engine::Node::init;

    // The battle-section step: the managers, the host's decisions, the
    // combo, and the own avatar's retargeting.
    void update(float dt) override;
    // At most one staging job.
    void updateAlways(float dt);
    void addStagingJob(Job job);
    std::size_t getStagingJobCount();
    // The avatars, then the enemies, then done.
    void preload(std::function<void()> done);

    // Queries; subject ids are unsigned 32-bit.
    BattleAvatar* getMyAvatar() const;
    bool isMyAvatar(std::uint32_t id) const;
    bool isNpcAvatar(std::uint32_t id) const;
    // With HP left or a revival pending, else nullptr.
    BattleAvatar* getCheckAliveAvatar(std::uint32_t id) const;
    BattleEnemy* getCheckAliveEnemy(std::uint32_t id) const;
    BattleAvatar* getCheckNpcAvatar(std::uint32_t id) const;
    // nullptr while a line change of it runs, unless allowed.
    BattleAvatar* getCheckChangeAvatar(std::uint32_t id, bool whileChanging) const;
    const BattleAvatarManager::AvatarMap& getNowPlayer() const;
    std::uint8_t getNowPlayerNum() const;
    std::vector<std::string> getAllKey() const;
    std::vector<std::string> getPlayerKey() const;
    std::vector<std::string> getPlayerKeyOtherOwn() const;
    bool isExistsRareWave() const { return m_enemies->existsRareWave(); }
    bool isNowEndWave() const { return m_enemies->isNowEnd(); }
    bool isNextRareWave() const { return m_enemies->isNextRare(); }
    bool isNextBossWave() const { return m_enemies->isNextBoss(); }
    std::uint16_t getEnemyWaveId() const { return m_enemies->getNowWaveId(); }
    bool isNowRareWave() const;
    std::uint8_t getNowWave() const;
    bool canHelpRequest() const;
    // "seed" plus "bc2", added as 32-bit integers.
    static std::int32_t getCalcSeed(const VariantMap& message);
    // 100000 to 999999, a local draw.
    static std::int32_t getSeed();
    // {"_1": avatars, "_2": enemies}.
    VariantMap getSnapshot() const;
    void setSnapshot(const VariantMap& snapshot, bool overwrite);
    // The host's whole state at a wave's end, to every client. From then
    // until it comes back the host lands no hit: once a client takes it,
    // the wave's hits still to land land nowhere.
    void emitSnapshotAll();
    // The hosts' wave-end states taken so far, and whether a hit of an
    // action whose message came when that count was `count` lands now.
    std::uint32_t getWaveEndCount() const { return m_waveEndCount; }
    bool isLanding(std::uint32_t count) const { return !m_waveEndSent && count == m_waveEndCount; }
    void updateSyncEvent();
    void updateSyncRoomData();
    // An enemy of the current wave has HP left.
    bool isAliveEnemy() const;
    // An avatar has HP left or a revival pending.
    bool isAliveAvatar() const;
    // The current wave's enemies appear one after another, at i × 0.2 s
    // after the one before (0, 0.2, 0.6, 1.2 s, ...).
    void appearNowEnemy();
    // The support-score window of the battle timer is open.
    static bool isSupportScoreJudgeTime();
    // One guardian-summon staging per line of avatars (its first and last
    // avatar), at the centre of the visible area; for the view.
    std::map<std::uint8_t, engine::RefPtr<BattleStagingGuardianSummon>> createSummonView() const;

    // Membership, as the section controller learns it: every other player
    // goes to the computer and the own avatar hosts; one player leaves; the
    // presence members, whose missing players leave.
    void updateToSinglePlay();
    void updatePlayerLeave(std::uint32_t avatarId);
    void updatePlayerAlive(const std::vector<std::uint32_t>& memberIds);
    // The next human player after the host in id order (wrapping round)
    // claims the host role, from its own client alone.
    void updateHostInheriting();
    // Once every avatar has appeared the controller may start the quest (a
    // computer host is replaced first); until then the computer's avatars
    // are asked to appear again.
    void checkBattleStart();

    // Outgoing actions (the owner's decision).
    void callbackAvatarAction(BattleAvatar* avatar, SubjectAction action);
    void callbackEnemyAction(BattleEnemy* enemy, SubjectAction action);
    // One staging job per hit of the list's current group.
    void callbackGivenEffect(const VariantMap& event, BattleSubject* subject, BattleAffectManager* affects);
    // The current group's hits land on their targets (with the event points
    // of the avatar's deeds), then the list moves to its next group.
    void callbackEnemyGivenDamage(BattleEnemy* enemy, BattleAffectManager* affects);
    void callbackAvatarGivenDamage(BattleAvatar* avatar, BattleAffectManager* affects);

    BattleAvatarManager* getAvatarManager() const { return m_avatars.get(); }
    BattleEnemyManager* getEnemyManager() const { return m_enemies.get(); }
    BattleSkillComboManager* getComboManager() const { return m_combo.get(); }
    BattleGuardianSummonManager* getSummonManager() const { return m_summons.get(); }
    EventSyncManager* getEventSync() const { return m_eventSync.get(); }
    BattleRoom* getRoom() const { return m_room.get(); }
    bool getConfluence() const { return m_confluence; }
    void setConfluence(bool confluence) { m_confluence = confluence; }
    void setActionAppliedCallback(ActionApplied callback) { m_onActionApplied = std::move(callback); }
    const ActionApplied& getActionAppliedCallback() const { return m_onActionApplied; }

protected:
    // The tutorial battles run on a subclass of their own.
    BattleCharacter() = default;
    ~BattleCharacter() override;

private:

    // The hits of a received action, drawn when its message came and held
    // (busy for their pool) until its subject starts it or drops it.
    class DrawnAffects;

    void initListenerEvent();
    void callbackSocketAvatarAction(const VariantMap& message);
    void callbackSocketEnemyAction(const VariantMap& message);
    // What the hits already drawn and not landed will take from a subject:
    // the measure a received action's targets are chosen by.
    BattleSubjectManager::DamageToLand damageToLand() const;
    // Holds a playable list drawn now (or nothing); waveEnds: the count of
    // wave-end states when the action's message came.
    std::shared_ptr<DrawnAffects> holdDrawn(BattleAffectManager* affects, std::uint32_t waveEnds);
    // Readies the drawn list, reports it and tells the subject and its side.
    bool startAction(BattleSubject* subject, std::uint8_t action, std::int32_t seed, DrawnAffects& drawn,
        const char* startEvent, const VariantMap& startPayload);
    void callbackSectionBattle();
    void callbackSectionWaveEnd();
    void callbackSectionWaveReady();
    void callbackTarget(const VariantMap& payload);
    void callbackAvatarDownEnd(const VariantMap& payload);
    void callbackEnemyDownEnd(const VariantMap& payload);
    void callbackEnemyAppearEndAll();

    void callbackSocketFinishedEnteringRoom(const VariantMap& message);
    void callbackSocketFinishedEnteringRoomOther(const VariantMap& message);
    void callbackAvatarEffectBonusEndAll();
    void callbackSocketSyncParam(const VariantMap& message);
    void callbackSocketConfluenceNotice(const VariantMap& message);
    void callbackSocketConfluenceComplete(const VariantMap& message);
    void callbackSocketCandidacyHost(const VariantMap& message);
    void callbackSocketSyncRequest(const VariantMap& message);
    void callbackSocketSyncComplete(const VariantMap& message);
    void callbackSocketSyncPeriodicAll(const VariantMap& message);
    void callbackSocketAvatarRevive(const VariantMap& message);
    void callbackSocketAvatarVanguardCharge(const VariantMap& message);
    void callbackSocketAvatarEndCombo(const VariantMap& message);
    void callbackResponseBurstWarning(const VariantMap& payload);
    void callbackSocketBurstWarning(const VariantMap& message);
    void callbackAvatarSummonTimeOut(const VariantMap& payload);
    void callbackSocketAvatarGuardianSummonTimeOut(const VariantMap& message);
    void callbackSocketAvatarGuardianSummonStart(const VariantMap& message);
    void callbackSummonRun();

    // Landing: effects, damage, bursts, stamps and summons.
    void initLandingListener(MyListener* avatars, MyListener* enemies, MyListener* inbound);
    void callbackSubjectEffect(const VariantMap& event, BattleSubject* subject);
    void callbackSocketEnemyBurstTarget(const VariantMap& message);
    void callbackSocketEnemyBurst(const VariantMap& message);
    void callbackResponseBurstDefense(const VariantMap& payload);
    void callbackSocketBurstDefence(const VariantMap& message);
    void callbackEnemyBurstDamage(const VariantMap& payload);
    void callbackEnemyStampDamage(const VariantMap& payload);
    void callbackAvatarReceiveStampBonus();
    void callbackAvatarSummonDamage(const VariantMap& payload);
    void callbackAvatarSummonEnd(const VariantMap& payload);
    // The event points of one deed on a target (0 when none).
    std::uint32_t getEventPoint(BattleAffect* affect, BattleSubject* target, std::uint32_t hpBefore,
        std::uint8_t& flag) const;
    // Both avatars of the own line lose the summon and their requests.
    void cancelSummon(BattleAvatar* avatar);

    bool isHost() const { return m_room && m_room->getHostFlg(); }
    static void emitConnect(const char* event, const VariantMap& payload);
    static std::string decimal(std::int64_t value);
    // The avatar or enemy a hit names by its target kind, or nullptr.
    BattleSubject* getAffectTarget(BattleAffect* affect) const;

    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleAvatarManager> m_avatars;
    engine::RefPtr<BattleEnemyManager> m_enemies;
    engine::RefPtr<BattleSkillComboManager> m_combo;
    engine::RefPtr<BattleGuardianSummonManager> m_summons;
    engine::RefPtr<EventSyncManager> m_eventSync;
    bool m_battleRunning { false };
    std::mutex m_jobMutex;
    std::deque<Job> m_jobs;
    bool m_confluence { false };
    std::uint32_t m_waveEndCount { 0 };
    // The host's wave-end state is on its way and not back yet.
    bool m_waveEndSent { false };
    ActionApplied m_onActionApplied;
    std::vector<std::weak_ptr<DrawnAffects>> m_drawn;
};
