#pragma once

// The letter download on entering the letter top ("letter/letter_download.php",
// every common flag set): the tutorial's model addressee (an empty one when
// the answer lacks it), the owned items, the fixed phrases and the letter
// backgrounds owned, in that order; an answer without the last three keeps
// what the player holds.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "letter/data/LetterAnswerFields.h"
#include "tutorial/data/TutorialAnswerFields.h"

#include <array>

class LetterDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_download.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields {
        AnswerFieldRegistry::Field(TutorialAnswerFields::kLetterFriend).orEmpty(), AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::Field(LetterAnswerFields::kFixedPhrases).by(LetterAnswerFields::kOwnFixedPhrases),
        LetterAnswerFields::kBackgrounds
    };

    static LetterDownloadConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "LetterDownloadConnect"; }

private:
    LetterDownloadConnect() = default;
};
