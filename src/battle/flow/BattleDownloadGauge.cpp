/*
 * Makes the three parts of the download gauge, wires their finish and error callbacks, and hands
 * them to the screen as one list before adding them as children.
 */
#include "battle/flow/BattleDownloadGauge.h"

#include "battle/flow/BattlePreload.h"

#include "data/ResourceDownloadWait.h"
#include "data/WaitDownloadModel.h"
#include "ui/WaitDownloadEx.h"

namespace {

constexpr std::int8_t kSectionWeight = 20;
constexpr std::int8_t kResourceWeight = 40;
constexpr std::int8_t kPreloadWeight = 40;

} // namespace

bool BattleDownloadGauge::build(WaitDownloadEx* screen, std::function<void()> advance,
    std::function<void(std::int16_t code, std::function<void()> retry)> onError, BattlePreload* givenPreload)
{
    section = WaitDownloadModel::create();
    resources = ResourceDownloadWait::create();
    preload = givenPreload ? givenPreload : BattlePreload::create();
    if (!section || !resources || !preload)
        return false;
    section->setLarge(kSectionWeight);
    resources->setLarge(kResourceWeight);
    // The closures capture this pointer rather than `this`, since BattleDownloadScene::init keeps
    // the gauge only as a local that is gone when an error arrives.
    ResourceDownloadWait* download = resources;
    resources->setCallbackError([download, onError](std::int16_t code) {
        onError(code, [download] { download->retryResourceDownload(); });
    });
    resources->setCallbackFinish(advance);
    preload->setLarge(kPreloadWeight);
    // Moved only here, after the resources took their copy; moved earlier, it could leave them
    // without a callback.
    preload->setFinishCallback(std::move(advance));
    if (!screen->WaitDownloadEx::init({ section, resources, preload }))
        return false;
    screen->addChild(section);
    screen->addChild(resources);
    screen->addChild(preload);
    return true;
}
