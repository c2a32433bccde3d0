#pragma once

// Today's expedition offer: one expedition per area (GuardianTreasure), the
// skills and items an expedition may bring back, and the caution text, as
// the expedition download stores them in "du_GTTDa.plist". The expeditions
// are children of the offer, which keeps them alive.
//
// The display name of an expedition is getTreasureName: Node::getName stays
// the engine's lookup name.
//
// Threads: main thread only.

#include "guardian/data/GuardianSkillBase.h"
#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GuardianTreasure : public engine::Node {
public:
    // Never fails: a missing key reads 0 or empty.
    static GuardianTreasure* create(const VariantMap& map);
    using engine::Node::init;
    virtual bool init(const VariantMap& map);
    // The eight keys the record was read from, with the current values.
    VariantMap getValueMap() const;

    virtual std::uint16_t getGuardianTreasureId() const { return m_treasureId; }
    virtual void setGuardianTreasureId(std::uint16_t id) { m_treasureId = id; }
    virtual std::uint8_t getAreaId() const { return m_areaId; }
    virtual void setAreaId(std::uint8_t id) { m_areaId = id; }
    virtual const std::string& getTreasureName() const { return m_name; }
    virtual void setTreasureName(const std::string& name) { m_name = name; }
    virtual std::uint16_t getMinutes() const { return m_minutes; }
    virtual void setMinutes(std::uint16_t minutes) { m_minutes = minutes; }
    virtual std::uint32_t getIconId() const { return m_iconId; }
    virtual void setIconId(std::uint32_t id) { m_iconId = id; }
    // 0: no favoured attribute.
    virtual std::uint8_t getAttrId() const { return m_attrId; }
    virtual void setAttrId(std::uint8_t id) { m_attrId = id; }
    virtual std::uint8_t getTribeId() const { return m_tribeId; }
    virtual void setTribeId(std::uint8_t id) { m_tribeId = id; }
    virtual std::uint8_t getMotivationId() const { return m_motivationId; }
    virtual void setMotivationId(std::uint8_t id) { m_motivationId = id; }

protected:
    GuardianTreasure() = default;

private:
    std::uint16_t m_treasureId { 0 };
    std::uint8_t m_areaId { 0 };
    std::string m_name;
    std::uint16_t m_minutes { 0 };
    std::uint32_t m_iconId { 0 };
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_tribeId { 0 };
    std::uint8_t m_motivationId { 0 };
};

class GuardianTreasureToday : public engine::Node {
public:
    static constexpr const char* kFileName = "du_GTTDa.plist";

    using TreasureMap = std::map<std::int8_t, GuardianTreasure*>;
    using SkillList = std::vector<engine::RefPtr<GuardianSkillBase>>;

    // The stored offer; an empty one when nothing is stored.
    static GuardianTreasureToday* createWidthFileData();
    static GuardianTreasureToday* create(const VariantMap& map);
    static bool writeFile(const VariantMap& map);

    using engine::Node::init;
    virtual bool init(const VariantMap& map);
    // Appends what the map holds to the record; see the file comment.
    void setDataValueMap(const VariantMap& map);

    virtual std::string getCautionTitle() const { return m_cautionTitle; }
    virtual void setCautionTitle(const std::string& title) { m_cautionTitle = title; }
    // In the order of the lines' numeric keys.
    virtual std::vector<std::string> getCautionMsgVec() const { return m_cautionMsgVec; }
    virtual void setCautionMsgVec(const std::vector<std::string>& lines) { m_cautionMsgVec = lines; }
    // By area id; of two expeditions in one area the later one.
    virtual TreasureMap getTreasureMap() const { return m_treasureMap; }
    virtual void setTreasureMap(const TreasureMap& map) { m_treasureMap = map; }
    virtual SkillList getRewardSkill() const { return m_rewardSkill; }
    virtual void setRewardSkill(const SkillList& skills) { m_rewardSkill = skills; }
    virtual std::vector<RewardModel> getRewardItem() const { return m_rewardItem; }
    virtual void setRewardItem(const std::vector<RewardModel>& items) { m_rewardItem = items; }

protected:
    GuardianTreasureToday() = default;

private:
    std::string m_cautionTitle;
    std::vector<std::string> m_cautionMsgVec;
    TreasureMap m_treasureMap;
    SkillList m_rewardSkill;
    std::vector<RewardModel> m_rewardItem;
};
