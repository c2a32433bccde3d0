#include "partner/data/UserPartner.h"

#include "core/AnswerMapStore.h"
#include "core/ServerResponse.h"

#include <memory>

namespace {
std::unique_ptr<UserPartner>& instance()
{
    static std::unique_ptr<UserPartner> held;
    return held;
}
} // namespace

UserPartner* UserPartner::getInstance()
{
    if (!instance())
        instance().reset(new UserPartner());
    return instance().get();
}

void UserPartner::delInstance() { instance().reset(); }

void UserPartner::setData(const VariantMap& map)
{
    m_data.partner_id = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "partner_id", 0));
    m_data.teaser_recovery_date = ServerResponse::getIVal(map, "teaser_recovery_date", 0);
}

bool UserPartner::writeAnswer(const VariantMap& answer)
{
    return writeAnswerMap(answer, kAnswerKey, [](const VariantMap& map) { getInstance()->setData(map); });
}
