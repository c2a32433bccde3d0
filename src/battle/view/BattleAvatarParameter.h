#pragma once

// The status panel under an avatar: HP and SP bars with their numbers, the
// three equipment icons that are the skill and ability lamps, the energy
// lamp, the name, the own avatar's usual-action cool-time bar and, in raid
// quests, the time-limit counter. Built from the bottom up; it follows the
// avatar's bus events and its own per-frame update, and opens once.
//
// Threads: main thread only.

#include "battle/view/BattleAvatarParameterParts.h"
#include "battle/view/BattleSubjectParameter.h"

#include <cstdint>
#include <functional>
#include <map>

class BattleAvatar;

namespace engine {
class Label;
}

class BattleAvatarParameter final : public BattleSubjectParameter {
public:
    // The staging that shows seconds added to the time limit. The view that
    // owns it installs the maker; without one nothing is shown.
    using TimeAddFactory = std::function<engine::Node*(long seconds)>;
    static void setTimeAddFactory(TimeAddFactory factory);

    static BattleAvatarParameter* create(float scale, BattleAvatar* avatar, BattleRoom* room);

    void update(float dt) override;
    // Only the first call opens the panel.
    void playStart() override;
    void setHp() override;
    void setSp() override;
    void setEnergy() override;
    void setIconEnable() override;
    void setAbility() override;
    // Nothing without the counter; the added seconds show only when asked.
    void setTimeLimit(long seconds, bool show) override;
    void timerAction(bool run) override;
    void removeTimerAction() override;

    BattleObjectGauge* getHpGauge() const override { return m_hpGauge; }
    BattleObjectGauge* getSpGauge() const override { return m_spGauge; }
    BattleAvatarParameterCoolTime* getCoolGauge() const override { return m_coolGauge; }
    BattleAvatarParameterEquipIcon* getWeaponIcon() const override;
    BattleAvatarParameterEquipIcon* getClothesIcon() const override;
    BattleAvatarParameterEquipIcon* getAccessoryIcon() const override;
    BattleAvatarParameterEnergyIcon* getEnergyIcon() const override { return m_energyIcon; }
    BattleAvatarParameterTimeLimit* getTimeLimitCounter() const { return m_timeLimit; }
    engine::Label* getHpLabel() const { return m_hpLabel; }
    engine::Label* getSpLabel() const { return m_spLabel; }
    bool isOwn() const { return m_own; }
    bool isOpened() const { return m_opened; }

private:
    BattleAvatarParameter() = default;
    using BattleSubjectParameter::init;
    bool init(float scale, BattleAvatar* avatar, BattleRoom* room);
    void initListener();
    BattleAvatarParameterEquipIcon* findIcon(std::uint8_t equipKind) const;
    // One skill lamp's cool time; index 0 the first skill, 1 the second.
    void updateSkillIcon(std::uint8_t index);
    void refreshDebugText();

    BattleAvatar* m_avatar { nullptr }; // not owned
    float m_panelScale { 1.0f };
    bool m_opened { false };
    bool m_own { false };
    BattleObjectGauge* m_hpGauge { nullptr }; // children, as are the parts below
    BattleObjectGauge* m_spGauge { nullptr };
    BattleAvatarParameterEnergyIcon* m_energyIcon { nullptr };
    BattleAvatarParameterCoolTime* m_coolGauge { nullptr };
    BattleAvatarParameterTimeLimit* m_timeLimit { nullptr };
    engine::Label* m_hpLabel { nullptr };
    engine::Label* m_spLabel { nullptr };
    std::map<std::uint8_t, BattleAvatarParameterEquipIcon*> m_equipIcons;
    std::map<std::uint8_t, bool> m_skillCooling;
};
