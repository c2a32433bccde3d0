#pragma once

// The mix-in of the screens the beginning tutorial also leads through: while
// the stored tutorial has not reached its end, such a screen shows the
// tutorial's footer (inert buttons under a touch-swallowing bar) where it
// would show the common one. The tutorial installs its footer at start-up;
// until then the common footer stands in.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

class Footer;

class TutorialBaseScene {
public:
    using FooterBuilder = std::function<Footer*(bool secondPage)>;

    virtual ~TutorialBaseScene() = default;

    static void setTutorialFooterBuilder(FooterBuilder builder);
    // The tutorial's footer of one page of buttons (the common footer
    // without a builder).
    static Footer* createTutorialFooter(bool secondPage);
    // The tutorial's first page while the stored beginning-tutorial step is
    // below its end, else the common footer.
    static Footer* createTutorialBranchFooter();
    static bool beginTutorialRunning(std::uint32_t storedStep);
};
