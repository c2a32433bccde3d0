/*
 * Sends the ids of the chosen guardians and, once the server confirms, deletes their local rows.
 * The answer goes through the field registry first and then through removeSold, which keeps only
 * ids found both in the answer and in the request's own list.
 */
#include "guardian/requests/GuardianSaleUpdateController.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"

#include <algorithm>
#include <string>

bool GuardianSaleUpdateController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void GuardianSaleUpdateController::setSaleVector(const std::vector<UserGuardian*>& guardians)
{
    // Replaces the earlier choice. Nulls are left out, so makePostData and removeSold can use each
    // element without a check; a list of nulls alone ends up empty and checkConnect refuses it.
    m_saleVector.clear();
    for (UserGuardian* guardian : guardians) {
        if (guardian)
            m_saleVector.emplace_back(guardian);
    }
}

bool GuardianSaleUpdateController::checkConnect() { return ConnectBase::checkConnect() && !m_saleVector.empty(); }

VariantMap GuardianSaleUpdateController::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    VariantMap sale;
    // The keys are the positions as text: guardians 501 and 502 are sent as "0": 501 and "1": 502.
    for (std::size_t index = 0; index < m_saleVector.size(); ++index)
        sale[std::to_string(index)] = static_cast<std::int32_t>(m_saleVector[index]->getUId());
    params["sale_map"] = sale;
    return params;
}

void GuardianSaleUpdateController::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeSold(answer);
    removeWaitLayer();
}

void GuardianSaleUpdateController::removeSold(const VariantMap& answer) const
{
    const VariantMap* list = ServerResponse::findMap(answer, "sell_list");
    if (!list)
        return;
    const auto named = [this](std::int64_t uid) {
        return std::any_of(m_saleVector.begin(), m_saleVector.end(),
            [uid](const auto& guardian) { return guardian->getUId() == static_cast<std::uint32_t>(uid); });
    };
    VariantMap gone;
    for (const auto& [key, value] : *list) {
        const std::int64_t uid = ServerResponse::getIVal(value, 0);
        // With 501 and 502 in the request and 502 and 900 in the answer, only 502 is collected.
        // Zero and negative values are dropped before the comparison, which is made on unsigned
        // 32-bit ids.
        if (uid > 0 && named(uid))
            gone[std::to_string(gone.size())] = static_cast<std::int32_t>(uid);
    }
    if (gone.empty())
        return;
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    if (manager)
        manager->removeData(gone);
}
