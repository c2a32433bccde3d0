#pragma once

// The special-event points of one battle: what the own avatar dealt, healed,
// buffed and debuffed, and the points those deeds earned, with the formulas
// that turn a deed into points (their factors are server constants). In raid
// quests the counters live on in the battle's entry of "SEBDa.plist" (one
// entry per room name), so that a restarted battle resumes them.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class BattlePointAggregateData final : public engine::Node {
public:
    struct Param {
        std::uint32_t damage { 0 };
        std::uint32_t heal { 0 };
        std::uint32_t buff { 0 };
        std::uint32_t debuff { 0 };
        std::uint32_t damagePoint { 0 };
        std::uint32_t healPoint { 0 };
        std::uint32_t buffPoint { 0 };
        std::uint32_t debuffPoint { 0 };
    };
    using OtherMap = std::map<std::uint32_t, Param>;

    static constexpr const char* kFileName = "SEBDa.plist";

    // A raid quest (questFlag DEF_QUEST_FLG_RAID) resumes from the room's entry.
    static BattlePointAggregateData* create(const std::string& roomName, std::uint8_t questFlag);
    bool init(const std::string& roomName, std::uint8_t questFlag);
    using engine::Node::init;

    void addDamage(std::uint32_t value, std::uint32_t point);
    void addHeal(std::uint32_t value, std::uint32_t point);
    // Buffs and debuffs count value × their quest-level factor.
    void addBuff(std::uint32_t value, std::uint32_t point);
    void addDebuff(std::uint32_t value, std::uint32_t point);
    void addDamageOther(std::uint32_t value, std::uint32_t point, std::uint32_t id);
    void addHealOther(std::uint32_t value, std::uint32_t point, std::uint32_t id);
    void addBuffOther(std::uint32_t value, std::uint32_t point, std::uint32_t id);
    void addDebuffOther(std::uint32_t value, std::uint32_t point, std::uint32_t id);

    std::uint32_t getDamage() const { return m_param.damage; }
    std::uint32_t getHeal() const { return m_param.heal; }
    std::uint32_t getBuff() const { return m_param.buff; }
    std::uint32_t getDebuff() const { return m_param.debuff; }
    std::uint32_t getDamagePoint() const { return m_param.damagePoint; }
    std::uint32_t getHealPoint() const { return m_param.healPoint; }
    std::uint32_t getBuffPoint() const { return m_param.buffPoint; }
    std::uint32_t getDebuffPoint() const { return m_param.debuffPoint; }
    const std::string& getRoomName() const { return m_roomName; }
    OtherMap getOtherBattlePointAggregateParam() const { return m_others; }
    // The eight counters as decimal texts under the file's keys.
    VariantMap getValueMap() const;

    // Points of one deed, at least 1 each.
    static std::uint32_t getDamagePointCalc(std::uint32_t damage, std::uint32_t basePoint);
    static std::uint32_t getDamageHpOverPointCalc(std::uint32_t remainingHp, std::uint32_t basePoint);
    static std::uint32_t getHealPointCalc(std::uint32_t healed, std::uint8_t questLv, std::uint32_t basePoint);
    static std::uint32_t getBuffPointCalc(std::uint8_t questLv, std::uint32_t basePoint);
    static std::uint32_t getDeBuffPointCalc(std::uint8_t questLv, std::uint32_t basePoint);
    static std::uint32_t minEventPt(std::uint32_t value) { return value == 0 ? 1 : value; }

    // The file's entries by room name; a missing file or entry reads empty.
    static void writeData(const VariantMap& map, const std::string& key);
    static void dropData(const std::string& key);
    static VariantMap readData(const std::string& key);

private:
    BattlePointAggregateData() = default;

    static void addTo(Param& param, std::uint32_t Param::*counter, std::uint32_t Param::*points, const float* factor,
        std::uint32_t value, std::uint32_t point);
    static VariantMap readFile();
    static void writeFile(const VariantMap& file);

    std::string m_roomName;
    Param m_param;
    OtherMap m_others;
};
