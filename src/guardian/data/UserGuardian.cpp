#include "guardian/data/UserGuardian.h"

#include "core/ServerResponse.h"
#include "guardian/GuardianAnim.h"

UserGuardian* UserGuardian::create()
{
    auto* guardian = new UserGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init());
}

void UserGuardian::setData(const VariantMap& map)
{
    const auto u32 = [&](const char* key) { return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0)); };
    const auto u8 = [&](const char* key) { return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0)); };
    m_uId = u32("u_id");
    m_guardianId = u32("guardian_id");
    m_imgId = u32("img_id");
    m_tribeId = u8("tribe_id");
    m_name = ServerResponse::getString(map, "name", "");
    m_lv = u8("lv");
    m_mainFlg = u8("main_flg");
}

GuardianAnim* UserGuardian::createAnim(float scale) const
{
    return GuardianAnim::create(scale, static_cast<std::int32_t>(m_imgId), static_cast<std::int8_t>(m_tribeId));
}
