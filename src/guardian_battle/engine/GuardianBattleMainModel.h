#pragma once

// The state of one guardian battle on one client: who takes part, which
// client is the host, the procedure step, the count time, the fever, the
// result, and the managers of characters, players and groups. Every client
// holds an equal model built from the same start data; the host alone
// decides and tells the others through the shared functions, and every
// client applies the same changes. In local play nothing is sent.
//
// Local play makes the client the host: with no peer left to decide, a guest
// that went local after a socket error would otherwise count no time and
// find no result, and its battle would never end.
//
// The per-frame step runs from setData on; the game time follows the device's
// wall clock, at most 0.5 s a frame and none while the battle is held.
//
// Threads: main thread only.

#include "guardian_battle/engine/GuardianBattleDrawSource.h"
#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GuardianBattleCharManager;
class GuardianBattleCheer;
class GuardianBattleGroupManager;
class GuardianBattleLogWriter;
class GuardianBattlePlayerManager;
class GuardianBattleSetting;

class GuardianBattleMainModel : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    enum MainProcId : std::int32_t { kProcSetUp = 0, kProcReadyEnd = 1, kProcStartEnd = 2, kProcResult = 3 };
    enum UpdateStopType : std::int32_t { kStopNone = 0, kStopTagSkill = 1, kStopInput = 2 };

    static GuardianBattleMainModel* create();
    ~GuardianBattleMainModel() override;

    // Fills the model from the start-data answer and starts the per-frame step.
    void setData(const VariantMap& data);

    void initShare(ShareFuncParts* parent, const std::string& tag) override;
    using ShareFuncParts::initShare;
    void setShareFuncInit() override;

    void update(float dt) override;

    // Records that the entry reached the step; with share, for every client.
    void setProcId(std::int8_t entryId, MainProcId step, bool share);
    // Steps only move forward: an older or unknown step is ignored.
    void setMainProcId(MainProcId now, MainProcId reach);
    void setProcNow(MainProcId now);

    void setCountTime(std::int8_t count);
    void countTimeUpdate();
    void gameCountUpdate();
    // Seconds on the wall clock since the last stamp, at most half a
    // second, and the stamp moved to now.
    double takeElapsed();
    void setStopFlg(UpdateStopType type, bool share);
    void setFeaver(bool share);
    void setResult(std::int32_t result, bool share);

    // 3 before any result, 0 after a draw, 1 when the entry's group won, else 2.
    std::int32_t getResultEntryId(std::int8_t entryId) const;
    std::int32_t getOwnResult() const { return getResultEntryId(m_entryId); }

    void setLocalFlg(bool flg);
    // Every other entry under computer control, and local play.
    void changeLocal();
    void playerToCpu(std::int8_t entryId);
    // The host's next unique id of a skill run or a tag skill: 1 after 2147483646.
    std::int32_t nextUnique();
    std::int32_t getUniqueCounter() const { return m_uniqueCounter; }
    void setUniqueCounter(std::int32_t counter) { m_uniqueCounter = counter; }
    // Every client keeps the last id the host stamped on a run it applied:
    // a client that takes the host's part stamps on from there, since the
    // HP panels match hits by id and a restart at 1 would match old hits.
    void followUnique(std::int32_t unique)
    {
        if (unique > 0)
            m_uniqueCounter = unique;
    }

    UpdateStopType getStopFlg() const { return m_stopType; }
    bool getResultStop() const { return m_resultStop; }
    void setResultStop(bool stop) { m_resultStop = stop; }
    std::int32_t getGroupId() const { return m_groupId; }
    void setGroupId(std::int32_t groupId) { m_groupId = groupId; }
    std::int32_t getEnemyGroupId() const { return m_enemyGroupId; }
    void setEnemyGroupId(std::int32_t groupId) { m_enemyGroupId = groupId; }
    std::int8_t getEntryId() const { return m_entryId; }
    void setEntryId(std::int8_t entryId) { m_entryId = entryId; }
    bool getHost() const { return m_host; }
    // Taking the host's part is noted in the battle log.
    void setHost(bool host);
    const std::string& getRoomName() const { return m_roomName; }
    void setRoomName(const std::string& roomName) { m_roomName = roomName; }
    bool getLocalFlg() const { return m_localFlg; }
    std::int8_t getCountTime() const { return m_countTime; }
    std::int8_t getCountTimeInit() const { return m_countTimeInit; }
    std::int8_t getGrade() const { return m_grade; }
    std::int8_t getEntryCount() const { return m_entryCount; }
    std::int32_t getResultFlg() const { return m_resultFlg; }
    bool getFeaverFlg() const { return m_feaverFlg; }
    GuardianBattleSetting* getGuardianBattleSetting() const { return m_setting.get(); }
    // The host's own draws (the computer's decisions, the cheer); the
    // engine's generator unless another source is set.
    GuardianBattleDrawSource& getDrawSource() const { return m_drawSource ? *m_drawSource : GuardianBattleDrawSource::engineDraws(); }
    void setDrawSource(std::shared_ptr<GuardianBattleDrawSource> source) { m_drawSource = std::move(source); }
    MainProcId getProcReach() const { return m_procReach; }
    void setProcReach(MainProcId reach) { m_procReach = reach; }
    MainProcId getProcNow() const { return m_procNow; }
    double getGameTimeCount() const { return m_gameTimeCount; }
    const std::map<std::int8_t, MainProcId>& getProcTable() const { return m_procTable; }
    GuardianBattleCharManager* getCharManager() const { return m_charManager; }
    GuardianBattlePlayerManager* getPlayerManager() const { return m_playerManager; }
    GuardianBattleGroupManager* getGroupManager() const { return m_groupManager; }
    GuardianBattleCheer* getCheer() const { return m_cheer; }
    // A line of the battle log (GuardianBattleLogWriter), when one is kept.
    void writeLog(const std::string& line);

