/*
 * Fills a guardian master record from a value map or from another record, then derives from those
 * fields its next evolution stage, its materials, its thumbnails, figures and cut-in picture. Both
 * setData forms write the same master fields, which the factories read when called, so a record
 * has to be filled before anything is built from it. The cut-in helpers take plain ids, so they
 * also work without a record.
 */
#include "guardian/data/BaseGuardian.h"

#include "guardian/GuardianAnim.h"
#include "guardian/GuardianAnimBase.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/GuardianSkillBase.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/ResourceManager.h"
#include "ui/Thum.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <cstdlib>

namespace {

std::int32_t readInt(const VariantMap& map, const char* key) { return ServerResponse::getIVal(map, key, 0); }

// Leading decimal digits (after an optional sign); none reads 0.
std::int64_t leadingInt(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

} // namespace

BaseGuardian* BaseGuardian::create()
{
    auto* guardian = new BaseGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init());
}

BaseGuardian* BaseGuardian::create(const BaseGuardian* other)
{
    // Starts from an empty record, so a null other yields that empty record and not null.
    BaseGuardian* guardian = create();
    if (guardian && other)
        guardian->setData(other);
    return guardian;
}

// Single fields are overwritten by every fill, with 0 or empty for a missing key, while skill
// slots and evolution stages are merged into what the record already holds.
void BaseGuardian::setData(const VariantMap& map)
{
    m_guardianId = static_cast<std::uint32_t>(readInt(map, "guardian_id"));
    m_imgId = static_cast<std::uint32_t>(readInt(map, "img_id"));
    m_personalityId = static_cast<std::uint8_t>(readInt(map, "personality_id"));
    m_name = ServerResponse::getString(map, "name", "");
    m_attrId = static_cast<std::uint8_t>(readInt(map, "attr_id"));
    m_rareId = static_cast<std::uint8_t>(readInt(map, "rare_id"));
    m_tribeId = static_cast<std::uint8_t>(readInt(map, "tribe_id"));
    m_lv = static_cast<std::uint32_t>(readInt(map, "lv"));
    m_hp = static_cast<std::uint16_t>(readInt(map, "hp"));
    m_atk = static_cast<std::uint16_t>(readInt(map, "atk"));
    m_sp = static_cast<std::uint16_t>(readInt(map, "sp"));
    // The number is a character code: its low byte becomes a string of one character, so 49 gives
    // "1". A missing key gives a string of length 1 holding the zero character, not an empty
    // string.
    m_skillLearn = std::string(1, static_cast<char>(readInt(map, "skill_learn") & 0xFF));
    m_lvMax = static_cast<std::uint16_t>(readInt(map, "lv_max"));
    // The record's own evolution keys are spelt "evoliution_", while the chain entries below use
    // "evolution_". Lookup goes by the exact spelling, and a key that matches nothing reads 0 or
    // empty without an error.
    m_evolutionRank = static_cast<std::uint8_t>(readInt(map, "evoliution_rank"));
    m_evolutionGroup = static_cast<std::uint32_t>(readInt(map, "evoliution_group"));
    m_evolutionMaterial = ServerResponse::getString(map, "evoliution_material", "");
    m_detail = ServerResponse::getString(map, "detail", "");
    m_defaultLock = readInt(map, "default_lock") != 0;

    for (std::uint32_t slot = 1; slot <= 5; ++slot) {
        const std::string key = "skill_id_" + std::to_string(slot);
        // A slot whose key is absent keeps its earlier skill. A key that is present but gives no
        // skill, or one of id 0, stores null, so readers of the map must check the value as well
        // as the slot.
        if (map.find(key) == map.end())
            continue;
        GuardianSkillBase* skill = GuardianSkillBase::create(ServerResponse::getMap(map, key));
        m_skill[slot] = (skill && skill->getSkillId() != 0) ? skill : nullptr;
    }

    for (const auto& [key, value] : ServerResponse::getMap(map, "evolution_group_data")) {
        const VariantMap entry = ServerResponse::getMap(value);
        GuardianEvolveProtoData stage;
        stage.guardianId = static_cast<std::uint32_t>(readInt(entry, "guardian_id"));
        stage.imgId = static_cast<std::uint32_t>(readInt(entry, "img_id"));
        stage.lvMax = static_cast<std::uint32_t>(readInt(entry, "lv_max"));
        stage.evolutionRank = static_cast<std::uint8_t>(readInt(entry, "evolution_rank"));
        stage.evolutionMaterial = ServerResponse::getString(entry, "evolution_material", "");
        // Stages are filed by their own rank, and the key they arrive under is ignored. Of two
        // entries with the same rank the later one in map order stays, and an entry without a rank
        // goes under 0.
        m_evolutionChain[stage.evolutionRank] = stage;
    }
}

