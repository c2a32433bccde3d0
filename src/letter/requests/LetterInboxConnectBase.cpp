/*
 * Builds the common parameters that the inbox requests extend, and writes the inbox of a
 * successful answer to the store.
 */
#include "letter/requests/LetterInboxConnectBase.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"

VariantMap LetterInboxConnectBase::makePostData()
{
    return ServerRequest::getRequestFlg(kRequestFlg);
}

void LetterInboxConnectBase::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
