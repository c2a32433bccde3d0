#pragma once

// The feature tours' texts (TutorialTextDownload), by tour flag.
//
// Threads: main thread only.

#include "tutorial/tours/TutorialTextDownload.h"

class TutorialEachTextDownload final : public TutorialTextDownload {
public:
    // The kind the server reads: 1 for the feature tours.
    static constexpr int kTutorialKind = 1;

    ENGINE_CREATE_FUNC(TutorialEachTextDownload)

private:
    TutorialEachTextDownload()
        : TutorialTextDownload(kTutorialKind)
    {
    }
    const char* getDumpKind() const override { return "TutorialEachTextDownload"; }
    void writeTextData(const VariantMap& texts) override;
};