// Null and the record itself are ignored and change nothing. Unlike the map form, this replaces
// the whole evolution chain; the skills, detail and default lock already here stay as they are.
void BaseGuardian::setData(const BaseGuardian* other)
{
    if (!other || other == this)
        return;
    m_guardianId = other->getGuardianId();
    m_imgId = other->getImgId();
    m_personalityId = other->getPersonalityId();
    m_name = other->getGuardianName();
    m_attrId = other->getAttrId();
    m_rareId = other->getRareId();
    m_tribeId = other->getTribeId();
    m_lv = other->getLv();
    m_hp = other->getHp();
    m_atk = other->getAtk();
    m_sp = other->getSp();
    m_skillLearn = other->getSkillLearn();
    m_lvMax = other->getLvMax();
    m_evolutionRank = other->getEvolutionRank();
    m_evolutionGroup = other->getEvolutionGroup();
    m_evolutionMaterial = other->getEvolutionMaterialString();
    m_evolutionChain = other->getEvolutionGroupProtoData();
}

engine::Sprite* BaseGuardian::createThum() const
{
    return Thum::makeGuardianThumBase(m_imgId, m_tribeId, m_attrId, m_rareId, 0, false, 0);
}

engine::Node* BaseGuardian::createStatusThum() const
{
    return Thum::makeGuardianThumStatus(m_imgId, m_tribeId, m_attrId, m_rareId, 1, m_atk, m_hp, m_sp, m_personalityId, false, 0, false);
}

GuardianAnim* BaseGuardian::createAnim(float scale) const
{
    // The record holds unsigned ids and the figure takes signed ones, hence the casts; tribe ids
    // up to 127 pass unchanged.
    return GuardianAnim::create(scale, static_cast<std::int32_t>(m_imgId), static_cast<std::int8_t>(m_tribeId));
}

GuardianAnimBase* BaseGuardian::createAnimBase(
    const std::string& motionFile, const std::string& motionFolder, const std::string& partPrefix, float scale) const
{
    return GuardianAnimBase::create(
        motionFile, scale, static_cast<std::int32_t>(m_imgId), static_cast<std::int8_t>(m_tribeId), motionFolder, partPrefix);
}

GuardianEvolveProtoData BaseGuardian::getEvolveNextProtoData() const
{
    // Looks for exactly the next rank: at rank 2 it wants 3, and a chain that holds 2 and 4
    // answers a default record. The sum is an int, so it is cast back to the chain's key type.
    const auto next = m_evolutionChain.find(static_cast<std::uint8_t>(m_evolutionRank + 1));
    return next == m_evolutionChain.end() ? GuardianEvolveProtoData {} : next->second;
}

std::map<std::uint32_t, std::int32_t> BaseGuardian::parseEvolutionMaterial(const std::string& text)
{
    std::map<std::uint32_t, std::int32_t> materials;
    for (const std::string& piece : Str::split(text, ",")) {
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos)
            continue;
        // Assignment through the key makes the later piece win: "101:3,102:5,101:7" gives 101 a
        // count of 7 and 102 a count of 5. The first colon splits the piece, and leadingInt stops
        // at the first non-digit, so "101:3:9" counts 3.
        materials[static_cast<std::uint32_t>(leadingInt(piece.substr(0, colon)))]
            = static_cast<std::int32_t>(leadingInt(piece.substr(colon + 1)));
    }
    return materials;
}

GuardianSkillBase* BaseGuardian::getTreasureSkill() const
{
    // Uses find because an empty slot must not be created by asking for it. An absent slot and one
    // that holds null both answer null; the record keeps its own reference to the skill it
    // returns.
    const auto slot = m_skill.find(5);
    return slot == m_skill.end() ? nullptr : slot->second.get();
}

// A sprite frame of the downloaded pack, not a file of the package.
std::string BaseGuardian::cutinFrameName(std::uint32_t imgId)
{
    return "guardian_" + std::to_string(imgId) + "_cutin" + ".png";
}

std::string BaseGuardian::cutinBasePath(std::uint32_t imgId, std::uint8_t tribeId)
{
    const std::string id = std::to_string(imgId);
    // Image 12 of tribe 3 gives "img/guardian/3/12/12_cutin"; to_string prints the 8-bit tribe id
    // as a number, not as a character.
    return "img/guardian/" + std::to_string(tribeId) + "/" + id + "/" + id + "_cutin";
}

bool BaseGuardian::loadCutinSpriteFrame(std::uint32_t imgId, std::uint8_t tribeId)
{
    ResourceManager* resources = ResourceManager::getInstance();
    // The sheet has to be added before the frame is looked up by name. True needs both steps, so a
    // sheet that loads without the expected frame still answers false.
    if (!resources || !resources->addSpriteFrameFromServer(cutinBasePath(imgId, tribeId)))
        return false;
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(cutinFrameName(imgId)) != nullptr;
}

engine::Sprite* BaseGuardian::createCutin() const
{
    // The check does the loading itself, so the sprite is created by name after its frame has been
    // found in the cache.
    return isLoadCutinSpriteFrame() ? engine::Sprite::createWithSpriteFrameName(getCutinFrameName()) : nullptr;
}

std::string BaseGuardian::getParsonalityName() const { return GuardianOperation::getParsonalityName(m_personalityId); }
