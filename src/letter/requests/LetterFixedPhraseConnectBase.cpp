#include "letter/requests/LetterFixedPhraseConnectBase.h"

#include "letter/data/UserLetterFixedPhrase.h"

#include "core/RapidJsonEx.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

void LetterFixedPhraseConnectBase::onConnectSuccess(VariantMap& answer)
{
    // An answer without the phrases leaves the stored ones as they are.
    if (const VariantMap* phrases = ServerResponse::findMap(answer, "letter_fixed_data"))
        UserLetterFixedPhrase::writeData(*phrases);
}

VariantMap LetterFixedPhraseConnectBase::makePhraseParams(const char* key, const std::string& text) const
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["slot_id"] = std::to_string(m_slotId);
    params[key] = RapidJsonEx::escapeJsonString(text);
    return params;
}
