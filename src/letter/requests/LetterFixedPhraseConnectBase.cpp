/*
 * Builds the parameters for both phrase changes and writes the phrases of a successful answer to
 * the store.
 */
#include "letter/requests/LetterFixedPhraseConnectBase.h"

#include "core/RapidJsonEx.h"
#include "core/ServerRequest.h"
#include "data/UserData.h"

void LetterFixedPhraseConnectBase::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

VariantMap LetterFixedPhraseConnectBase::makePhraseParams(const char* key, const std::string& text) const
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    // The 8-bit slot is widened to an integer first, so slot 3 goes out as "3".
    params["slot_id"] = std::to_string(m_slotId);
    params[key] = RapidJsonEx::escapeJsonString(text);
    return params;
}
