/*
 * Fetches the inbox with the inherited parameters and answer handling; setting the endpoint is all
 * it adds.
 */
#include "letter/requests/LetterInboxRecieveConnect.h"

LetterInboxRecieveConnect* LetterInboxRecieveConnect::create()
{
    auto* request = new LetterInboxRecieveConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterInboxRecieveConnect::init()
{
    if (!LetterInboxConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}
