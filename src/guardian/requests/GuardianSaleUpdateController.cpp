#include "guardian/requests/GuardianSaleUpdateController.h"

#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianUpdateAnswerWriter.h"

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
    for (std::size_t index = 0; index < m_saleVector.size(); ++index)
        sale[std::to_string(index)] = static_cast<std::int32_t>(m_saleVector[index]->getUId());
    params["sale_map"] = sale;
    return params;
}

void GuardianSaleUpdateController::onConnectSuccess(VariantMap& answer)
{
    GuardianUpdateAnswerWriter::writeItems(answer);
    std::vector<std::uint32_t> sold;
    for (const auto& guardian : m_saleVector)
        sold.push_back(guardian->getUId());
    GuardianUpdateAnswerWriter::removeSold(answer, sold);
    GuardianUpdateAnswerWriter::writeAvatar(answer);
    removeWaitLayer();
}
