#include "tutorial/TutorialDownloads.h"

#include "data/Define.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/requests/TutorialAdvConnect.h"
#include "tutorial/requests/TutorialInitDownload.h"
#include "tutorial/requests/TutorialMainQuestStartDownload.h"
#include "tutorial/requests/TutorialMakeAvatarConnect.h"
#include "tutorial/requests/TutorialRuleConnect.h"
#include "tutorial/tours/TutorialTextDownload.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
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

// A download of the rules or a story that failed has left the machine: the
// common error popup offers to run the step's download again, and its no
// returns to the title, which ends the run.
void offerRetry(TutorialController& controller, std::int16_t code, TutorialStepTable::Download again)
{
    if (MyScene* popup = PopupError::scene(code, [&controller, again] { again(controller); }))
        engine::Director::getInstance()->pushScene(popup);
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

void ruleDownload(TutorialController& controller)
{
    TutorialRuleConnect* request = TutorialRuleConnect::create(
        controller.getModel(), [&controller] { controller.loadedSection(); },
        [&controller](std::int16_t code) { offerRetry(controller, code, ruleDownload); });
    if (request)
        controller.addChild(request);
}

template <std::uint32_t Number>
void storyDownload(TutorialController& controller)
{
    TutorialAdvConnect* request
        = TutorialAdvConnect::create(DefineUtil::getDefine().DEF_ADV_KIND_TUTORIAL, Number, std::string());
    if (request == nullptr)
        return;
    request->setModel(controller.getModel());
    request->setSuccessCallback([&controller] { controller.loadedSection(); });
    request->setErrCallback([&controller](std::int16_t code) { offerRetry(controller, code, storyDownload<Number>); });
    controller.addChild(request);
    request->nextSection(false);
}

void makeAvatarDownload(TutorialController& controller)
{
    TutorialMakeAvatarConnect* request = TutorialMakeAvatarConnect::create();
    if (request == nullptr)
        return;
    attach(controller, *request);
    request->setModel(controller.getModel());
    request->setOnSuccessCallback([&controller, request] {
        const engine::RefPtr<TutorialMakeAvatarConnect> keep(request);
        request->removeFromParent();
        controller.loadedSection();
    });
    request->connect();
}

void mainQuestDownload(TutorialController& controller)
{
    TutorialMainQuestStartDownload* request = TutorialMainQuestStartDownload::create();
    if (request == nullptr)
        return;
    attach(controller, *request);
    request->setOnSuccessCallback([&controller, request] {
        const engine::RefPtr<TutorialMainQuestStartDownload> keep(request);
        controller.loadedSection();
        request->removeFromParent();
    });
    request->download();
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
    TutorialStepTable::setDownload(Step::Rule, ruleDownload);
    TutorialStepTable::setDownload(Step::Adv1, storyDownload<1>);
    TutorialStepTable::setDownload(Step::Adv2, storyDownload<2>);
    TutorialStepTable::setDownload(Step::Adv3, storyDownload<3>);
    TutorialStepTable::setDownload(Step::Adv4, storyDownload<4>);
    TutorialStepTable::setDownload(Step::MakeAvatar, makeAvatarDownload);
    TutorialStepTable::setDownload(Step::MainQuestScenario, mainQuestDownload);
    TutorialStepTable::setDownload(Step::MainQuestBattleEnd, mainQuestDownload);
    TutorialStepTable::setDownload(Step::Gacha, gachaTexts);
}
