#include "letter/data/LetterAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "letter/data/UserLetterBg.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "letter/data/UserLetterInbox.h"
#include "letter/data/UserLetterSendHistory.h"

void LetterAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("letter_inbox_unread_cnt", [](const VariantMap& map) {
        const VariantMap letters = ServerResponse::getMap(map, "letter_inbox_unread_cnt");
        UserLetterInbox::writeLetterInboxUnreadCnt(ServerResponse::getIVal(letters, "unread_cnt", 0));
        return false;
    });
    using Carried = AnswerFieldRegistry::Carried;
    using Context = AnswerFieldRegistry::Context;
    // The inbox is the whole of the answer's letters.
    AnswerFieldRegistry::setWriter(
        kInbox, [](const VariantMap& letters, const Context&) { UserLetterInbox::writeData(letters); }, Carried::Whole);
    // The login takes the phrases as a map or a list keyed by slot; the
    // letter's own answers replace them only by a map.
    const auto phrases = [](const VariantMap& section, const Context&) { UserLetterFixedPhrase::writeData(section); };
    AnswerFieldRegistry::setWriter(kFixedPhrases, phrases, Carried::MapOrList);
    AnswerFieldRegistry::setWriter(kOwnFixedPhrases, phrases);
    AnswerFieldRegistry::setWriter(
        kSendHistory, [](const VariantMap& letters, const Context&) { UserLetterSendHistory::writeData(letters); },
        Carried::MapOrList);
    AnswerFieldRegistry::setWriter(kUnlockedBackgrounds,
        [](const VariantMap& backgrounds, const Context&) { UserLetterBg::writeUnlockData(backgrounds); });
    AnswerFieldRegistry::setWriter(
        kBackgrounds, [](const VariantMap& backgrounds, const Context&) { UserLetterBg::writeData(backgrounds); },
        Carried::MapOrList);
}
