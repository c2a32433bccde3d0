/*
 * Holds the choice of a power-up, one base item and a numbered list of materials, and works out
 * what the choice costs, gives and still allows. The choice is stored as uids and looked up in the
 * owned items on each use, so the results follow the current records. checkSelectJudge decides how
 * an item may be tapped, limitOverCheck and skillLvUpCheck judge the chosen materials, and the
 * preview and the notes turn that into levels, stats and text.
 */
#include "equip/data/EquipPowerupSelection.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "outfit/data/UserEquipStamp.h"

#include "avatar/data/AvatarAppearance.h"
#include "data/Define.h"

#include <algorithm>

namespace {

bool hasSkill(const UserEquipment& item) { return item.getSkill() != nullptr; }

bool sameSkill(const UserEquipment& item, const UserEquipment& base)
{
    // Both items need a skill, so two items without one never count as having the same.
    return hasSkill(item) && hasSkill(base) && item.getSkillId() == base.getSkillId();
}

bool isSpecial(const UserEquipment& item, const Define& define)
{
    return item.getEquipKind() == define.DEF_EQUIPMENT_SPECIAL;
}

bool isSpecialOf(const UserEquipment& item, const Define& define, std::uint8_t kind)
{
    return isSpecial(item, define) && item.getKind() == kind;
}

// The limit breaks the base still has room for; none once at (or, in a
// damaged row, beyond) the maximum.
std::uint8_t breakRoom(const UserEquipment& base, const Define& define)
{
    // Without the comparison, an item one break beyond the maximum would give -1, which becomes
    // 255 in 8 bits.
    return base.getExceed() >= define.DEF_EXCEED_MAX ? 0 : static_cast<std::uint8_t>(define.DEF_EXCEED_MAX - base.getExceed());
}

} // namespace

void EquipPowerupSelection::setSources(
    UserEquipmentManager* owned, AvatarEquipManager* worn, AvatarAppearanceData::PartUidMap outfit)
{
    m_owned = owned;
    m_worn = worn;
    m_outfit = std::move(outfit);
}

// Swapping the manager is enough after a reload: base and materials are uids, and one that no
// longer exists is simply not found.
void EquipPowerupSelection::setOwned(UserEquipmentManager* owned) { m_owned = owned; }

UserEquipment* EquipPowerupSelection::find(std::uint32_t uid) const
{
    if (!m_owned || uid == 0)
        return nullptr;
    UserEquipment* item = m_owned->getData(uid);
    // The record must carry the uid that was asked for; anything else counts as not found.
    return item && item->getUId() == uid ? item : nullptr;
}

UserEquipment* EquipPowerupSelection::getBase() const
{
    return m_baseUid > 0 ? find(static_cast<std::uint32_t>(m_baseUid)) : nullptr;
}

void EquipPowerupSelection::setBase(std::int32_t uid)
{
    // A uid that is not positive or not owned clears the base to -1.
    m_baseUid = uid > 0 && find(static_cast<std::uint32_t>(uid)) ? uid : -1;
}

bool EquipPowerupSelection::addMaterial(std::uint32_t uid)
{
    // Only room and duplicates are checked here. Whether the item suits the base is the answer of
    // checkSelectJudge, which the caller has to ask first.
    if (m_materials.size() >= kMaterialMax || searchUseMaterial(uid) > 0)
        return false;
    m_materials.push_back(uid);
    recomputeGold();
    return true;
}

void EquipPowerupSelection::deleteUseMaterial(std::uint32_t uid)
{
    dropMaterialsIf([uid](std::uint32_t chosen) { return chosen == uid; });
}

void EquipPowerupSelection::clearMaterials()
{
    m_materials.clear();
    m_gold = 0;
}

std::int8_t EquipPowerupSelection::searchUseMaterial(std::uint32_t uid) const
{
    const auto found = std::find(m_materials.begin(), m_materials.end(), uid);
    // Places count from 1 and -1 means not chosen, so callers test for a value above 0.
    return found == m_materials.end() ? -1 : static_cast<std::int8_t>(found - m_materials.begin() + 1);
}

void EquipPowerupSelection::recomputeGold()
{
    const Define define = DefineUtil::getDefine();
    const UserEquipment* base = getBase();
    // Without a base the price is that of level 1.
    const std::int32_t level = base ? base->getLv() : 1;
    // Each material costs the base price plus one ascent price per level above 1: at level 5 with
    // three materials, (base price + 4 * ascent price) * 3. An empty list costs 0.
    m_gold = (define.DEF_EQUIP_POWERUP_BASE_PRICE + (level - 1) * define.DEF_EQUIP_POWERUP_ASCENT_PRICE)
        * static_cast<std::int32_t>(m_materials.size());
}

