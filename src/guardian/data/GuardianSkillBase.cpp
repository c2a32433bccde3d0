/*
 * Reads a guardian skill from a value map, writes it back to one, and names the pictures of its
 * icons. Creation runs init, which lets the base class read the common part before the two
 * guardian fields are added. The icon names need no record: a prefix, a colour word and a kind
 * word are joined, the words coming from two tables keyed by the constants.
 */
#include "guardian/data/GuardianSkillBase.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <utility>
#include <vector>

namespace {

constexpr const char* kIconPrefix = "Parts/Guardian/Battle/Skill/SkillIcon";
constexpr const char* kButtonIconPrefix = "Parts/Guardian/Battle/Skill/SkillIconRound";

// Built from the current constants on each call; where two constants are
// equal the first row wins. The package lists every colour and type.
std::string iconName(const char* prefix, std::uint8_t attrId, std::uint8_t iconType)
{
    const Define d = DefineUtil::getDefine();
    // The single and the double punch share one picture word, so a file name cannot be turned back
    // into an icon kind.
    const std::vector<std::pair<std::uint8_t, const char*>> files {
        { d.DEF_GUARDIAN_SKILL_ICON_PUNCH, "Punch" },
        { d.DEF_GUARDIAN_SKILL_ICON_HEART, "Heal" },
        { d.DEF_GUARDIAN_SKILL_ICON_PUNCH_DOWN, "PunchDown" },
        { d.DEF_GUARDIAN_SKILL_ICON_PUNCH_DOUBLE, "Punch" },
        { d.DEF_GUARDIAN_SKILL_ICON_DOWN, "DoubleDown" },
        { d.DEF_GUARDIAN_SKILL_ICON_PUNCH_ALL, "PunchAll" },
        { d.DEF_GUARDIAN_SKILL_ICON_HEART_ALL, "HealAll" },
        { d.DEF_GUARDIAN_SKILL_ICON_HUMAN, "Human" },
        { d.DEF_GUARDIAN_SKILL_ICON_BIRD, "Bird" },
        { d.DEF_GUARDIAN_SKILL_ICON_DOG, "Dog" },
        { d.DEF_GUARDIAN_SKILL_ICON_FLOAT, "Float" },
    };
    const std::vector<std::pair<std::uint8_t, const char*>> colours {
        { d.DEF_ATTR_NONE, "Blue" },
        { d.DEF_ATTR_FIRE, "Red" },
        { d.DEF_ATTR_WATER, "Blue" },
        { d.DEF_ATTR_WOOD, "Green" },
        { d.DEF_ATTR_SHINE, "Yellow" },
        { d.DEF_ATTR_DARK, "Purple" },
    };
    const char* file = nullptr;
    for (const auto& [type, name] : files) {
        if (type == iconType) {
            file = name;
            break;
        }
    }
    if (!file)
        return "";
    // Stays an empty string, not null, when no colour matches, because it is joined into the path
    // below.
    const char* colour = "";
    for (const auto& [attr, name] : colours) {
        if (attr == attrId) {
            colour = name;
            break;
        }
    }
    // With distinct constants, the fire attribute and the bird kind under the plain prefix give
    // "Parts/Guardian/Battle/Skill/SkillIconRedBird.png".
    return std::string(prefix) + colour + file + ".png";
}

} // namespace

GuardianSkillBase* GuardianSkillBase::create(const VariantMap& data)
{
    auto* skill = new GuardianSkillBase();
    return engine::autoreleaseIfInitialised(skill, skill->init(data));
}

bool GuardianSkillBase::init(const VariantMap& data)
{
    if (!SkillBase::init(data))
        return false;
    // Cleared before the id check, so that running init again with a skill id of 0 does not leave
    // the earlier kinds in place.
    m_iconType = 0;
    m_motionType = 0;
    if (getSkillId() == 0)
        return true;
    // Both kinds are cut to 8 bits, so a value of 256 would be stored as 0.
    m_iconType = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "skill_icon", 0));
    m_motionType = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "motion_type", 0));
    return true;
}

VariantMap GuardianSkillBase::asValueMap() const
{
    // The base map comes first and the guardian keys are assigned over it, so these values win if
    // the base uses the same keys.
    VariantMap map = SkillBase::asValueMap();
    map["icon_type"] = static_cast<std::int32_t>(m_iconType);
    map["skill_icon"] = static_cast<std::int32_t>(m_iconType);
    map["motion_type"] = static_cast<std::int32_t>(m_motionType);
    return map;
}

std::string GuardianSkillBase::getSkillIconName(std::uint8_t attrId, std::uint8_t iconType)
{
    return iconName(kIconPrefix, attrId, iconType);
}

std::string GuardianSkillBase::getSkillButtonIconName(std::uint8_t attrId, std::uint8_t iconType)
{
    return iconName(kButtonIconPrefix, attrId, iconType);
}
