#pragma once

// The footer of a screen the tutorial leads through: it looks like the
// common footer, but its buttons only give the press feedback and sound, and
// the bar swallows every touch. A lesson lifts one button above its overlay
// and gives that button's touch node its own tap. One page of six buttons:
// the first (lobby to menu) or the second (guardians to close).
//
// Threads: main thread only.

#include "ui/Footer.h"

class TutorialFooter final : public Footer {
public:
    static constexpr int kRowsPerPage = 6;

    static TutorialFooter* create(bool secondPage);

    bool isSecondPage() const { return m_secondPage; }
    // Builds the bar again, inert.
    void reload() override;

protected:
    const char* getDumpKind() const override { return "TutorialFooter"; }

private:
    TutorialFooter() = default;
    using Footer::init;
    bool init(bool secondPage);

    bool m_secondPage { false };
};