std::uint8_t EquipPowerupSelection::limitOverCheck() const
{
    const UserEquipment* base = getBase();
    if (!base)
        return 0;
    const Define define = DefineUtil::getDefine();
    std::uint8_t count = 0;
    for (std::uint32_t uid : m_materials) {
        const UserEquipment* item = find(uid);
        // A copy of the base or a limit-break material counts as one break each; a uid that is no
        // longer owned is passed over.
        if (item
            && (item->getEquipId() == base->getEquipId()
                || isSpecialOf(*item, define, define.DEF_EQUIP_SPECIAL_KIND_LIMIT_OVER_MATERIAL)))
            ++count;
    }
    // Surplus materials add nothing: three matching ones with room for two breaks give 2.
    return std::min(count, breakRoom(*base, define));
}

bool EquipPowerupSelection::skillLvUpCheck() const
{
    const UserEquipment* base = getBase();
    if (!base || !hasSkill(*base))
        return false;
    const Define define = DefineUtil::getDefine();
    for (std::uint32_t uid : m_materials) {
        const UserEquipment* item = find(uid);
        // One matching material is enough, since the result says only that a rise is possible.
        if (item && (sameSkill(*item, *base) || isSpecialOf(*item, define, define.DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL)))
            return true;
    }
    return false;
}

bool EquipPowerupSelection::isFullyGrown(const UserEquipment& item)
{
    const Define define = DefineUtil::getDefine();
    // All four conditions must hold, so an item without a skill is never fully grown, even at its
    // highest level and last limit break.
    return item.getLv() == item.getLvMax() && item.getExceed() == define.DEF_EXCEED_MAX && hasSkill(item)
        && item.getSkillLv() >= define.DEF_SKILL_LV_MAX;
}

std::uint8_t EquipPowerupSelection::useStateOf(std::uint32_t uid) const
{
    // The slot number itself is the state, so kOnCard and kInOutfit must differ from every slot
    // number. The first match wins: a worn item reports its slot even if it is also on a card or
    // in the outfit.
    if (const std::uint8_t slot = m_worn ? m_worn->getSlotId(uid) : 0)
        return slot;
    if (UserEquipStamp::getInstance()->getStampInstallationSearch(uid) != 0)
        return kOnCard;
    if (AvatarAppearance::getFopperyJudge(m_outfit, uid))
        return kInOutfit;
    return 0;
}

SelectJudge EquipPowerupSelection::checkSelectJudge(std::uint32_t uid) const
{
    const Define define = DefineUtil::getDefine();
    SelectJudge judge;
    const UserEquipment* item = find(uid);
    const UserEquipment* base = getBase();
    // Set before the cases because the caller gets it for barred items too, and the main-slot case
    // below reads it.
    judge.useState = useStateOf(uid);
    // The first case that matches decides, so the order matters: the bars for the base itself,
    // favourites and main-slot items come before the rules for each sort of material.
    bool disabled = true;
    if (!item) {
        disabled = true;
    } else if (!base) {
        // Anything but a material or a fully grown item may become the base.
        disabled = isFullyGrown(*item) || isSpecial(*item, define);
    } else if (isFullyGrown(*base)) {
        disabled = true;
    } else if (item->getUId() == base->getUId()) {
        judge.isBase = true;
        disabled = true;
    } else if (item->getFavoriteFlg() != 0) {
        disabled = true;
    } else if (judge.useState == define.DEF_EQUIPMENT_MAIN_SLOT && item->getEquipKind() != define.DEF_EQUIPMENT_ACCESSORY) {
        disabled = true;
    } else if (isSpecialOf(*item, define, define.DEF_EQUIP_SPECIAL_KIND_LIMIT_OVER_MATERIAL)) {
        // limitOverCheck brings in the breaks already chosen. If the maximum were 4, a base at 2
        // with two such materials chosen would reach 4, and a further one would be barred. The
        // attribute must match the base's as well.
        disabled = base->getExceed() == define.DEF_EXCEED_MAX
            || base->getExceed() + limitOverCheck() >= define.DEF_EXCEED_MAX || item->getAttrId() != base->getAttrId();
    } else if (isSpecialOf(*item, define, define.DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL)) {
        // Useful only while the base has a skill that can still rise, and only with the same
        // attribute.
        disabled = !hasSkill(*base) || base->getSkillLv() == define.DEF_SKILL_LV_MAX
            || item->getAttrId() != base->getAttrId();
    } else if (isSpecialOf(*item, define, define.DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL)) {
        // These materials depend on the level alone; the attribute is not compared.
        disabled = base->getLv() == base->getLvMax();
    } else if (isSpecial(*item, define)) {
        disabled = false;
    } else if (base->getLv() < base->getLvMax()) {
        // Below its level maximum the base takes any ordinary item that passed the bars above.
        disabled = false;
    } else {
        // At the level maximum only a skill rise or a limit break is left.
        const bool skillRise = hasSkill(*base) && base->getSkillLv() < define.DEF_SKILL_LV_MAX && sameSkill(*item, *base);
        const bool limitBreak = base->getExceed() < define.DEF_EXCEED_MAX && item->getEquipId() == base->getEquipId();
        disabled = !skillRise && !limitBreak;
    }
    const std::int8_t place = searchUseMaterial(uid);
    // A chosen material often counts as disabled by the cases above, for instance once it has
    // itself used up the last limit break. Its place in the list overrides that, or it could not
    // be removed.
    if (!disabled || place > 0) {
        // A chosen material can always be tapped off.
        judge.numbered = true;
        // Above 0 this is the place in the list, -1 marks an item that is selectable but not
        // chosen, and the barred branch below sets 0.
        judge.materialNumber = place;
        // A full list stops new items only; those already in it stay active.
        judge.disabled = place < 0 && m_materials.size() >= kMaterialMax;
    } else {
        judge.disabled = true;
        judge.numbered = false;
        judge.materialNumber = 0;
    }
    return judge;
}

