/*
 * Asks for the letter data with the common update flags as its only parameters, and hands the
 * answer to the field registry, which writes it to the stores.
 */
#include "letter/requests/LetterDownloadConnect.h"

#include "data/UserData.h"

#include "core/ServerRequest.h"

#include "engine/RefPtr.h"

LetterDownloadConnect* LetterDownloadConnect::create()
{
    auto* request = new LetterDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterDownloadConnect::makePostData()
{
    return ServerRequest::getRequestFlgAppliUpdate();
}

void LetterDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    // The avatar id is read when the answer arrives, not when the request is made.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
