#pragma once

// A guardian master record: one kind of guardian at one level as the server
// describes it, with its skills (slots 1 to 5, slot 5 the expedition skill)
// and its evolution chain. Filled from a value map that is either a server
// answer or a row of "user_guardian" (its JSON columns already parsed); a
// missing key reads 0 or empty.
//
// The display name is getGuardianName: Node::getName stays the engine's
// lookup name.
//
// Threads: main thread only.

#include "guardian/data/GuardianSkillBase.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class GuardianAnim;
class GuardianAnimBase;


namespace engine {
class Sprite;
}

// One stage of an evolution chain; a default record has every number 0.
struct GuardianEvolveProtoData {
    std::uint32_t guardianId { 0 };
    std::uint32_t imgId { 0 };
    std::uint8_t evolutionRank { 0 };
    std::string evolutionMaterial;
    std::uint32_t lvMax { 0 };
};

class BaseGuardian : public engine::Node {
public:
    using SkillMap = std::map<std::uint32_t, engine::RefPtr<GuardianSkillBase>>;
    using EvolveChain = std::map<std::uint8_t, GuardianEvolveProtoData>;

    // An empty record, initialised and autoreleased.
    static BaseGuardian* create();
    // A copy of the other's master fields and chain, without its skills,
    // detail and default lock.
    static BaseGuardian* create(const BaseGuardian* other);

    virtual void setData(const VariantMap& map);
    void setData(const BaseGuardian* other);

    virtual engine::Sprite* createThum() const;
    engine::Sprite* createThumSimple() const { return BaseGuardian::createThum(); }
    virtual engine::Node* createStatusThum() const;
    // The figure; null when the tribe's motion file is not on the device.
    GuardianAnim* createAnim(float scale) const;
    // The figure on another animation of guardian parts (its motion file,
    // the folder of its replacement images and their name prefix); null when
    // the animation does not load.
    GuardianAnimBase* createAnimBase(
        const std::string& motionFile, const std::string& motionFolder, const std::string& partPrefix, float scale) const;

    std::uint32_t getLv() const { return m_lv; }
    std::uint16_t getHp() const { return m_hp; }
    std::uint16_t getAtk() const { return m_atk; }
    std::uint16_t getSp() const { return m_sp; }
    std::uint16_t getLvMax() const { return m_lvMax; }
    std::uint32_t getGuardianId() const { return m_guardianId; }
    void setGuardianId(std::uint32_t id) { m_guardianId = id; }
    std::uint32_t getImgId() const { return m_imgId; }
    std::uint8_t getPersonalityId() const { return m_personalityId; }
    const std::string& getGuardianName() const { return m_name; }
    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getRareId() const { return m_rareId; }
    std::uint8_t getTribeId() const { return m_tribeId; }
    const std::string& getSkillLearn() const { return m_skillLearn; }
    std::uint8_t getEvolutionRank() const { return m_evolutionRank; }
    std::uint32_t getEvolutionGroup() const { return m_evolutionGroup; }
    // A present slot may hold null (a skill of id 0).
    const SkillMap& getSkill() const { return m_skill; }
    void setSkill(const SkillMap& skill) { m_skill = skill; }
    const EvolveChain& getEvolutionGroupProtoData() const { return m_evolutionChain; }
    const std::string& getEvolutionMaterialString() const { return m_evolutionMaterial; }
    const std::string& getDetail() const { return m_detail; }
    bool getDefaultLock() const { return m_defaultLock; }

    // The next stage's record, a default one on the last stage.
    GuardianEvolveProtoData getEvolveNextProtoData() const;
    // "item:count,item:count": item id to count, a later item replacing an
    // earlier one; a piece without ":" is skipped.
    static std::map<std::uint32_t, std::int32_t> parseEvolutionMaterial(const std::string& text);
    std::map<std::uint32_t, std::int32_t> getEvolutionMaterial() const { return parseEvolutionMaterial(m_evolutionMaterial); }
    // Slot 5; null when empty.
    GuardianSkillBase* getTreasureSkill() const;

    std::string getCutinFrameName() const { return cutinFrameName(m_imgId); }
    std::string getCutinBasePath() const { return cutinBasePath(m_imgId, m_tribeId); }
    static std::string cutinFrameName(std::uint32_t imgId);
    static std::string cutinBasePath(std::uint32_t imgId, std::uint8_t tribeId);
    // Loads the cut-in sheet from the download; true when its frame is there.
    static bool loadCutinSpriteFrame(std::uint32_t imgId, std::uint8_t tribeId);
    bool isLoadCutinSpriteFrame() const { return loadCutinSpriteFrame(m_imgId, m_tribeId); }
    engine::Sprite* createCutin() const;

    std::string getParsonalityName() const;

protected:
    BaseGuardian() = default;
    const char* getDumpKind() const override { return "BaseGuardian"; }

private:
    std::uint32_t m_lv { 0 };
    std::uint16_t m_hp { 0 };
    std::uint16_t m_atk { 0 };
    std::uint16_t m_sp { 0 };
    std::uint16_t m_lvMax { 0 };
    std::uint32_t m_guardianId { 0 };
    std::uint32_t m_imgId { 0 };
    std::uint8_t m_personalityId { 0 };
    std::string m_name;
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_rareId { 0 };
    std::uint8_t m_tribeId { 0 };
    std::string m_skillLearn;
    std::uint8_t m_evolutionRank { 0 };
    std::uint32_t m_evolutionGroup { 0 };
    SkillMap m_skill;
    EvolveChain m_evolutionChain;
    std::string m_evolutionMaterial;
    std::string m_detail;
    bool m_defaultLock { false };
};
