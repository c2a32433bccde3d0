#pragma once

// The quest battle's full-screen title banners: the start, each wave with
// its number out of the quest's waves, the boss warning (another look for a
// rare boss), the victory with fireworks and the game over. The battle scene
// plays one per battle section; the end of the start and of a wave or boss
// banner tells the battle engine on the bus, so that the battle goes on. The
// victory and game-over banners stay until the scene is replaced.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include "engine/RefPtr.h"

#include <cstdint>

class BattleCharacter;
class BattleQuest;

class BattleStagingDirection final : public AnimBase {
public:
    // nullptr without the quest or the battle world, or without the file.
    static BattleStagingDirection* create(BattleQuest* quest, BattleCharacter* world);

    void setMaxWave(std::uint16_t waves);
    void setNowWave(std::uint16_t wave);
    void setBoss();
    void setRareBoss();

    void playMotionStart();
    void playMotionWave();
    void playMotionBoss();
    void playMotionRareBoss();
    void playMotionClear();
    void playMotionGameOver();

    void callbackQuestStartEnd();
    void callbackWaveEnd();

    BattleQuest* getQuest() const { return m_quest.get(); }
    BattleCharacter* getWorld() const { return m_world.get(); }

private:
    BattleStagingDirection() = default;
    using AnimBase::init;
    bool init(BattleQuest* quest, BattleCharacter* world);
    const char* getDumpKind() const override { return "BattleStagingDirection"; }
    // Shown, the sound, the section; the end callback only for the banners
    // that let the battle go on.
    void play(const char* section, const char* sound, bool stays, void (BattleStagingDirection::*end)());
    // Hides and stops after telling the bus.
    void endBanner(const char* event, std::uint16_t mask);

    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleCharacter> m_world;
};
