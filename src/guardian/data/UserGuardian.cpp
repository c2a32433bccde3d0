/*
 * Holds one guardian belonging to a player and answers what screens ask of it: thumbnails, locks,
 * evolution cost, sale yield and level colour. setData lets the base class take its part of the
 * map and then copies the ownership, flags and experience. The methods after it are const and work
 * from those fields and the base getters, so setData has to run first for their answers to fit the
 * guardian. Costs and yields are computed from the constants on each call.
 */
#include "guardian/data/UserGuardian.h"

#include "guardian/data/GuardianOperation.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/Thum.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

UserGuardian* UserGuardian::create()
{
    auto* guardian = new UserGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init());
}

void UserGuardian::setData(const VariantMap& map)
{
    BaseGuardian::setData(map);
    // A missing key reads as 0, and the casts below cut values to the width of their field. The
    // present flag is compared with 0 instead of cast, so 256 would count as set there but become
    // 0 in an 8-bit flag.
    const auto read = [&](const char* key) { return ServerResponse::getIVal(map, key, 0); };
    m_uId = static_cast<std::uint32_t>(read("u_id"));
    m_ownId = static_cast<std::uint32_t>(read("own_id"));
    m_avatarId = static_cast<std::uint32_t>(read("avatar_id"));
    m_motivation = static_cast<std::uint8_t>(read("motivation"));
    m_emotionally = static_cast<std::uint32_t>(read("emotionally"));
    m_mainFlg = static_cast<std::uint8_t>(read("main_flg"));
    m_favoriteFlg = static_cast<std::uint8_t>(read("favorite_flg"));
    m_treasureFlg = static_cast<std::uint8_t>(read("treasure_flg"));
    m_scoutFlg = static_cast<std::uint8_t>(read("scout_flg"));
    m_exp = static_cast<std::uint32_t>(read("exp"));
    m_startExp = static_cast<std::uint32_t>(read("start_exp"));
    m_nextExp = static_cast<std::uint32_t>(read("next_exp"));
    // This key is written in mixed case, unlike its neighbours, and has to be spelled this way to
    // match the data.
    m_aiType = static_cast<std::uint8_t>(read("aiType"));
    m_grade = static_cast<std::uint8_t>(read("grade"));
    m_motivationId = static_cast<std::uint8_t>(read("motivation_id"));
    m_presentFlg = read("present_flg") != 0;
    m_purchaseFlg = static_cast<std::uint8_t>(read("purchase_flg"));
}

engine::Sprite* UserGuardian::createThum(std::uint8_t type) const
{
    return Thum::makeGuardianThumBase(
        getImgId(), getTribeId(), getAttrId(), getRareId(), getLv(), m_favoriteFlg != 0, makeThumKeftTitleTag(type));
}

engine::Node* UserGuardian::createStatusThum(bool untouchable, bool withPersonality, std::uint8_t type) const
{
    return Thum::makeGuardianThumStatus(getImgId(), getTribeId(), getAttrId(), getRareId(), getLv(), getAtk(), getHp(),
        getSp(), withPersonality ? getPersonalityId() : 0, m_favoriteFlg != 0, makeThumKeftTitleTag(type), untouchable);
}

// Gives one tag even if several flags are set, so the order of the tests is the ranking. For the
// Treasure and Evolve types the treasure flag comes before the main flag, and for other types
// after it: a guardian with both gets -3 in the first case and 1 in the second. The scout flag
// counts only when neither is set.
std::int8_t UserGuardian::makeThumKeftTitleTag(std::uint8_t type) const
{
    const bool main = getMainFlg() != 0;
    const bool treasure = m_treasureFlg != 0;
    if (type == Treasure || type == Evolve) {
        if (treasure)
            return -3;
        if (main)
            return 1;
    } else {
        if (main)
            return 1;
        if (treasure)
            return -3;
    }
    return m_scoutFlg != 0 ? -4 : 0;
}

engine::Sprite* UserGuardian::createConditionIcon() const
{
    const std::string file = GuardianOperation::getConditionIconFileName(static_cast<std::int8_t>(m_motivationId));
    // An id without a picture gives an empty path and so a null result, which callers have to
    // check for.
    return file.empty() ? nullptr : engine::Sprite::create(file);
}

// The three locks differ in the flags they count. A guardian that is only a favourite is locked
// here but not by the two below; one that is only scouted is locked here and by
// getTreasureLockFlg, but not by getMainLockFlg.
bool UserGuardian::getLockFlg() const { return getMainFlg() != 0 || m_favoriteFlg != 0 || m_treasureFlg != 0 || m_scoutFlg != 0; }

bool UserGuardian::getTreasureLockFlg() const { return getMainFlg() != 0 || m_treasureFlg != 0 || m_scoutFlg != 0; }

bool UserGuardian::getMainLockFlg() const { return getMainFlg() != 0 || m_treasureFlg != 0; }

