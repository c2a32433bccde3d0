// The letter requests' field lists: each field has its writer once the
// features are installed.

#include "letter/requests/LetterDownloadConnect.h"
#include "letter/requests/LetterFixedPhraseConnectBase.h"
#include "letter/requests/LetterInboxConnectBase.h"
#include "letter/requests/LetterSendConnect.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

TEST(LetterAnswerFieldsTest, EveryRequestsFieldHasItsWriter)
{
    support::expectWritersInstalled({
        { "download", LetterDownloadConnect::kAnswerFields },
        { "inbox", LetterInboxConnectBase::kAnswerFields },
        { "phrase change", LetterFixedPhraseConnectBase::kAnswerFields },
        { "send", LetterSendConnect::kAnswerFields },
        { "sent check", LetterSendConnect::kHistoryFields },
    });
}
