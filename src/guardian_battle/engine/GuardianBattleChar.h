#pragma once

// One guardian on the field. Every client holds the same characters with the
// same values; a value changes only through the character's shared functions,
// through skill hits that every client computes from the same random numbers,
// or through its own per-frame step on the common game time. HP alone is the
// host's: damage and heal go to the manager's HP stock, which only the host
// applies, and reach every client as shared function 4. The character draws
// nothing; the views follow its events.
//
// A skill is requested by one client (the host for a computer-controlled
// guardian, the owner's for a manual input) with fifteen random values,
// stamped by the host with a unique id (function 2, host only) and run on
// every client (function 3); the views play it, call its hits and end it
// with initActionInitPos, which walks the guardian back to its place.
//
// The display name is getGuardianName: Node::getName stays the engine's
// lookup name.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GuardianBattleCharManager;
class GuardianBattleMainModel;
class GuardianBattlePlayer;
class GuardianBattleSkill;
class GuardianBattleSkillManager;

class GuardianBattleChar : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    enum StatusType : std::int32_t { kStatusAtk = 1 };
    struct BuffEffect {
        StatusType kind { kStatusAtk };
        float coefficient { 1.0f };
        std::uint16_t frames { 0 };
    };
    // A support coefficient for owners whose patron value is at most the bound.
    struct SupportRow {
        std::uint16_t patronBound { 0 };
        float coefficient { 1.0f };
    };
    static constexpr std::int8_t kRandomCount = 15;
    static constexpr std::uint16_t kHitRadius = 35;
    static constexpr std::uint16_t kDex = 1000;
    static constexpr float kMoveSpeed = 150.0f;
    static constexpr float kMoveTimeMax = 0.5f;
    using Callback = std::function<void()>;

    // The character for the AI type (the class by the guardian-battle
    // constants), filled from the data; null for an unknown type.
    static GuardianBattleChar* createWithAiType(std::uint8_t aiType, const VariantMap& data);
    // Whether a guardian's start data keeps its level, HP, attack, SP and
    // motivation within their types (the start data is refused otherwise).
    static bool isDataInRange(const VariantMap& data);
    // Whether the type names one of the computer or manual controls.
    static bool isKnownAiType(std::uint8_t aiType);

    using Node::init;
    bool init() override;
    virtual void setData(const VariantMap& data);

    // ---- Changes (each emits its event) ----
    virtual void setHp(std::int32_t hp, std::int32_t unique);
    virtual void setSp(std::int16_t sp);
    void addSp(std::int16_t n);
    void setDead(bool dead);
    void setFeaver();
    void setAtkSupportFlg(bool flg);
    void setDefSupportFlg(bool flg);
    // The support coefficient by the owner's patron value; 1.0 with the flag
    // off or no row; consume clears the flag.
    float getCoefAtkSupport(bool consume);
    float getCoefDefSupport(bool consume);
    void setBuff(StatusType kind, float coefficient, std::uint16_t frames);
    void updateBuff(float dt);
    virtual void setSkillDamageHp(std::int32_t damage, std::int8_t attrId, std::int32_t effectKind, bool critical, bool stand,
        std::int32_t unique);
    void setSkillDamageSp(std::int32_t value, std::int8_t attrId, std::int32_t effectKind, bool critical);
    void setSkillMiss();
    void setEffect(std::int32_t key, std::uint8_t attrId);
    void setMotion(const std::string& name, std::int32_t repeatType);
    void setMotion(const std::string& name, bool repeat) { setMotion(name, static_cast<std::int32_t>(repeat ? 1 : 0)); }
    void setPos(const engine::Vec2& pos);
    void setDirection(std::int8_t direction);
    void setMoveFlg(bool flg);
    void setDebugQue(const std::string& text);
    void setDebugQueReset();

    // ---- Steps ----
    // One frame of the battle proper, on every client.
    virtual void updateMain(float dt);
    // SP recovery, on the host, which mirrors each guardian's SP to the
    // guests; a guest recovers nothing itself.
    virtual void spUpdate();
    // Overridden by the computer and manual controls.
    virtual void aiUpdate() { }
    // A new cool time in frames: the base − 29 to the base + 30.
    double nextCoolTime() const;
    // The step during the result: a living, moving guardian moves on.
    void updateEnd(float dt);
    // Host only: true when the cool time has run out, which restarts it.
    bool coolTimeCheck();
    // Seconds of game time since the cool time last restarted.
    double getProcessCoolTome() const;

    // ---- Skill runs ----
    // Draws the run's random values and asks the host to stamp the run.
    void runSkillSet(std::int8_t skillSetId, const std::vector<std::int8_t>& targets);
    // A player's input: false, sending nothing, without the skill, with too
    // little SP, while a run is under way or a guest's request waits for the
    // host's stamp, dead or moving.
    bool runSkillSetManual(std::int8_t skillSetId, const std::vector<std::int8_t>& targets);
    void runSkill(std::int8_t skillSetId, const std::vector<std::int8_t>& targets, const std::vector<std::int32_t>& randoms,
        std::int32_t unique);
    // Ends the run (with "initSkill").
    void initSkillRun();
    // The run's next random value, from the first again after the last; 0
    // without values.
    std::int32_t runSkillRandPop();
    std::int32_t getRunSkillRandManual(std::int8_t index) const;
    std::vector<std::int32_t> getRunSkillRondomVector() const { return m_randVector; }
    std::uint32_t getRunSkillRondomVectorCnt() const { return m_popIndex; }
    std::vector<std::int8_t> getRunSkillTarget() const { return m_targets; }
    std::int32_t getRunSKillUnique() const { return m_runUnique; }
    GuardianBattleSkill* getRunSkillData() const { return m_runSkillData; }
    GuardianBattleSkillManager* getSkillManager() const { return m_skillManager; }

    // ---- Moves ----
    // To a point (put on it when the move ends) or in front of a guardian.
    void setMove(const engine::Vec2& point, Callback onArrival);
    void setMove(GuardianBattleChar* target, Callback onArrival);
    void moveUpdate(float dt);
    void initMove();
    // Ends the run and walks back to the start place.
    void initActionInitPos();
    // The guardian's part of the result: back to its place, in its pose.
    void endBattleInitPos();

    // ---- Statistics ----
    std::uint16_t getCriticalRate() const;
    std::uint16_t getStandRate() const;
    float getDexCoef() const;
    float getAtkPlus() const { return static_cast<float>(m_atk) * getBuff(kStatusAtk); }
    float getBuff(StatusType kind) const;
    std::size_t getBuffNum(const std::function<bool(const BuffEffect&)>& predicate) const;
    GuardianBattlePlayer* getPlayer() const;
    std::int32_t getGroupId() const;
    GuardianBattleMainModel* getModel() const;

    // ---- Fields ----
    double getCoolTime() const { return m_coolTime; }
    std::int32_t getCoolTimeBase() const { return m_coolTimeBase; }
    std::uint16_t getHpMax() const { return m_hpMax; }
    std::uint16_t getSpMax() const { return m_spMax; }
    std::uint16_t getSpBase() const { return m_spBase; }
    std::uint16_t getSpRecover() const { return m_spRecover; }
    std::uint16_t getHp() const { return m_hp; }
    std::uint16_t getAtk() const { return m_atk; }
    std::uint16_t getSp() const { return m_sp; }
    std::uint16_t getDex() const { return m_dex; }
    bool getRunSkillFlg() const { return m_runSkillFlg; }
    GuardianBattleCharManager* getParentManager() const { return m_parentManager; }
    void setParentManager(GuardianBattleCharManager* manager) { m_parentManager = manager; }
    std::int8_t getEntryId() const { return m_entryId; }
    std::int32_t getUId() const { return m_uId; }
    std::int32_t getOwnId() const { return m_ownId; }
    std::int32_t getAvatarId() const { return m_avatarId; }
    std::uint8_t getMotivation() const { return m_motivation; }
    std::int32_t getEmotionally() const { return m_emotionally; }
    std::uint8_t getFavoriteFlg() const { return m_favoriteFlg; }
    std::uint8_t getAiType() const { return m_aiType; }
    void setAiType(std::uint8_t aiType) { m_aiType = aiType; }
    std::int32_t getGuardianId() const { return m_guardianId; }
    std::uint16_t getLv() const { return m_lv; }
    std::int32_t getImgId() const { return m_imgId; }
    std::uint8_t getPersonalityId() const { return m_personalityId; }
    const std::string& getGuardianName() const { return m_name; }
    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getRareId() const { return m_rareId; }
    std::uint8_t getTribeId() const { return m_tribeId; }
    std::int32_t getPatron() const { return m_patron; }
    const std::string& getOwnerName() const { return m_ownerName; }
    std::uint16_t getHitRadius() const { return m_hitRadius; }
    void setHitRadius(std::uint16_t radius) { m_hitRadius = radius; }
    bool getDead() const { return m_dead; }
    std::int8_t getStandStock() const { return m_standStock; }
    engine::Vec2 getInitPos() const { return m_initPos; }
    void setInitPos(const engine::Vec2& pos) { m_initPos = pos; }
    std::int8_t getInitDirection() const { return m_initDirection; }
    void setInitDirection(std::int8_t direction) { m_initDirection = direction; }
    const std::string& getInitMotion() const { return m_initMotion; }
    void setInitMotion(const std::string& motion) { m_initMotion = motion; }
    engine::Vec2 getPos() const { return m_pos; }
    std::int8_t getDirection() const { return m_direction; }
    float getSpCoef() const { return m_spCoef; }
    void setSpCoef(float coef) { m_spCoef = coef; }
    float getDamageCoef() const { return m_damageCoef; }
    void setDamageCoef(float coef) { m_damageCoef = coef; }
    bool getFeaver() const { return m_feaver; }
    float getFeaverSpCoef() const { return m_feaverSpCoef; }
    float getFeaverDamageCoef() const { return m_feaverDamageCoef; }
    bool getMoveFlg() const { return m_moveFlg; }
    bool getBrainFreeze() const { return m_brainFreeze; }
    bool getAtkSupportFlg() const { return m_atkSupportFlg; }
    bool getDefSupportFlg() const { return m_defSupportFlg; }
    std::int8_t getSpUpdateFrame() const { return m_spUpdateFrame; }
    std::uint16_t getBaseCritical() const { return m_baseCritical; }
    float getCoefCritical() const { return m_coefCritical; }
    std::uint16_t getBaseStand() const { return m_baseStand; }
    float getCoefStand() const { return m_coefStand; }
    std::int8_t getStandMax() const { return m_standMax; }
    std::uint8_t getCoolTimeRand() const { return m_coolTimeRand; }
    float getSpRecoveryRate() const { return m_spRecoveryRate; }
    bool getDexSupport() const { return m_dexSupport; }
    void setDexSupport(bool flg) { m_dexSupport = flg; }
    engine::Vec2 getMoveDestination() const { return m_destination; }
    const std::deque<std::string>& getDebugLines() const { return m_debugLines; }

    void setShareFuncInit() override;

    // The sum of an SP formula's terms: c0 × base^(n-1) + … + c(n-1), each
    // term a decimal number (text that is none counts 0), truncated to 16 bits.
    static std::uint16_t spRecoverFormula(const std::string& formula, std::uint16_t spBase);

