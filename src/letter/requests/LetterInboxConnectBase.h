#pragma once

// What the four inbox requests share: the common flags of preset 22 (no
// version or maintenance check, the unread count asked for) and the answer's
// "user_letter_inbox" replacing the stored inbox (an answer without it
// empties it). Each subclass sets its endpoint and adds its parameters.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "letter/data/LetterAnswerFields.h"

#include <array>

#include <cstdint>

class LetterInboxConnectBase : public ConnectBase {
public:
    static constexpr std::uint32_t kRequestFlg = 22;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(LetterAnswerFields::kInbox).orEmpty()
    };

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    LetterInboxConnectBase() = default;
    const char* getDumpKind() const override { return "LetterInboxConnectBase"; }
};
