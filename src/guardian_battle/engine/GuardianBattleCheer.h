#pragma once

// The cheer: now and then the host opens one (an arrow in a random
// direction on every client), each human player answers by a flick, and the
// fastest answer gives every guardian of its side SP. The host times the
// cheer, draws it and decides; shared functions 1 to 4 mirror each step on
// every client: 1 opens, 2 stores an answer, 3 gives the SP, 4 closes.
//
// The host draws the SP amount and sends it with function 3 ("spAmount"):
// drawn on each client, the sides' SP would differ between clients and a
// manual skill could be allowed on one and refused on another. An answer
// that arrives once the cheer closed is left, so that it cannot decide a
// closed cheer a second time; a player's answer counts once.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>

class GuardianBattleDrawSource;
class GuardianBattleMainModel;

class GuardianBattleCheer final : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    enum CheerEffect : std::int32_t { kCheerEffectSp = 2 };

    // The map itself is not read: the cheer's numbers are the setting's.
    static GuardianBattleCheer* create(const VariantMap& data);

    // Host, every frame of the running battle: appearance and window.
    void updateMain(float dt);
    // With send only shared; without, carried out.
    void setCheer(std::int32_t dig, bool send);
    void setCheerTime(std::int8_t entryId, std::int32_t milliseconds, bool send);
    void runCheerSkill(std::int32_t groupId, std::int32_t effect, bool send);
    void endCheerTime(const VariantMap& map, bool send);
    // The local player's accepted flick.
    void inputStamp(std::int8_t entryId, std::int32_t stamp);
    // Host: the fastest answer's side gets the SP.
    void setRunCheerSkill();
    // Every human player has answered.
    bool checkSender() const;

    GuardianBattleMainModel* getParentModel() const { return m_parentModel; }
    void setParentModel(GuardianBattleMainModel* model) { m_parentModel = model; }
    std::int32_t getOutputDig() const { return m_outputDig; }
    void setOutputDig(std::int32_t dig) { m_outputDig = dig; }
    std::int32_t getReciptionFlg() const { return m_receptionFlg; }
    void setReciptionFlg(std::int32_t flg) { m_receptionFlg = flg; }
    std::int16_t getOutputTimeInit() const { return m_outputTime; }
    std::int32_t getCurrentRate() const { return m_currentRate; }
    std::int32_t getSpAmount() const { return m_spAmount; }
    const std::map<std::int8_t, std::int32_t>& getAnswerTimes() const { return m_answers; }

    void setShareFuncInit() override;

private:
    GuardianBattleCheer() = default;
    using Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuardianBattleCheer"; }
    double now() const;
    void emitTime();
    std::int32_t drawSpAmount() const;
    GuardianBattleDrawSource& draws() const;

    GuardianBattleMainModel* m_parentModel { nullptr };
    std::int32_t m_outputDig { 0 };
    std::int32_t m_receptionFlg { 0 };
    std::int16_t m_outputTime { 0 };
    std::uint16_t m_window { 0 };
    std::int32_t m_decisionInterval { 0 };
    std::int32_t m_firstRate { 0 };
    std::int32_t m_laterRate { 0 };
    std::int32_t m_currentRate { 0 };
    float m_spBase { 0 };
    std::int32_t m_spSpread { 0 };
    std::int32_t m_spAmount { 0 };
    double m_startTime { 0 };
    double m_lastCheckTime { 0 };
    std::map<std::int8_t, std::int32_t> m_answers;
};
