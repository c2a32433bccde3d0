#pragma once

// The letter download on entering the letter top ("letter/letter_download.php",
// every common flag set): the tutorial's model addressee, the owned items,
// the fixed phrases and the letter backgrounds, each replaced by its map of
// the answer (an empty one when the answer lacks it).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class LetterDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_download.php";

    static LetterDownloadConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "LetterDownloadConnect"; }

private:
    LetterDownloadConnect() = default;
};
