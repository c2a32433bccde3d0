#pragma once

// The numbers of one battle subject, with their limits, announced on every
// change the presentation and the rules must see (events to the subject's
// own listeners). The base holds HP and is used as it is for subjects of no
// side; BattleSubjectStatusAvatar adds SP, energy, line, guard and the raid
// time limit, BattleSubjectStatusEnemy the base attack and defence. The
// operations a class does not hold answer 0 and do nothing.
//
// With a maximum HP of 0 both HP ratios read 0.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleSubject;

class BattleSubjectStatus : public engine::Ref {
public:
    // By the subject's side: 1 an avatar status, 2 an enemy status, else
    // the base. The subject is not retained.
    static BattleSubjectStatus* create(BattleSubject* subject);

    // Reads the subject's server record; missing keys take their defaults
    // (full HP; for avatars half the maximum SP).
    virtual void setData(const VariantMap& data);
    virtual std::uint32_t getNowSp() const { return 0; }
    virtual std::uint32_t getMaxSp() const { return 0; }
    virtual std::uint16_t getNowEnergy() const { return 0; }
    virtual std::uint8_t getAvatarSpecialty() const { return 0; }
    virtual std::uint32_t getPatron() const { return 0; }
    virtual std::uint8_t getLine() const { return 0; }
    virtual bool getGuard() const { return false; }
    virtual bool getNpcFlg() const { return false; }
    virtual std::int32_t getTimeLimit() const { return 0; }
    virtual std::uint32_t getBaseAtk() const { return 0; }
    virtual std::uint32_t getBaseDef() const { return 0; }
    virtual void setLine(std::uint8_t) { }
    virtual void setGuard(bool) { }
    virtual void setNpcFlg(bool) { }
    virtual void setTimeLimit(std::int32_t) { }
    // Up to the maximum; "SubjectStatusHp".
    virtual void addHp(std::uint32_t value);
    // Down to 0; "SubjectStatusHp".
    virtual void subHp(std::uint32_t value);
    // Held at the maximum, ratios reset, no event; nothing at all when the
    // value is the current one.
    virtual void changeHp(std::uint32_t value);
    virtual void addSp(std::uint32_t) { }
    virtual void subSp(std::uint32_t) { }
    virtual void changeSp(std::uint32_t) { }
    virtual void addEnergy(std::uint16_t) { }
    virtual void subEnergy(std::uint16_t) { }
    virtual void changeEnergy(std::uint16_t) { }
    virtual void addDamagedNum();
    virtual void addTimeLimit(std::int32_t) { }
    virtual void changeTimeLimit(std::int32_t) { }
    // A cut below the maximum leaves at least 1; a subject at full HP stays full.
    virtual void setMaxHpAdd(std::int32_t value);
    virtual void setMaxHpCorrection(float factor);
    virtual void setMaxSpAdd(std::int32_t) { }
    virtual void setMaxSpCorrection(float) { }
    // changeHp, then "SubjectRevival" to the subject and to its whole side.
    virtual void revive(std::uint32_t hp, std::uint32_t sp);
    virtual bool init(BattleSubject* subject);

    BattleSubject* getSubject() const { return m_subject; }
    std::uint32_t getNowHp() const { return m_nowHp; }
    std::uint32_t getMaxHp() const { return m_maxHp; }
    float getPrevHpRatio() const { return m_prevHpRatio; }
    float getNowHpRatio() const { return m_nowHpRatio; }
    std::uint16_t getDamagedNum() const { return m_damagedNum; }

protected:
    BattleSubjectStatus() = default;

    void emitMyself(const char* name, const VariantMap& payload = {});
    // Both ratios to now / max.
    void initHpRatio();
    // The previous ratio keeps the old one.
    void setNowHpRatio();

private:
    float currentRatio() const;

    BattleSubject* m_subject { nullptr };
    std::uint32_t m_nowHp { 0 };
    std::uint32_t m_maxHp { 0 };
    float m_prevHpRatio { 0.0f };
    float m_nowHpRatio { 0.0f };
    std::uint16_t m_damagedNum { 0 };
};

class BattleSubjectStatusAvatar final : public BattleSubjectStatus {
public:
    void setData(const VariantMap& data) override;
    std::uint32_t getNowSp() const override { return m_nowSp; }
    std::uint32_t getMaxSp() const override { return m_maxSp; }
    std::uint16_t getNowEnergy() const override { return m_nowEnergy; }
    std::uint8_t getAvatarSpecialty() const override { return m_specialty; }
    std::uint32_t getPatron() const override { return m_patron; }
    std::uint8_t getLine() const override { return m_line; }
    bool getGuard() const override { return m_guard; }
    bool getNpcFlg() const override { return m_npcFlg; }
    std::int32_t getTimeLimit() const override { return m_timeLimit; }
    void setLine(std::uint8_t line) override { m_line = line; }
    // "AvatarStatusGuard".
    void setGuard(bool guard) override;
    void setNpcFlg(bool npcFlg) override { m_npcFlg = npcFlg; }
    void setTimeLimit(std::int32_t timeLimit) override { m_timeLimit = timeLimit; }
    // "AvatarStatusSp" for add and sub; change is silent.
    void addSp(std::uint32_t value) override;
    void subSp(std::uint32_t value) override;
    void changeSp(std::uint32_t value) override;
    // At most the setting's energy_add_max per call, up to energy_max;
    // "AvatarStatusEnergy" for all three (change: only when it differs).
    void addEnergy(std::uint16_t value) override;
    void subEnergy(std::uint16_t value) override;
    void changeEnergy(std::uint16_t value) override;
    // "AvatarStatusTimeLimit" {"add_time_limit", "anim_flg": "1"}.
    void addTimeLimit(std::int32_t value) override;
    // Held at the raid battle time limit; silent.
    void changeTimeLimit(std::int32_t value) override;
    void setMaxSpAdd(std::int32_t value) override;
    void setMaxSpCorrection(float factor) override;
    // SP, the time limit filled back up to the raid limit, then the base revive.
    void revive(std::uint32_t hp, std::uint32_t sp) override;

private:
    friend class BattleSubjectStatus;
    BattleSubjectStatusAvatar() = default;

    std::uint32_t m_nowSp { 0 };
    std::uint32_t m_maxSp { 0 };
    std::uint16_t m_nowEnergy { 0 };
    std::uint8_t m_specialty { 0 };
    std::uint32_t m_patron { 0 };
    std::uint8_t m_line { 0 };
    bool m_guard { false };
    bool m_npcFlg { false };
    std::int32_t m_timeLimit { 0 };
};

class BattleSubjectStatusEnemy final : public BattleSubjectStatus {
public:
    static BattleSubjectStatusEnemy* create(BattleSubject* subject);

    void setData(const VariantMap& data) override;
    std::uint32_t getBaseAtk() const override { return m_baseAtk; }
    std::uint32_t getBaseDef() const override { return m_baseDef; }

private:
    friend class BattleSubjectStatus;
    BattleSubjectStatusEnemy() = default;

    std::uint32_t m_baseAtk { 0 };
    std::uint32_t m_baseDef { 0 };
};
