#pragma once

// The stagings of an enemy's burst: the mark on the targeted avatar, the tap
// prompt of the warning, the tap prompt of the defence with its success or
// failure banner (these three belong to the avatar layers of the own avatar
// and its pair), and the explosion on each hit avatar, which is pooled. The
// three prompts remember the enemy (the low 8 bits of its subject id) they
// were started for.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "ui/AnimBase.h"

#include <cstdint>
#include <map>
#include <string>

// What the three prompts share: the enemy they were started for, and their
// loading ("combo_start" = "start" then "repeat").
class BattleStagingBurstPromptBase : public AnimBase {
public:
    std::uint8_t getEnemyId() const { return m_enemyId; }

protected:
    BattleStagingBurstPromptBase() = default;
    using AnimBase::init;
    bool initPrompt(const std::string& file, bool hidden, const std::map<std::string, std::string>& images);
    // Shown, "start" then "repeat" for ever; loopEnd hears each end of "repeat".
    void startPrompt(std::uint8_t enemyId, const AnimCallback& loopEnd);
    // Shown, "end" once, then hidePrompt.
    void endPrompt();
    void hidePrompt();

private:
    std::uint8_t m_enemyId { 0 };
};

class BattleStagingBurstTarget final : public BattleStagingBurstPromptBase {
public:
    static constexpr const char* kAnimFile = "Battle/BurstTarget/BurstTarget.sam";
    static BattleStagingBurstTarget* create();

    // Shows "start", one "repeat" and "end", then hides.
    void playStart(std::uint8_t enemyId);
    void callbackLoop();
    void playEnd();
    void callbackHide();
    bool isTarget() const { return !getCurrentSection().empty(); }

private:
    BattleStagingBurstTarget() = default;
    bool init() override;

    std::uint8_t m_loopCount { 0 };
};

class BattleStagingBurstWarning final : public BattleStagingBurstPromptBase {
public:
    static constexpr const char* kAnimFile = "Battle/BurstWarning/BurstWarning.sam";
    static BattleStagingBurstWarning* create();

    // "repeat" loops until playEnd.
    void playStart(std::uint8_t enemyId);
    void playEnd();
    void callbackEnd();
    bool isWarning() const { return !getCurrentSection().empty(); }

private:
    BattleStagingBurstWarning() = default;
    bool init() override;
};

class BattleStagingBurstDefence final : public BattleStagingBurstPromptBase {
public:
    static constexpr const char* kAnimFile = "Battle/BurstDefense/BurstDefense.sam";
    static BattleStagingBurstDefence* create();

    // "repeat" loops until an outcome or playEnd.
    void playDefence(std::uint8_t enemyId);
    // The outcome banner takes the prompt's place at once and hides at its end.
    void playSuccess();
    void playFailure();
    void playEnd();
    void callbackHide();
    bool isDefence() const { return !getCurrentSection().empty(); }

private:
    BattleStagingBurstDefence() = default;
    bool init() override;
    void playOutcome(const char* image);
};

// Busy while in the scene: it leaves its parent when "burst" ends, which
// frees it in its pool.
class BattleStagingBurstEffect final : public BattlePooledStagingEffect<BattleStagingBurstEffect, AnimBase> {
public:
    // Loads once per object; later calls answer true at once.
    bool init() override;
    void playStart();
    void callbackEnd();

private:
    friend class PoolObjectBase<BattleStagingBurstEffect>;
    BattleStagingBurstEffect() = default;
};
