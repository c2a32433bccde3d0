/*
 * Asks for the contents of one present box and stores the answer in the tables that the box's kind
 * selects.
 */
#include "reward/requests/PresentDownloadConnect.h"

#include "data/Define.h"

#include "engine/Ref.h"

#include <string>

PresentDownloadConnect* PresentDownloadConnect::create()
{
    auto* request = new PresentDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PresentDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PresentDownloadConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["present_kind"] = std::to_string(m_presentKind);
    return params;
}

void PresentDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    writeBox(m_presentKind, answer);
}

// The returned span views one of the class's static arrays, so it stays valid after the call.
std::span<const AnswerFieldRegistry::Field> PresentDownloadConnect::answerFieldsOf(std::uint8_t presentKind)
{
    if (presentKind == DefineUtil::getDefine().DEF_PRESENT_KIND_PARTNER_BOX)
        return kPartnerAnswerFields;
    return kAnswerFields;
}

// Static so that PresentAcceptConnect can store its answer's box without a download request; both
// thus pick the tables by the same rule.
void PresentDownloadConnect::writeBox(std::uint8_t presentKind, const VariantMap& answer)
{
    AnswerFieldRegistry::write(answerFieldsOf(presentKind), answer, {});
}
