// EquipmentData: the stat and label rules, all from the server's constants
// read at each call.

#include "equip/data/EquipmentData.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/AwakeningBase.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/data/UserEquipmentOparation.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"

#include <cmath>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

} // namespace

// This is a chain of comparisons because the rarity constants are values fetched at run time,
// which cannot serve as switch labels.
std::uint16_t EquipmentData::getLimitOverNum(std::uint8_t rareId)
{
    const Define define = DefineUtil::getDefine();
    if (rareId == define.DEF_RARE_N)
        return define.DEF_RARE_N_LIMIT_MAX;
    if (rareId == define.DEF_RARE_R)
        return define.DEF_RARE_R_LIMIT_MAX;
    if (rareId == define.DEF_RARE_SR)
        return define.DEF_RARE_SR_LIMIT_MAX;
    if (rareId == define.DEF_RARE_UR)
        return define.DEF_RARE_UR_LIMIT_MAX;
    return 0;
}

std::uint8_t EquipmentData::getRemainingLimitOverNum(std::uint8_t rareId, std::uint16_t lvMax)
{
    // The number of levels one limit break adds to the maximum. A step of 0 would divide by zero
    // below, so it counts as nothing left.
    const std::int32_t step = DefineUtil::getDefine().DEF_EXCEED_NUM;
    if (step == 0)
        return 0;
    // The levels still missing up to the rarity's highest, turned into whole limit breaks: with a
    // highest level of 70, lvMax 50 and a step of 5, 20 / 5 gives 4.
    const std::int32_t left = static_cast<std::int32_t>(getLimitOverNum(rareId)) - static_cast<std::int32_t>(lvMax);
    return static_cast<std::uint8_t>(left / step);
}

std::uint8_t EquipmentData::getAwakingLv(std::uint8_t which, std::uint8_t rareId)
{
    const Define define = DefineUtil::getDefine();
    // The first awakening comes at the same level for every rarity, so rareId is not looked at
    // here, and even an unknown rarity gets a level. For the second one an unknown rarity gives 0.
    if (which == 0)
        return define.DEF_AWAKENING_FIRST;
    if (rareId == define.DEF_RARE_N)
        return define.DEF_AWAKENING_N_MAX;
    if (rareId == define.DEF_RARE_R)
        return define.DEF_AWAKENING_R_MAX;
    if (rareId == define.DEF_RARE_SR)
        return define.DEF_AWAKENING_SR_MAX;
    if (rareId == define.DEF_RARE_UR)
        return define.DEF_AWAKENING_UR_MAX;
    return 0;
}

// Replays the growth from the record's own level up to lv, one level at a time, then adds the flat
// limit break bonus. Example without awakenings: attack 100 at level 48, 3 per normal level, 2 per
// level past a normal maximum of 50, lv 52 and one limit break worth 5 gives 100 + 3 + 3 + 2 + 2 +
// 5 = 115. With lv at or below the record's level only the limit break bonus is added.
std::map<std::string, std::uint32_t> EquipmentData::getLevelUpStatus(
    const EquipmentBase* record, std::uint16_t lv, std::uint8_t addExceed)
{
    // Both keys are present even without a record, so a caller can read them unchecked.
    if (!record)
        return { { "atk", 0u }, { "def", 0u } };
    const Define define = DefineUtil::getDefine();
    // The sums are unsigned, and a negative gain still works through wrap-around: 10 plus -3 cast
    // to 32 bits gives 7, as long as the total does not fall below 0.
    auto atk = static_cast<std::uint32_t>(record->getAtk());
    auto def = static_cast<std::uint32_t>(record->getDef());
    // The highest level reachable without any limit break: the rarity's highest less all the
    // levels limit breaks can add. With 70, four breaks and 5 levels each this is 50, so level 51
    // is the first to use the exceed growth.
    const auto normalMax = static_cast<std::uint16_t>(
        getLimitOverNum(record->getRareId()) - define.DEF_EXCEED_MAX * define.DEF_EXCEED_NUM);
    const std::uint8_t second = getAwakingLv(1, record->getRareId());
    const AwakeningBaseManager* awakening = record->getAwakening();
    const AwakeningBaseManager::List list = awakening ? awakening->getAwakening() : AwakeningBaseManager::List {};
    for (std::uint32_t level = record->getLv(); level < lv;) {
        // Raised before use because the record's stats already cover its current level: going from
        // 10 to 12 adds the gains of levels 11 and 12.
        ++level;
        if (level > normalMax) {
            atk += static_cast<std::uint32_t>(record->getAtkExceedUp());
            def += static_cast<std::uint32_t>(record->getDefExceedUp());
        } else {
            atk += static_cast<std::uint32_t>(record->getAtkUp());
            def += static_cast<std::uint32_t>(record->getDefUp());
        }
        // An awakening bonus is added only when the loop reaches its level, so a record that
        // starts at or past that level gets nothing more for it. The list's order matters: entry 0
        // belongs to the first awakening, entry 1 to the second. Should both levels be equal, only
        // the first bonus counts.
        if (level == define.DEF_AWAKENING_FIRST && !list.empty()) {
            atk += static_cast<std::uint32_t>(list[0]->getAtkAdd());
            def += static_cast<std::uint32_t>(list[0]->getDefAdd());
        } else if (level == second && list.size() >= 2) {
            atk += static_cast<std::uint32_t>(list[1]->getAtkAdd());
            def += static_cast<std::uint32_t>(list[1]->getDefAdd());
        }
    }
    // These bonuses depend on the number of limit breaks added, not on the levels gained, so they
    // apply even when the loop above did not run.
    for (std::uint8_t exceed = 0; exceed < addExceed; ++exceed) {
        atk += static_cast<std::uint32_t>(record->getAtkExceedAdd());
        def += static_cast<std::uint32_t>(record->getDefExceedAdd());
    }
    return { { "atk", atk }, { "def", def } };
}

