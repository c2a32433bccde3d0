#include "tutorial/TutorialDownloads.h"

#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/requests/TutorialInitDownload.h"
#include "tutorial/requests/TutorialTextDownload.h"
#include "ui/PopupError.h"

#include "engine/Scheduler.h"

#include <cstdint>

namespace {

using Step = TutorialStepTable::Step;

constexpr const char* kReturnTitleKey = "returnTitle";

// The requests are not on a shown screen: their waiting layers stay hidden
// behind the machine's waiting screen. Cancelling a request's retry leaves
// nothing to wait for: the title ends the run. It goes on the next frame,
// once the popup's pop has taken effect, else the transition would run on
// the popup. The machine is never on a running screen, so its own schedule
// is paused: the timer runs unpaused, and goes with the machine.
void attach(TutorialController& controller, ConnectBase& request)
{
    controller.addChild(&request);
    request.setOnErr([&controller] {
        controller.getScheduler()->schedule(
            [](float) { PopupError::returnTitle(); }, &controller, 0, 0, 0, false, kReturnTitleKey);
    });
}

void initDownload(TutorialController& controller)
{
    TutorialInitDownload* request = TutorialInitDownload::create();
    if (request == nullptr)
        return;
    attach(controller, *request);
    request->setOnSuccessCallback([&controller] { controller.loadedSection(); });
    request->connect();
}

// The gacha's lobby tour and the gacha after it show the texts of the tour's step.
void gachaTexts(TutorialController& controller)
{
    TutorialBeginTextDownload* request = TutorialBeginTextDownload::create();
    if (request == nullptr)
        return;
    attach(controller, *request);
    request->setEndRemoveFlg(true);
    request->setConnectLayerFlg(0);
    request->setTutorialFlg(std::uint64_t { TutorialController::getStepId(Step::Gacha) });
    request->setOnSuccessCallback([&controller] { controller.loadedSection(); });
    request->connect();
}

} // namespace

void TutorialDownloads::install()
{
    TutorialStepTable::setDownload(Step::InitDownload, initDownload);
    TutorialStepTable::setDownload(Step::Gacha, gachaTexts);
}