std::uint32_t UserGuardian::getEvolveGold() const
{
    const Define define = DefineUtil::getDefine();
    // A record without its rank (0) costs the first rank's gold: counting
    // from it would wrap to a cost no player could pay.
    const std::uint32_t rank = std::max<std::uint32_t>(getEvolutionRank(), 1u);
    // The first rank pays the base alone and each further rank adds one step: with a base of 1000
    // and a step of 500, rank 3 costs 1000 + 500 * 2 = 2000.
    return std::uint32_t(define.DEF_GUARDIAN_EVOLVE_GOLD_BASE)
        + std::uint32_t(define.DEF_GUARDIAN_EVOLVE_GOLD_ADD) * (rank - 1u);
}

std::uint32_t UserGuardian::getSaleRecyclePt() const
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t kinds[] = { d.DEF_PURCHASE_FLG_NORMAL, d.DEF_PURCHASE_FLG_EVENT, d.DEF_PURCHASE_FLG_PAID };
    const std::uint8_t rarities[] = { d.DEF_RARE_R, d.DEF_RARE_SR, d.DEF_RARE_UR };
    // Rows follow the order of kinds and columns that of rarities, so a change to either list
    // needs the same change here.
    const std::uint32_t points[3][3] = {
        { d.DEF_GUARDIAN_SALE_RECYCLE_PT_NORMAL_R, d.DEF_GUARDIAN_SALE_RECYCLE_PT_NORMAL_SR, d.DEF_GUARDIAN_SALE_RECYCLE_PT_NORMAL_UR },
        { d.DEF_GUARDIAN_SALE_RECYCLE_PT_EVENT_R, d.DEF_GUARDIAN_SALE_RECYCLE_PT_EVENT_SR, d.DEF_GUARDIAN_SALE_RECYCLE_PT_EVENT_UR },
        { d.DEF_GUARDIAN_SALE_RECYCLE_PT_PAID_R, d.DEF_GUARDIAN_SALE_RECYCLE_PT_PAID_SR, d.DEF_GUARDIAN_SALE_RECYCLE_PT_PAID_UR },
    };
    for (int kind = 0; kind < 3; ++kind) {
        if (kinds[kind] != m_purchaseFlg)
            continue;
        for (int rarity = 0; rarity < 3; ++rarity) {
            if (rarities[rarity] == getRareId())
                return points[kind][rarity];
        }
        // The first matching kind settles the row, so a rarity outside the three gives 0 without a
        // look at later kinds.
        return 0;
    }
    return 0;
}

std::map<std::uint32_t, std::uint32_t> UserGuardian::getSaleItem() const
{
    const Define d = DefineUtil::getDefine();
    // One less than the rarity, held between 1 and 3: rarities 0 and 1 give -1 and 0, which are
    // raised to 1, and rarity 5 gives 4, which is lowered to 3.
    int step = static_cast<std::int8_t>(getRareId() - 1);
    step = step > 3 ? 3 : (step <= 0 ? 1 : step);
    // Only full intervals count: level 25 with an interval of 10, a coefficient of 2 and an
    // intercept of 1 gives 2 * 2 + 1 = 5.
    const double raw = std::floor(double(getLv()) / d.DEF_GUARDIAN_SALE_ITEM_INTERVAL) * d.DEF_GUARDIAN_SALE_ITEM_COEF
        + d.DEF_GUARDIAN_SALE_ITEM_INTERCEPT;
    // An interval of 0 gives no finite count: nothing rather than a wrapped number.
    const std::uint32_t count = std::isfinite(raw) ? static_cast<std::uint8_t>(static_cast<std::int64_t>(raw) & 0xFF) : 0u;
    const std::uint8_t attrs[] = { d.DEF_ATTR_FIRE, d.DEF_ATTR_WATER, d.DEF_ATTR_WOOD, d.DEF_ATTR_SHINE, d.DEF_ATTR_DARK };
    // Stays 0 for an attribute outside the five; the result then still has one entry, under the
    // key 0.
    std::uint32_t item = 0;
    for (std::uint32_t index = 0; index < 5; ++index) {
        if (attrs[index] == getAttrId()) {
            // Each attribute owns three consecutive item ids from 6 on, one per step. Index 1 with
            // step 3 gives 6 + 3 + 2 = 11, and the last possible id is 6 + 12 + 2 = 20.
            item = 6 + index * 3 + std::uint32_t(step - 1);
            break;
        }
    }
    return { { item, count } };
}

engine::Color4B UserGuardian::getLevelFontColor() const
{
    const engine::Color4B white(255, 255, 255, 255);
    if (getLv() != getLvMax())
        return white;
    const auto stages = static_cast<std::uint8_t>(getEvolutionGroupProtoData().size());
    const std::uint8_t rank = getEvolutionRank();
    // From here on the guardian is at its level cap, and the colour shows how far it has evolved.
    // Having no stages or standing at the last one gives light blue. In a group of three, rank 2
    // gives yellow and rank 1 falls through to white, as does rank 1 in a group of two.
    if (stages == 0 || stages == rank)
        return engine::Color4B(0, 242, 255, 255);
    if (stages == 3 && rank > 1)
        return engine::Color4B(255, 255, 0, 255);
    return white;
}
