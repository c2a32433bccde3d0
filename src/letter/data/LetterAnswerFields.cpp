#include "letter/data/LetterAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "letter/data/UserLetterInbox.h"

void LetterAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("letter_inbox_unread_cnt", [](const VariantMap& map) {
        const VariantMap letters = ServerResponse::getMap(map, "letter_inbox_unread_cnt");
        UserLetterInbox::writeLetterInboxUnreadCnt(ServerResponse::getIVal(letters, "unread_cnt", 0));
        return false;
    });
}
