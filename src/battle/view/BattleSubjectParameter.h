#pragma once

// The base of the status panels of avatars and enemies: it holds the battle
// room and, only for an account the server marks with its debug flag, a
// debug label. Every operation here does nothing and every getter answers
// nullptr; the panels override what they have.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <string>

class BattleAvatarParameterCoolTime;
class BattleAvatarParameterEnergyIcon;
class BattleAvatarParameterEquipIcon;
class BattleObjectGauge;
class BattleRoom;

namespace engine {
class Label;
}

class BattleSubjectParameter : public engine::Node {
public:
    void update(float) override { }
    virtual void playStart() { }
    virtual void setHp() { }
    virtual void setSp() { }
    virtual void setEnergy() { }
    virtual void setIconEnable() { }
    virtual void setAbility() { }
    virtual void setTimeLimit(long, bool) { }
    virtual void timerAction(bool) { }
    virtual void addTimerAction(bool) { }
    virtual void removeTimerAction() { }
    virtual BattleObjectGauge* getHpGauge() const { return nullptr; }
    virtual BattleObjectGauge* getSpGauge() const { return nullptr; }
    virtual BattleAvatarParameterCoolTime* getCoolGauge() const { return nullptr; }
    virtual engine::Node* getAttrIcon() const { return nullptr; }
    virtual engine::Node* getTypeIcon() const { return nullptr; }
    virtual BattleAvatarParameterEquipIcon* getWeaponIcon() const { return nullptr; }
    virtual BattleAvatarParameterEquipIcon* getClothesIcon() const { return nullptr; }
    virtual BattleAvatarParameterEquipIcon* getAccessoryIcon() const { return nullptr; }
    virtual BattleAvatarParameterEnergyIcon* getEnergyIcon() const { return nullptr; }

    // Nothing without the debug label.
    void setDebugStr(const std::string& text);
    engine::Label* getDebugLabel() const { return m_debugLabel; }
    BattleRoom* getRoom() const { return m_room.get(); }

protected:
    BattleSubjectParameter() = default;
    using engine::Node::init;
    virtual bool init(BattleRoom* room);

private:
    engine::RefPtr<BattleRoom> m_room;
    engine::Label* m_debugLabel { nullptr }; // a child
};
