/*
 * Adds the ids of the letters to delete to the common inbox parameters; storing the answer is left
 * to the base class.
 */
#include "letter/requests/LetterInboxDeleteConnect.h"

#include "core/Str.h"

LetterInboxDeleteConnect* LetterInboxDeleteConnect::create()
{
    auto* request = new LetterInboxDeleteConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterInboxDeleteConnect::init()
{
    if (!LetterInboxConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterInboxDeleteConnect::makePostData()
{
    VariantMap params = LetterInboxConnectBase::makePostData();
    // The ids 3, 8 and 12 go out as "3,8,12".
    params["delete_id_list"] = Str::joinNumbers(m_deleteIdList, ",");
    return params;
}