protected:
    GuardianBattleMainModel() = default;
    using Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuardianBattleMainModel"; }

private:
    void placeCharacters();

    engine::Vec2 m_startPos1 { 76, 445 };
    engine::Vec2 m_startPos2 { 70, 315 };
    engine::Vec2 m_startPos3 { 249, 445 };
    engine::Vec2 m_startPos4 { 255, 315 };
    std::int8_t m_entryCount { 0 };
    GuardianBattleCharManager* m_charManager { nullptr };
    GuardianBattlePlayerManager* m_playerManager { nullptr };
    GuardianBattleGroupManager* m_groupManager { nullptr };
    GuardianBattleCheer* m_cheer { nullptr };
    std::int32_t m_uniqueCounter { 0 };
    UpdateStopType m_stopType { kStopNone };
    bool m_resultStop { false };
    std::int32_t m_groupId { 0 };
    std::int32_t m_enemyGroupId { 0 };
    std::int8_t m_entryId { 0 };
    std::shared_ptr<GuardianBattleDrawSource> m_drawSource;
    bool m_host { false };
    std::string m_roomName;
    bool m_localFlg { false };
    std::int8_t m_countTime { 0 };
    std::int8_t m_countTimeInit { 0 };
    std::int8_t m_grade { 0 };
    std::int32_t m_resultFlg { 0 };
    engine::RefPtr<GuardianBattleSetting> m_setting;
    MainProcId m_procReach { kProcSetUp };
    MainProcId m_procNow { kProcSetUp };
    double m_gameTimeCount { 0 };
    std::map<std::int8_t, MainProcId> m_procTable;
    std::int8_t m_feaverCount { 0 };
    bool m_feaverFlg { false };
    std::int64_t m_lastSeconds { 0 };
    std::int32_t m_lastMicroseconds { 0 };
    // Game time the battle has been held by a tag skill.
    double m_tagHoldTime { 0 };
    std::unique_ptr<GuardianBattleLogWriter> m_log;
    bool m_localNoted { false };
};
