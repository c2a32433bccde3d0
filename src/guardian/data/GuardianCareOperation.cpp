/*
 * Works out what the care screens show from the guardians and numbers passed in, changing none of
 * them. The evolution check reuses the material list meant for display, and feeding takes its
 * limits from the Define constants.
 */
#include "guardian/data/GuardianCareOperation.h"

#include "guardian/data/UserGuardian.h"

#include "data/Define.h"

std::vector<std::pair<std::uint32_t, std::int32_t>> GuardianCareOperation::getShownMaterials(const UserGuardian& guardian)
{
    std::vector<std::pair<std::uint32_t, std::int32_t>> shown;
    for (const auto& entry : guardian.getEvolutionMaterial()) {
        // The materials come in ascending id, so stopping here keeps the lowest ids.
        if (shown.size() == kShownMaterials)
            break;
        shown.push_back(entry);
    }
    return shown;
}

GuardianCareOperation::EvolveState GuardianCareOperation::getEvolveState(
    const UserGuardian* guardian, std::uint32_t gold, const std::function<std::int32_t(std::uint32_t)>& owned)
{
    if (!guardian)
        return EvolveState::None;
    if (guardian->getLv() < guardian->getLvMax())
        return EvolveState::LevelShort;
    // The first failing check decides: a guardian below its level cap that also lacks gold answers
    // LevelShort.
    if (guardian->getEvolveLockFlg())
        return EvolveState::Away;
    if (gold < guardian->getEvolveGold())
        return EvolveState::GoldShort;
    for (const auto& [item, count] : getShownMaterials(*guardian)) {
        // Without a count function any listed material is short, but a guardian with no materials
        // is still Ready.
        if (!owned || owned(item) < count)
            return EvolveState::MaterialShort;
    }
    return EvolveState::Ready;
}

bool GuardianCareOperation::isFoodMatch(std::uint8_t foodPersonality, std::uint8_t guardianPersonality)
{
    return foodPersonality == 100 || foodPersonality == guardianPersonality;
}

std::uint32_t GuardianCareOperation::getEmotionallyAfterFood(
    std::uint32_t emotionally, std::int32_t count, std::uint8_t risingValue, float advantage, bool match)
{
    const Define define = DefineUtil::getDefine();
    // Points are kept in hundredths until the final division, which drops the fraction. From 100,
    // three foods of value 10 at advantage 1.5 make 4500; a match coefficient of 1.5 makes 6750,
    // so 67 is added and the result is 167 before the cap.
    const auto factor = static_cast<std::int16_t>(static_cast<std::int32_t>(advantage * 100.0f));
    std::int64_t points = std::int64_t(count) * (std::int64_t(risingValue) * factor);
    if (match)
        points = static_cast<std::int64_t>(static_cast<float>(points) * define.DEF_GUARDIAN_FOOD_PERSON_MATCH_COEF);
    const std::int64_t after = std::int64_t(emotionally) + points / 100;
    const std::int64_t cap = define.DEF_GUARDIAN_MAX_EMOTIONALLY < 0 ? 0 : define.DEF_GUARDIAN_MAX_EMOTIONALLY;
    return static_cast<std::uint32_t>(after < 0 ? 0 : (after > cap ? cap : after));
}

std::map<std::uint32_t, std::uint32_t> GuardianCareOperation::getSaleItems(const std::vector<UserGuardian*>& guardians)
{
    std::map<std::uint32_t, std::uint32_t> items;
    for (const UserGuardian* guardian : guardians) {
        if (!guardian)
            continue;
        for (const auto& [itemId, count] : guardian->getSaleItem())
            items[itemId] += count;
    }
    return items;
}

std::uint32_t GuardianCareOperation::getSaleRecyclePt(const std::vector<UserGuardian*>& guardians)
{
    std::uint32_t points = 0;
    for (const UserGuardian* guardian : guardians) {
        // Null entries are skipped as in getSaleItems, so both totals cover the same guardians.
        if (guardian)
            points += guardian->getSaleRecyclePt();
    }
    return points;
}
