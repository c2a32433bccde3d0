/*
 * Sends a base item with its materials, then turns the answer into store updates and a result info
 * that the screen reads afterwards.
 */
#include "equip/requests/EquipPowerupConnect.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/UserData.h"

#include <algorithm>
#include <cstdlib>

bool EquipPowerupConnect::init() { return initPath(kPath, false); }

VariantMap EquipPowerupConnect::makePostData()
{
    // Recorded here and not in init: writeAnswer later writes to this avatar's records, even if
    // another one is in use by then.
    m_avatarId = UserData::getInstance()->getAvatarId();
    VariantMap params = ConnectBase::makePostData();
    params["base_id"] = decimal(m_baseId);
    params["material_list"] = Str::joinNumbers(m_materialList, ",");
    return params;
}

std::vector<std::uint8_t> EquipPowerupConnect::readEffects(const std::string& text)
{
    // The order is numeric, not textual: "10,2" gives 2, 10. The cast keeps the low 8 bits, so
    // "257" gives 1.
    std::vector<std::uint8_t> effects;
    for (const std::string& piece : Str::split(text, ","))
        effects.push_back(static_cast<std::uint8_t>(std::strtol(piece.c_str(), nullptr, 10)));
    if (effects.empty())
        effects.push_back(0);
    std::sort(effects.begin(), effects.end());
    return effects;
}

void EquipPowerupConnect::writeAnswer(const VariantMap& answer)
{
    m_resultInfo = EquipPowerupResultInfo {};
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
    m_resultInfo.bigSuccess = static_cast<std::uint8_t>(ServerResponse::getIVal(answer, "big_success", 0));
    m_resultInfo.addEffects = readEffects(ServerResponse::getString(answer, "add_effect", ""));
}
