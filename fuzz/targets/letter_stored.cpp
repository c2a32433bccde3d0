// A received letter as the inbox keeps it: the answer's "user_letter_inbox"
// (another player's script in its stored form, every double quote a "¥")
// stored, read back as the inbox reads it, its sender's figure taken out of
// the script, and the first letters played as the inbox plays them.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzStoryStage.h"
#include "FuzzTargetRegistry.h"

#include "core/ServerResponse.h"
#include "letter/data/UserLetterInbox.h"
#include "letter/screens/LetterListParts.h"

#include <cstddef>

namespace {

// Each letter is a whole story played; two keep an input quick.
constexpr std::size_t kPlayed = 2;

} // namespace

VELMORA_FUZZ_TARGET(letter_stored)
{
    FuzzAnswers::stage();
    const VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data, size)));
    if (answer.empty() || !UserLetterInbox::writeData(ServerResponse::getMap(answer, "user_letter_inbox")))
        return 0;
    const std::vector<LetterInboxData> letters = UserLetterInbox::getData();
    for (std::size_t i = 0; i < letters.size() && i < kPlayed; ++i) {
        const SendLetterData played = LetterListParts::playedLetter(letters[i].playData);
        FuzzStoryStage::play(letters[i].playData.content, &played);
    }
    return 0;
}
