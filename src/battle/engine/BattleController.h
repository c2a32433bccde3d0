#pragma once

// The hub of one quest battle: walks it through numbered sections, runs the
// world's frame step where the section needs it, and keeps every client of a
// multi-play battle in the same section and wave (each reports its position,
// the room's host decides when the party moves on). A lost battle socket or
// presence socket turns the battle into single play from the section it was
// in. Everything it says or hears is a battle-bus event; messages to the
// other players travel through the channel (BattleConnect) on filter 1.
//
// Every section change after the first passes through section 1 and its
// 0.25 s wait, except the entry of 14 (stored as 13), pause and resume.
//
// Threads: main thread only: the frame step, the bus handlers and the
// deferred section functions.

#include "battle/engine/BattlePlayerCheckListener.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class BattleCharacter;
class BattleEvaluation;
class BattleUsefulItemManager;
class BattlePlayerCheckManager;
class EventSyncManager;

class BattleController : public engine::Node, public BattlePlayerCheckListener {
public:
    enum class Section : std::uint8_t {
        None = 0,
        Wait = 1,
        Created = 3,
        Connect = 4,
        QuestStartWait = 5,
        QuestStart = 6,
        WaveReady = 7,
        RareReady = 8,
        BossReady = 9,
        BattleStart = 10,
        WaveStartWait = 11,
        WaveEndWait = 12,
        Battle = 13,
        SummonEnd = 14,
        Summon = 15,
        WaveEnd = 16,
        GameOver = 17,
        GameOverEnd = 18,
        Clear = 19,
        ClearEnd = 20,
        Retire = 21,
        RetireEnd = 22,
        Pause = 23,
    };
    struct PlayerSection {
        std::uint16_t waveId { 0 };
        Section section { Section::None };
    };

    // Null when the node or the presence listener cannot be initialised.
    static BattleController* create(
        BattleRoom* room, BattleQuest* quest, BattleCharacter* world, BattlePlayerCheckManager* playerCheck);
    bool init(BattleRoom* room, BattleQuest* quest, BattleCharacter* world, BattlePlayerCheckManager* playerCheck);
    using Node::init;
    ~BattleController() override;

    // The battle scene's frame step calls this every frame.
    void update(float dt) override;

    void switchingSection(Section section);
    // Schedules the section for the wait of section 1; also in 22 and 23.
    void switchingSectionImmediate(Section section);
    void switchingSectionPause();
    void switchingSectionResume();
    void sectionFuncCheck();
    void sectionRetryFunc(Section section);
    void emitNowSection();
    void emitQuestStart();
    // A negative wave is the world's current one.
    void emitWaveStart(std::int32_t wave);
    void emitWaveEnd(std::int32_t wave);
    void forceDisConnect();
    void resetSummon();
    void updateToSinglePlay();
    void callbackSectionCheck();

    bool isConnected() const;
    bool isQuestStart() const;
    bool isGameOver() const;
    bool isGameClear() const;
    bool isQuestEnd() const;

    bool getActivePause() const { return m_activePause; }
    Section getNowSection() const { return m_nowSection; }
    Section getNextSection() const { return m_nextSection; }
    bool getConfluence() const { return m_confluence; }
    void setConfluence(bool confluence) { m_confluence = confluence; }
    EventSyncManager* getEventSync() const { return m_eventSync.get(); }
    BattleEvaluation* getEvaluation() const { return m_evaluation.get(); }
    BattleUsefulItemManager* getUsefulItem() const { return m_usefulItem.get(); }
    std::uint8_t getSpeedFlg() const { return m_speedFlg; }
    const std::map<std::uint32_t, PlayerSection>& getPlayerSections() const { return m_playerSections; }

    // From the battle chat.
    void onBattleChatMessage(std::uint32_t avatarId, const std::string& text);
    void onBattleChatStamp(std::uint32_t avatarId, std::uint32_t stampId, bool bonus);
    void onBattleHelpRequest(std::uint8_t kind);

    void callbackPlayerLeave(const VariantMap& payload) override;
    void callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds) override;
    void callbackPlayerClose() override;

protected:
    BattleController() = default;

private:
    void addSectionFunc(Section section, const std::function<void()>& function);
    void setListeners();
    void listenController();
    void listenSides();
    void emit(const std::string& name, const VariantMap& payload, std::uint16_t mask);
    void emitConnect(const std::string& name, const VariantMap& payload = {});
    void askRoomMember();
    void onSectionCheck(const VariantMap& payload);
    void onWaveEnd();
    void onSummonRun(const VariantMap& payload);
    void onSummonEnd(std::uint32_t subjectId);
    void onCandidacyHost();
    void onConnectBattlePause();
    void onSyncRequest(const VariantMap& payload);
    void onConfluenceNotice(const VariantMap& payload);
    // The pause for a joining player, in the next battle section.
    void pauseForConfluence(const VariantMap& payload);
    // A joiner of an ended battle takes its end (clear or game over).
    void emitQuestEndToJoiner();
    // A deed's event points into the evaluation's aggregate and its file entry.
    void callbackEventPointAggregate(const VariantMap& payload);
    void setTimeScale(float scale);
    std::uint32_t ownAvatarId() const;
    bool isMultiPlay() const;

    float m_sectionTimer { 0 };
    Section m_savedSection { Section::None };
    bool m_restartFlg { false };
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleCharacter> m_world;
    std::map<Section, std::vector<std::function<void()>>> m_sectionFuncs;
    std::uint8_t m_pendingSummons { 0 };
    std::map<std::uint32_t, PlayerSection> m_playerSections;
    bool m_waveEndSent { false };
    std::set<std::uint32_t> m_summoningSubjects;
    bool m_activePause { false };
    Section m_nowSection { Section::None };
    Section m_nextSection { Section::Wait };
    bool m_confluence { false };
    // A joining player's notice has asked for a pause not yet entered.
    bool m_confluencePausePending { false };
    engine::RefPtr<BattleEvaluation> m_evaluation;
    engine::RefPtr<BattleUsefulItemManager> m_usefulItem;
    engine::RefPtr<EventSyncManager> m_eventSync;
    std::uint8_t m_speedFlg { 0 };
};
