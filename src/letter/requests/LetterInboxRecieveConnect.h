#pragma once

// The inbox fetch ("letter/letter_inbox_recieve.php"): no parameters of its own.
//
// Threads: main thread only.

#include "letter/requests/LetterInboxConnectBase.h"

class LetterInboxRecieveConnect final : public LetterInboxConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_inbox_recieve.php";

    static LetterInboxRecieveConnect* create();
    bool init() override;

protected:
    const char* getDumpKind() const override { return "LetterInboxRecieveConnect"; }

private:
    LetterInboxRecieveConnect() = default;
};
