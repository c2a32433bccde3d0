#pragma once

// The parts of an avatar's status panel: an equipment icon that doubles as
// a skill or ability lamp (grey while unusable, a shade over it while its
// skill cools down, a flash and a sound when it becomes usable), the energy
// lamp, the own avatar's usual-action cool-time bar, and the raid quests'
// time-limit counter.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

class BattleAvatar;
class BattleEquipment;
class TimeAction;

namespace engine {
class ProgressTimer;
class Sprite;
}

class BattleAvatarParameterEquipIcon final : public engine::Node {
public:
    // By the server's equipment kind; equipment may be null (a grey icon
    // that never blinks).
    static BattleAvatarParameterEquipIcon* create(std::uint8_t equipKind, BattleEquipment* equipment);

    // A switch on blinks when a blink is pending.
    void setEnable(bool enable);
    // Percentage of the cool time left: the shade shows it, and at 0 the
    // icon blinks when enabled or keeps the blink pending.
    void setCooltime(float percentage);
    void blink();

    bool isEnabled() const { return m_enabled; }
    bool isBlinkPending() const { return m_blinkPending; }
    engine::Sprite* getIcon() const { return m_icon; }
    engine::Sprite* getFlash() const { return m_flash; }
    engine::ProgressTimer* getShade() const { return m_shade; }

private:
    BattleAvatarParameterEquipIcon() = default;
    using engine::Node::init;
    bool init(std::uint8_t equipKind, BattleEquipment* equipment);

    bool m_enabled { false };
    float m_percent { 0.0f };
    bool m_blinkPending { true };
    engine::Sprite* m_icon { nullptr }; // children
    engine::Sprite* m_flash { nullptr };
    engine::ProgressTimer* m_shade { nullptr };
};

class BattleAvatarParameterEnergyIcon final : public engine::Node {
public:
    static BattleAvatarParameterEnergyIcon* create();

    void setEnable(bool full);
    bool isFull() const { return m_full; }
    engine::Sprite* getLamp() const { return m_lamp; }

private:
    BattleAvatarParameterEnergyIcon() = default;
    bool init() override;

    bool m_full { false };
    engine::Sprite* m_lamp { nullptr }; // a child
};

class BattleAvatarParameterCoolTime final : public engine::Node {
public:
    static BattleAvatarParameterCoolTime* create();

    void setPercentage(float percentage);
    float getPercentage() const;

private:
    BattleAvatarParameterCoolTime() = default;
    bool init() override;

    engine::ProgressTimer* m_bar { nullptr }; // a child
};

class BattleAvatarParameterTimeLimit final : public engine::Node {
public:
    // Counts the avatar's time limit down, writing each second back to it;
    // at 0 the avatar emits "SubjectKill" to itself. Starts stopped.
    static BattleAvatarParameterTimeLimit* create(BattleAvatar* avatar);

    TimeAction* getTimeAction() const { return m_countdown; }

private:
    BattleAvatarParameterTimeLimit() = default;
    using engine::Node::init;
    bool init(BattleAvatar* avatar);

    BattleAvatar* m_avatar { nullptr }; // not owned
    TimeAction* m_countdown { nullptr }; // a child of the clock
};