std::uint32_t EquipmentData::getSubCorrectionStatus(std::uint32_t status)
{
    // A stat of 0 must leave here, or the minimum of 1 at the end would give the item a stat it
    // does not have.
    if (status == 0)
        return 0;
    const float rate = static_cast<float>(static_cast<std::int32_t>(DefineUtil::getDefine().DEF_EQUIPMENT_SUB_CORRECTION)) / 100.0f;
    // The correction is a percentage and the result is rounded down. At 50, a status of 99 gives
    // 49.5 and so 49; a status of 1 gives 0.5, floors to 0 and is then raised to 1.
    const auto corrected = static_cast<std::uint32_t>(std::floor(static_cast<float>(status) * rate));
    return corrected == 0 ? 1 : corrected;
}

// Starts from the avatar's own HP and SP and lets addTotalEquipStatus add each worn piece to the
// same structure. If the avatar cannot be built, the sums start from 0 and the equipment is still
// counted.
TotalEquipStatusData EquipmentData::createTotalParam(std::uint32_t avatarId)
{
    TotalEquipStatusData total;
    if (UserAvatar* avatar = UserAvatar::create(AvatarData::readAvatarData(avatarId))) {
        total.hp += avatar->getHp();
        total.sp += avatar->getSp();
        total.total += avatar->getHp() + avatar->getSp();
    }
    const Define define = DefineUtil::getDefine();
    AvatarEquipManager* worn = AvatarEquipManager::createWithAvatarId(avatarId);
    UserEquipmentManager* owned = UserEquipmentManager::createWithNowAvatar();
    // Without either manager the pieces cannot be resolved, so the caller gets the avatar's own
    // values alone.
    if (!worn || !owned)
        return total;
    // Only these three kinds count towards the totals; worn hair, eyebrows, eyes and mouth are
    // passed over.
    for (const std::uint8_t kind : { define.DEF_EQUIPMENT_ACCESSORY, define.DEF_EQUIPMENT_CLOTHES, define.DEF_EQUIPMENT_WEAPON }) {
        // A worn entry is used only for its uid; the item behind it is looked up among the current
        // avatar's owned equipment. The last argument tells the main slot from the others.
        for (const auto& [slot, entry] : worn->getData(kind))
            UserEquipmentOparation::addTotalEquipStatus(total, owned->getData(entry->getUId()), slot == define.DEF_EQUIPMENT_MAIN_SLOT);
    }
    return total;
}

engine::Node* EquipmentData::getLevelSignage(
    std::uint16_t lv, std::uint16_t lvMax, std::uint8_t rareId, float fontSize, const engine::Color3B& colour)
{
    engine::Node* node = engine::Node::create();
    engine::Label* maximum = engine::Label::createWithTTF(std::to_string(lvMax), kFont, fontSize);
    engine::Label* slash = engine::Label::createWithTTF("/", kFont, fontSize);
    engine::Label* level = engine::Label::createWithTTF(std::to_string(lv), kFont, fontSize);
    // If a label is missing, the node goes back without children, or as null if the node itself
    // could not be made.
    if (!node || !maximum || !slash || !level)
        return node;
    const std::uint8_t left = getRemainingLimitOverNum(rareId, lvMax);
    if (left == 0)
        maximum->setColor(NamedColor::SKYBLUE);
    else if (left == DefineUtil::getDefine().DEF_EXCEED_NUM)
        maximum->setColor(NamedColor::WHITE);
    else
        maximum->setColor(NamedColor::YELLOW);
    // The text is laid out leftwards from the node's origin, which is the left edge of the
    // maximum. With a slash 10 wide, its centre lies at -5 and the level ends at -10, so more
    // digits on either side never move the slash. Each step reads the position set just before, so
    // the order must stay.
    maximum->setAnchorPoint({ 0.0f, 0.5f });
    maximum->setPosition(0, 0);
    slash->setAnchorPoint({ 0.5f, 0.5f });
    slash->setPosition(maximum->getPositionX() - slash->getContentSize().width / 2, 0);
    level->setAnchorPoint({ 1.0f, 0.5f });
    level->setPosition(slash->getPositionX() - slash->getContentSize().width / 2, 0);
    level->setColor(colour);
    node->addChild(maximum);
    node->addChild(slash);
    node->addChild(level);
    return node;
}

