/*
 * Sends the chosen outfit and stores what the server answers. The key table ties each post key to
 * a slot of m_parts, and makePostData adds those values to the common fields of ConnectBase. A
 * successful answer goes through the shared field registry before the pending changes are dropped.
 */
#include "avatar/requests/AvatarAppearanceConnect.h"

#include "core/ServerResponse.h"
#include "equip/data/EquipmentData.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The keys in the order the server reads them, with their part slots.
constexpr std::array<std::pair<const char*, std::uint16_t>, 18> kPartKeys { {
    { "hair_front", 0 },
    { "hair_back", 1 },
    { "hair_color", 2 },
    { "eyebrow", 3 },
    { "eye", 4 },
    { "mouth", 5 },
    { "skin", 6 },
    { "weapon", 7 },
    { "clothes", 8 },
    { "shoes", 9 },
    { "body_acc", 10 },
    { "skin_acc", 12 },
    { "face_acc", 14 },
    { "head_acc", 16 },
    { "body_acc_second", 11 },
    { "skin_acc_second", 13 },
    { "face_acc_second", 15 },
    { "head_acc_second", 17 },
} };

} // namespace

bool AvatarAppearanceConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap AvatarAppearanceConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // The lookup inserts absent slots, so the part map getter returns all of 0 to 17 after the
    // first call.
    for (const auto& [key, slot] : kPartKeys)
        params[key] = std::to_string(m_parts[slot]); // a missing slot is sent, and kept, as 0
    // Uses find because operator[] would create the flag and so send it.
    const auto off = m_parts.find(kHeadAccOffSlot);
    if (off != m_parts.end())
        params["head_acc_off"] = std::to_string(off->second);
    return params;
}

void AvatarAppearanceConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
    if (ServerResponse::findMap(answer, AvatarAnswerFields::kAppearanceFoppery) != nullptr)
        EquipmentData::dropFopperyUpdateFile();
    // Runs whether or not the answer held an outfit, so the wait layer does not outlast the
    // request.
    removeWaitLayer();
}
