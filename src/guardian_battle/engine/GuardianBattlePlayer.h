#pragma once

// The person behind one entry: identity, the avatar's look, whether a human
// controls it, and
// the help points that buy the own guardian an attack or a defence support.
// Help points recover on the host and reach every client through shared
// function 1.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AvatarAppear;
class GuardianBattleChar;
class GuardianBattlePlayerManager;

class GuardianBattlePlayer final : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    static GuardianBattlePlayer* create();

    void setData(const VariantMap& data);
    // The character of the same entry.
    GuardianBattleChar* getChar() const;
    // First help points: the character's emotion value × the start
    // coefficient, a float product cut toward zero.
    void initCharData();
    // Clamped to 0 … the maximum; "HelpPtSet" when they changed.
    void setPtHelp(std::int32_t points);
    // For every client.
    void setPtHelpUnion(std::int32_t points) { shareFuncRun(1, VariantMap { { "pt", points } }); }
    void setPlayerFlg(bool flg);
    void setEnableInput(bool flg);
    // One host frame of recovery.
    void updateMain();
    void inputAtkSupport();
    void inputDefSupport();

    std::int8_t getEntryId() const { return m_entryId; }
    bool getPlayerFlg() const { return m_playerFlg; }
    std::int32_t getOwnId() const { return m_ownId; }
    std::int32_t getAvatarId() const { return m_avatarId; }
    std::int32_t getPatron() const { return m_patron; }
    std::uint8_t getPtHelpMax() const { return m_ptHelpMax; }
    const std::string& getPlayerName() const { return m_playerName; }
    std::int8_t getPtHelp() const { return m_ptHelp; }
    GuardianBattlePlayerManager* getParentManger() const { return m_parentManager; }
    void setParentManger(GuardianBattlePlayerManager* manager) { m_parentManager = manager; }
    bool getEnableInput() const { return m_enableInput; }
    // From "appear_data"; null when the start data carried none.
    AvatarAppear* getAvatarAppear() const { return m_avatarAppear; }
    std::int8_t getEnableHelpAtkPt() const { return m_atkSupportCost; }
    std::int8_t getEnableHelpDefPt() const { return m_defSupportCost; }

    void setShareFuncInit() override;

private:
    GuardianBattlePlayer() = default;
    using Node::init;
    bool init() override { return Node::init() && MyEmitter::init(); }
    const char* getDumpKind() const override { return "GuardianBattlePlayer"; }
    void inputSupport(std::int8_t cost, std::int32_t charFunc);

    std::int8_t m_entryId { 0 };
    bool m_playerFlg { false };
    std::int32_t m_ownId { 0 };
    std::int32_t m_avatarId { 0 };
    std::int32_t m_patron { 0 };
    std::uint8_t m_ptHelpMax { 0 };
    std::string m_playerName;
    std::int8_t m_ptHelp { 0 };
    GuardianBattlePlayerManager* m_parentManager { nullptr };
    bool m_enableInput { true };
    AvatarAppear* m_avatarAppear { nullptr };
    std::int8_t m_atkSupportCost { 0 };
    std::int8_t m_defSupportCost { 0 };
    std::int8_t m_recoveryInterval { 0 };
    std::int32_t m_recoveryCountdown { 0 };
    std::int32_t m_recoveryAmount { 0 };
    float m_startCoef { 0 };
};
