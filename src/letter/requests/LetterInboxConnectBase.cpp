#include "letter/requests/LetterInboxConnectBase.h"

#include "letter/data/UserLetterInbox.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

VariantMap LetterInboxConnectBase::makePostData()
{
    return ServerRequest::getRequestFlg(kRequestFlg);
}

void LetterInboxConnectBase::onConnectSuccess(VariantMap& answer)
{
    UserLetterInbox::writeData(ServerResponse::getMap(answer, "user_letter_inbox"));
}
