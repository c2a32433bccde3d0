#include "tutorial/TutorialDownloads.h"

#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/requests/TutorialInitDownload.h"
#include "ui/PopupError.h"

#include "engine/Scheduler.h"

namespace {

constexpr const char* kReturnTitleKey = "returnTitle";

} // namespace

void TutorialDownloads::install()
{
    TutorialStepTable::setDownload(TutorialStepTable::Step::InitDownload, [](TutorialController& controller) {
        TutorialInitDownload* request = TutorialInitDownload::create();
        if (request == nullptr)
            return;
        // The request is not on a shown screen: its waiting layer stays hidden
        // behind the machine's waiting screen.
        controller.addChild(request);
        request->setOnSuccessCallback([&controller] { controller.loadedSection(); });
        // Cancelling the retry leaves nothing to wait for: the title ends the
        // run. It goes on the next frame, once the popup's pop has taken
        // effect, else the transition would run on the popup. The machine is
        // never on a running screen, so its own schedule is paused: the timer
        // runs unpaused, and goes with the machine.
        request->setOnErr([&controller] {
            controller.getScheduler()->schedule([](float) { PopupError::returnTitle(); }, &controller, 0, 0, 0, false,
                kReturnTitleKey);
        });
        request->connect();
    });
}
