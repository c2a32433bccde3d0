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
#include <mutex>
#include <string>
#include <vector>

class BattleAffectManager;
class MyEmitter;

class BattleCharacter final : public engine::Node {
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
    void emitSnapshotAll();
    void updateSyncEvent();
    void updateSyncRoomData();
    // An enemy of the current wave has HP left.
    bool isAliveEnemy() const;

    // Membership, as the section controller learns it: every other player
    // goes to the computer; one player leaves (when it was the host, the
    // next human player after it in id order, wrapping round, claims the
    // host role from its own client); the presence members, whose missing
    // players leave.
    void updateToSinglePlay();
    void updatePlayerLeave(std::uint32_t avatarId);
    void updatePlayerAlive(const std::vector<std::uint32_t>& memberIds);
    // After a host change; the battle-start barrier is the section
    // controller's, so the world has nothing of its own to re-check yet.
    void checkBattleStart() { }

    // Outgoing actions (the owner's decision).
    void callbackAvatarAction(BattleAvatar* avatar, SubjectAction action);
    void callbackEnemyAction(BattleEnemy* enemy, SubjectAction action);
    // One staging job per hit of the list's current group.
    void callbackGivenEffect(const VariantMap& effect, BattleSubject* subject, BattleAffectManager* affects);

    BattleAvatarManager* getAvatarManager() const { return m_avatars.get(); }
    BattleEnemyManager* getEnemyManager() const { return m_enemies.get(); }
    BattleSkillComboManager* getComboManager() const { return m_combo.get(); }
    BattleGuardianSummonManager* getSummonManager() const { return m_summons.get(); }
    EventSyncManager* getEventSync() const { return m_eventSync.get(); }
    BattleRoom* getRoom() const { return m_room.get(); }
    bool getBattleRunning() const { return m_battleRunning; }
    bool getConfluence() const { return m_confluence; }
    void setConfluence(bool confluence) { m_confluence = confluence; }
    // The prepared hits of a subject's last started action, until the
    // subjects keep their own.
    BattleAffectManager* getReadyAffect(std::uint8_t themselves, std::uint32_t subjectId) const;
    void setActionAppliedCallback(ActionApplied callback) { m_onActionApplied = std::move(callback); }

private:
    BattleCharacter() = default;
    ~BattleCharacter() override;

    using Apply = std::function<BattleAffectManager*(bool keepTargets)>;

    void initListenerEvent();
    void callbackSocketAvatarAction(const VariantMap& message);
    void callbackSocketEnemyAction(const VariantMap& message);
    // Readies the list, reports it and tells the subject and its side.
    bool startAction(BattleSubject* subject, std::uint8_t action, std::int32_t seed, BattleAffectManager* affects,
        const char* startEvent);
    void callbackSectionBattle();
    void callbackSectionWaveEnd();
    void callbackTarget(const VariantMap& payload);
    void callbackAvatarDownEnd(const VariantMap& payload);
    void callbackEnemyDownEnd(const VariantMap& payload);
    void callbackEnemyAppearEndAll();

    void callbackSocketFinishedEnteringRoomOther(const VariantMap& message);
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
    // Both avatars of the own line lose the summon and their requests.
    void cancelSummon(BattleAvatar* avatar);

    bool isHost() const { return m_room && m_room->getHostFlg(); }
    static void emitConnect(const char* event, const VariantMap& payload);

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
    std::map<std::pair<std::uint8_t, std::uint32_t>, engine::RefPtr<BattleAffectManager>> m_readyAffects;
    ActionApplied m_onActionApplied;
};
