#pragma once

// The guardian energy panel of the own avatar: the guardian's picture and
// level, the energy bar and its percentage, the whole panel being the summon
// button. A tap with full energy asks the battle connection to start the
// summon and locks the button for at least 4 s; once the summon is ready the
// bar drains over the summon's waiting time.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include "engine/Node.h"

#include <cstdint>

namespace engine {
class Label;
class ProgressTimer;
} // namespace engine

class BattleAvatar;
class TouchNode;

// The bar: slides to a new percentage over 0.5 s, glows when full, drains
// from full over the summon's waiting time.
class BattleObjectEnergyGauge final : public engine::Node {
public:
    static constexpr float kSlideTime = 0.5f;

    static BattleObjectEnergyGauge* create();
    static void preload();

    // Nothing for the percentage aimed at now.
    void setPercentage(float percent);
    void setDecrease();
    void update(float dt) override;

    float getTarget() const { return m_target; }
    float getShown() const;
    AnimBase* getMaxEffect() const { return m_maxEffect; }

private:
    BattleObjectEnergyGauge() = default;
    bool init() override;

    engine::ProgressTimer* m_timer { nullptr };
    AnimBase* m_maxEffect { nullptr };
    float m_target { -1 };
    float m_from { 0 };
    float m_duration { 0 };
    float m_remaining { 0 };
};

// The percentage in digit pictures; "max" from 100 on.
class BattleObjectEnergyPercentage final : public AnimBase {
public:
    static BattleObjectEnergyPercentage* create();
    static void preload();

    void setPercentage(std::uint8_t percent);
    std::uint8_t getShown() const { return m_shown; }

private:
    BattleObjectEnergyPercentage() = default;
    bool init() override;

    std::uint8_t m_shown { 255 };
};

class BattleObjectEnergy final : public engine::Node {
public:
    static constexpr float kSummonLockTime = 4.0f;

    static BattleObjectEnergy* create(BattleAvatar* avatar);
    static void preload();

    void setEnergy();
    // Touches exactly while the avatar can summon.
    void setSummonButton();
    void setTouchEnabled(bool enabled);
    bool getForceTouchEnable() const { return m_forceTouchEnable; }
    void setForceTouchEnable(bool force) { m_forceTouchEnable = force; }
    // The button's tap.
    void callbackSummon();

    bool isSummonLocked() const { return m_summonLocked; }
    BattleObjectEnergyGauge* getGauge() const { return m_gauge; }
    BattleObjectEnergyPercentage* getPercentage() const { return m_percentage; }
    TouchNode* getSummonButton() const { return m_summonButton; }
    engine::Node* getPictureHolder() const { return m_pictureHolder; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Label* getDebugLabel() const { return m_debugLabel; }

private:
    BattleObjectEnergy() = default;
    using engine::Node::init;
    bool init(BattleAvatar* avatar);
    const char* getDumpKind() const override { return "BattleObjectEnergy"; }
    void addGuardian(engine::Node* frame);
    void initListenerEvent();
    void callbackAvatarSummonReady();
    void callbackAvatarSummonEnd();

    BattleAvatar* m_avatar { nullptr };
    BattleObjectEnergyGauge* m_gauge { nullptr };
    BattleObjectEnergyPercentage* m_percentage { nullptr };
    TouchNode* m_summonButton { nullptr };
    engine::Node* m_pictureHolder { nullptr };
    engine::Label* m_levelLabel { nullptr };
    engine::Label* m_debugLabel { nullptr };
    bool m_summonLocked { false };
    bool m_forceTouchEnable { false };
};
