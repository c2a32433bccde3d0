/*
 * Picks a screen's footer, from the installed builder or the common one, by the stored tutorial
 * step.
 */
#include "ui/TutorialBaseScene.h"

#include "data/Define.h"
#include "ui/Footer.h"

#include <utility>

namespace {
TutorialBaseScene::FooterBuilder& builder()
{
    // Created on first use, so a builder can be installed at any point of start-up.
    static TutorialBaseScene::FooterBuilder installed;
    return installed;
}
} // namespace

void TutorialBaseScene::setTutorialFooterBuilder(FooterBuilder value)
{
    builder() = std::move(value);
}

Footer* TutorialBaseScene::createTutorialFooter(bool secondPage)
{
    // An empty builder and one that returns null both end in the common footer.
    Footer* footer = builder() ? builder()(secondPage) : nullptr;
    return footer ? footer : Footer::create();
}

bool TutorialBaseScene::beginTutorialRunning(std::uint32_t storedStep)
{
    // Step ids are bytes; the stored flag is read as one.
    return static_cast<std::uint8_t>(storedStep) < DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_END;
}

Footer* TutorialBaseScene::createTutorialBranchFooter()
{
    if (beginTutorialRunning(Footer::currentData().beginTutorialStep))
        return createTutorialFooter(false);
    return Footer::create();
}
