#pragma once

// The banners that name an avatar's active bonuses at the battle start
// (suited weapon, equipment intimacy, guild equipment, guild support,
// guardian support, partner support, special-event support). The group
// decides which apply, plays them three rows at a time (each batch after the
// third banner of the one before has ended), calls back, and takes itself
// from its parent on the next frame. It plays once.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>

class BattleAvatar;

class BattleStagingEffectBonusAnim final : public AnimBase {
public:
    // In display order.
    enum class Effect : std::uint8_t {
        GoodWeapon = 1,
        EquipmentIntimacy = 2,
        GuildEquipment = 3,
        GuildSupport = 4,
        GuardianSupport = 5,
        PartnerSupport = 6,
        EventSupport = 7,
    };
    using Callback = std::function<void()>;

    static BattleStagingEffectBonusAnim* create(Effect kind);

    // Starts after delay s; the banner ends 0.5 - delay s after its intro,
    // then calls back and leaves its parent.
    void playStart(const bool& sound, const float& delay, Callback done);
    void callbackScheduleStart(bool sound);
    void callbackStartEnd();
    void callbackEnd();
    void update(float dt) override;

private:
    BattleStagingEffectBonusAnim() = default;
    using AnimBase::init;
    bool init(Effect kind);

    Callback m_endCallback;
    float m_displayTime { 0.0f };
};

class BattleStagingEffectBonus final : public engine::Node {
public:
    using Effect = BattleStagingEffectBonusAnim::Effect;
    using Callback = std::function<void()>;

    static BattleStagingEffectBonus* create(BattleAvatar* avatar);

    void playStart(bool sound, Callback finished);
    // Once per kind.
    void addEffect(Effect kind);
    void playLoop(bool sound);
    void callbackEnd();

    std::size_t getEffectCount() const { return m_banners.size(); }
    BattleStagingEffectBonusAnim* getBanner(Effect kind) const;

private:
    BattleStagingEffectBonus() = default;
    using engine::Node::init;
    bool init(BattleAvatar* avatar);

    std::map<Effect, engine::RefPtr<BattleStagingEffectBonusAnim>> m_banners;
    std::map<Effect, engine::RefPtr<BattleStagingEffectBonusAnim>>::iterator m_cursor;
    Callback m_finished;
};
