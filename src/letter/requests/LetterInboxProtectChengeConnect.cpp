/*
 * Adds the id of one letter to the common inbox parameters to switch its protection.
 */
#include "letter/requests/LetterInboxProtectChengeConnect.h"

#include <string>

LetterInboxProtectChengeConnect* LetterInboxProtectChengeConnect::create()
{
    auto* request = new LetterInboxProtectChengeConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterInboxProtectChengeConnect::init()
{
    if (!LetterInboxConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterInboxProtectChengeConnect::makePostData()
{
    VariantMap params = LetterInboxConnectBase::makePostData();
    // No wanted state goes along, so a second send for the same letter switches it back.
    params["u_id"] = std::to_string(m_uid);
    return params;
}