EquipPowerupPreview EquipPowerupSelection::preview(std::uint8_t breaks) const
{
    EquipPowerupPreview result;
    const UserEquipment* base = getBase();
    if (!base)
        return result;
    const Define define = DefineUtil::getDefine();
    // The base's own experience is included, so the level below is read from the total and not
    // from the gain.
    result.totalExp = base->getExp() + EquipmentExpTableOperation::getExpPoint(base, m_materials);
    result.ratio = EquipmentExpTableOperation::getExpRatio(base->getLv(), base->getLvMax(), result.totalExp, base->getExpTable());
    const std::uint16_t reached = EquipmentExpTableOperation::getExpLevel(result.totalExp, base->getExpTable());
    // Each break raises the level limit by DEF_EXCEED_NUM. If that were 5, a base limited to 40
    // with two breaks could reach 50, and experience enough for level 53 would still show 50.
    const auto cap = static_cast<std::uint16_t>(base->getLvMax() + define.DEF_EXCEED_NUM * breaks);
    result.level = std::min(cap, reached);
    const std::map<std::string, std::uint32_t> stats = EquipmentData::getLevelUpStatus(base, result.level, breaks);
    // A stat missing from the map reads as 0.
    const auto value = [&stats](const char* key) {
        const auto found = stats.find(key);
        return found == stats.end() ? 0u : found->second;
    };
    result.atk = value("atk");
    result.def = value("def");
    return result;
}

std::vector<std::string> EquipPowerupSelection::screenNotes() const
{
    std::vector<std::string> notes;
    const UserEquipment* base = getBase();
    if (!base)
        return notes;
    // The remaining breaks follow from the rarity and the present level maximum, not from the
    // materials; the note needs both a chosen break and one remaining.
    const std::uint8_t remaining = EquipmentData::getRemainingLimitOverNum(base->getRareId(), base->getLvMax());
    if (limitOverCheck() > 0 && remaining > 0)
        notes.push_back("・あと" + std::to_string(remaining) + "回限界突破できます");
    if (skillLvUpCheck() && base->getSkillLv() < DefineUtil::getDefine().DEF_SKILL_LV_MAX)
        notes.push_back("・スキルレベルが上がる可能性があります");
    return notes;
}

std::string EquipPowerupSelection::confirmationNotes(std::uint8_t& breaks) const
{
    // Set before the early return, so the caller gets 0 when there is no base.
    breaks = 0;
    std::vector<std::string> notes;
    const UserEquipment* base = getBase();
    if (!base)
        return std::string();
    if (skillLvUpCheck())
        notes.push_back("・スキルレベルが上がる可能性があります");
    if (const std::uint8_t promised = limitOverCheck(); promised > 0) {
        // The smaller number counts: with three breaks remaining and materials for two, the text
        // and the caller get 2.
        breaks = std::min(EquipmentData::getRemainingLimitOverNum(base->getRareId(), base->getLvMax()), promised);
        notes.push_back("・" + std::to_string(breaks) + "回限界突破します");
    }
    std::string text;
    // The line break goes in front of every note but the first, so the text neither starts nor
    // ends with one.
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "\n") + note;
    return text;
}