std::string EquipmentData::getPartsNameSimple(std::uint8_t equipKind)
{
    const Define define = DefineUtil::getDefine();
    // Built on each call because it holds the constants as they are now; a static table would keep
    // those of the first call.
    const std::pair<std::uint8_t, const char*> names[] = {
        { define.DEF_EQUIPMENT_WEAPON, "武器" },
        { define.DEF_EQUIPMENT_CLOTHES, "服" },
        { define.DEF_EQUIPMENT_ACCESSORY, "装飾" },
        { define.DEF_EQUIPMENT_HAIR, "髪" },
        { define.DEF_EQUIPMENT_EYEBROW, "眉" },
        { define.DEF_EQUIPMENT_EYE, "目" },
        { define.DEF_EQUIPMENT_MOUTH, "口" },
        { define.DEF_EQUIPMENT_SPECIAL, "特殊素材" },
    };
    for (const auto& [kind, name] : names) {
        if (kind == equipKind)
            return name;
    }
    return std::string();
}

std::string EquipmentData::getPartsName(std::uint8_t equipKind, std::uint8_t kind)
{
    const Define define = DefineUtil::getDefine();
    using Names = std::initializer_list<std::pair<std::uint8_t, const char*>>;
    // Finds the name of kind in the given list, or returns other when it is not there. The list is
    // only valid during the call, so the name is copied into a string.
    const auto pick = [kind](Names names, const char* other) -> std::string {
        for (const auto& [sub, name] : names) {
            if (sub == kind)
                return name;
        }
        return other;
    };
    // The equipment kind is settled first because kind only has a meaning within it. A weapon kind
    // not in the list falls back to the general weapon name, and the accessories below do the
    // same.
    if (equipKind == define.DEF_EQUIPMENT_WEAPON)
        return pick({ { define.DEF_WEAPON_KIND_SWORD, "剣" }, { define.DEF_WEAPON_KIND_SPEAR, "槍" },
                        { define.DEF_WEAPON_KIND_AXE, "斧" }, { define.DEF_WEAPON_KIND_BOW, "弓" },
                        { define.DEF_WEAPON_KIND_THROW, "投擲" }, { define.DEF_WEAPON_KIND_GUN, "銃" },
                        { define.DEF_WEAPON_KIND_CANE, "杖" }, { define.DEF_WEAPON_KIND_MUSICAL, "楽器" },
                        { define.DEF_WEAPON_KIND_MEDICINE, "薬" } },
            "武器");
    if (equipKind == define.DEF_EQUIPMENT_CLOTHES)
        return "服";
    if (equipKind == define.DEF_EQUIPMENT_ACCESSORY)
        return pick({ { define.DEF_ACCESSORY_KIND_BODY, "体装飾" }, { define.DEF_ACCESSORY_KIND_SKIN, "肌装飾" },
                        { define.DEF_ACCESSORY_KIND_FACE, "顔装飾" }, { define.DEF_ACCESSORY_KIND_HEAD, "頭装飾" } },
            "装飾");
    if (equipKind == define.DEF_EQUIPMENT_HAIR)
        return "髪";
    if (equipKind == define.DEF_EQUIPMENT_EYEBROW)
        return "眉";
    if (equipKind == define.DEF_EQUIPMENT_EYE)
        return "目";
    if (equipKind == define.DEF_EQUIPMENT_MOUTH)
        return "口";
    // Unlike weapons and accessories, an unknown special kind gives an empty text and not the
    // general name that getPartsNameSimple has.
    if (equipKind == define.DEF_EQUIPMENT_SPECIAL)
        return pick({ { define.DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL, "強化素材" },
                        { define.DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL, "スキル" },
                        { define.DEF_EQUIP_SPECIAL_KIND_LIMIT_OVER_MATERIAL, "限界突破" } },
            "");
    return std::string();
}

std::string EquipmentData::getRarityName(std::uint8_t rareId)
{
    const Define define = DefineUtil::getDefine();
    if (rareId == define.DEF_RARE_N)
        return "N";
    if (rareId == define.DEF_RARE_R)
        return "R";
    if (rareId == define.DEF_RARE_SR)
        return "SR";
    if (rareId == define.DEF_RARE_UR)
        return "UR";
    return std::string();
}

std::string EquipmentData::getNowSortTypeName(const std::string& settingFile)
{
    const VariantMap setting = FileAsync::getInstance()->readValueMap(settingFile, true);
    // An empty setting counts as the default order, by acquisition.
    if (setting.empty())
        return "入手順";
    static const char* const kNames[] = { "入手順", "レア度", "レベル", "攻撃", "防御", "コスト" };
    const std::int32_t item = ServerResponse::getIVal(setting, "select_item", 0);
    // The stored choice counts from 1, so 4 picks index 3, the attack label. A missing entry reads
    // 0 and, like any value outside 1 to 6, shows the default. The upper bound has to follow the
    // number of names above.
    return item >= 1 && item <= 6 ? kNames[item - 1] : "入手順";
}