protected:
    GuardianBattleChar() = default;
    const char* getDumpKind() const override { return "GuardianBattleChar"; }
    // "damage" or "jump" unless a skill runs.
    void hitMotion(bool damage);
    void endMove();
    void setCoolTime(double coolTime) { m_coolTime = coolTime; }
    void setHpValue(std::uint16_t hp) { m_hp = hp; }

private:
    float supportCoef(const std::vector<SupportRow>& table, bool& flg, bool consume, void (GuardianBattleChar::*clear)(bool));
    void faceTo(const GuardianBattleChar& target);

    std::int32_t m_coolTimeBase { 0 };
    std::uint16_t m_hpMax { 0 };
    std::uint16_t m_spMax { 0 };
    std::uint16_t m_spBase { 0 };
    std::uint16_t m_spRecover { 0 };
    std::uint16_t m_hp { 0 };
    std::uint16_t m_atk { 0 };
    std::uint16_t m_sp { 0 };
    std::uint16_t m_dex { kDex };
    double m_coolTime { 0 };
    std::vector<BuffEffect> m_buffs;
    std::vector<SupportRow> m_atkSupportTable;
    std::vector<SupportRow> m_defSupportTable;
    std::map<std::uint16_t, float> m_motivationDexCoef;
    bool m_runSkillFlg { false };
    GuardianBattleCharManager* m_parentManager { nullptr };
    std::int8_t m_entryId { 0 };
    std::int32_t m_uId { 0 };
    std::int32_t m_ownId { 0 };
    std::int32_t m_avatarId { 0 };
    std::uint8_t m_motivation { 0 };
    std::int32_t m_emotionally { 0 };
    std::uint8_t m_favoriteFlg { 0 };
    std::uint8_t m_aiType { 0 };
    std::int32_t m_guardianId { 0 };
    std::uint16_t m_lv { 0 };
    std::int32_t m_imgId { 0 };
    std::uint8_t m_personalityId { 0 };
    std::string m_name;
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_rareId { 0 };
    std::uint8_t m_tribeId { 0 };
    std::int32_t m_patron { 0 };
    std::string m_ownerName;
    std::uint16_t m_hitRadius { kHitRadius };
    bool m_dead { false };
    std::int8_t m_standStock { 0 };
    engine::Vec2 m_initPos;
    std::int8_t m_initDirection { 0 };
    std::string m_initMotion { "wait" };
    engine::Vec2 m_pos;
    std::int8_t m_direction { 0 };
    float m_spCoef { 1.0f };
    float m_damageCoef { 1.0f };
    bool m_feaver { false };
    float m_feaverSpCoef { 0 };
    float m_feaverDamageCoef { 0 };
    bool m_moveFlg { false };
    bool m_brainFreeze { false };
    bool m_atkSupportFlg { false };
    bool m_defSupportFlg { false };
    std::int8_t m_spUpdateFrame { 0 };
    std::uint16_t m_baseCritical { 0 };
    float m_coefCritical { 0 };
    std::uint16_t m_baseStand { 0 };
    float m_coefStand { 0 };
    std::int8_t m_standMax { 0 };
    std::uint8_t m_coolTimeRand { 0 };
    float m_spRecoveryRate { 0 };
    bool m_dexSupport { false };
    double m_lastSpTime { 0 };
    // The SP the host last mirrored to the guests, and when (game time).
    std::int32_t m_spMirrored { -1 };
    double m_lastSpMirrorTime { 0 };
    // A guest's manual request sent and not yet stamped by the host.
    bool m_manualRequestPending { false };
    std::deque<std::string> m_debugLines;
    GuardianBattleSkillManager* m_skillManager { nullptr };
    double m_lastCoolTime { 0 };
    GuardianBattleSkill* m_runSkillData { nullptr };
    std::vector<std::int32_t> m_randVector;
    std::uint32_t m_popIndex { 0 };
    std::int32_t m_runUnique { 0 };
    std::vector<std::int8_t> m_targets;
    GuardianBattleChar* m_moveTarget { nullptr };
    engine::Vec2 m_destination;
    float m_timeLeft { 0 };
    Callback m_onArrival;
    bool m_snapFlg { false };
};
