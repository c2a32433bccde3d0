/*
 * Adds the id of the letter just read to the common inbox parameters; the base class stores the
 * answer.
 */
#include "letter/requests/LetterInboxReadConnect.h"

#include <string>

LetterInboxReadConnect* LetterInboxReadConnect::create()
{
    auto* request = new LetterInboxReadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterInboxReadConnect::init()
{
    if (!LetterInboxConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterInboxReadConnect::makePostData()
{
    VariantMap params = LetterInboxConnectBase::makePostData();
    // The id is 0 unless setUid was called before.
    params["u_id"] = std::to_string(m_uid);
    return params;
}
