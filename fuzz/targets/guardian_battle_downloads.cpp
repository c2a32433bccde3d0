// The guardian battle's two downloads around a battle, each answer opened as
// Connect opens it and handed to its request's completion: "result" the
// result download (items, equipment, avatar, guardians, friend candidates,
// the weekly record and rankings, then the result model), applied twice as
// a resent request gets it, the holdings checked after each and left by the
// second as the first left them; then the result screen played from the
// model with taps through its steps, its closing popups (level-up, step
// reward, friend request) drawn; "match" the match select screen's download
// (the weekly record and the step rewards) and, when it takes it, the
// screen's panel drawn from it.

#include "FuzzAnswers.h"
#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleResultView.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstddef>
#include <string>

namespace {

// The result screen opens from the target instead, once the answer is in.
class FuzzResultDownload final : public GuardianBattleResultDownloadController {
public:
    static FuzzResultDownload* create(GuardianBattleResultDownloadModel* model)
    {
        auto* controller = new FuzzResultDownload();
        return engine::autoreleaseIfInitialised(controller, controller->init(model, nullptr));
    }
    void onFinishedUpdate() override { }
};

// The result screen without its way back to the match select.
class FuzzResultView final : public GuardianBattleResultView {
public:
    static FuzzResultView* create(GuardianBattleResultModel* result)
    {
        auto* view = new FuzzResultView();
        return engine::autoreleaseIfInitialised(view, view->init(result));
    }
    void nextScene() override { }
};

// Enough for every step: the counts end or a tap moves them on.
constexpr int kTaps = 7;
constexpr int kFramesPerTap = 10;
constexpr int kPopups = 3;

void play(GuardianBattleResultModel* result)
{
    const engine::RefPtr<FuzzResultView> view(FuzzResultView::create(result));
    if (!view)
        return;
    engine::Director* director = engine::Director::getInstance();
    const std::size_t depth = director->getSceneStackDepth();
    director->getRunningScene()->addChild(view.get());
    for (int tap = 0; tap < kTaps; ++tap) {
        for (int frame = 0; frame < kFramesPerTap; ++frame)
            director->mainLoop(1.0f / 30);
        FuzzDrawStage::tap(160, 284);
    }
    // The closing popups stand over the screen, the last pushed on top: each drawn, then closed.
    for (int popup = 0; popup < kPopups && director->getSceneStackDepth() > depth; ++popup) {
        director->mainLoop(1.0f / 30);
        FuzzDrawStage::draw();
        director->popScene();
    }
    FuzzDrawStage::dropPushedScenes();
    FuzzDrawStage::draw();
    view->removeFromParent();
    director->mainLoop(1.0f / 30);
}

void result(const VariantMap& answer)
{
    GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs args;
    args.entryId = 1;
    args.roomName = "gb-1";
    const engine::RefPtr<GuardianBattleResultDownloadModel> model(GuardianBattleResultDownloadModel::create(args));
    engine::RefPtr<GuardianBattleResultModel> last;
    FuzzAnswers::applyTwice("the guardian battle's result", [&] {
        const engine::RefPtr<FuzzResultDownload> controller(FuzzResultDownload::create(model.get()));
        if (!controller)
            return;
        controller->callbackDownloadStart(answer);
        last = controller->getResult();
    });
    if (last)
        play(last.get());
}

void match(const VariantMap& answer)
{
    const engine::RefPtr<GuardianBattleMatchSelect> screen(GuardianBattleMatchSelect::create());
    if (!screen)
        return;
    screen->callbackDownloadStart(answer);
    if (screen->getPerf())
        screen->onLoaded();
    FuzzDrawStage::show(screen.get(), 2);
    FuzzDrawStage::dropPushedScenes();
}

} // namespace

VELMORA_FUZZ_TARGET(guardian_battle_downloads)
{
    FuzzDrawStage::stage();
    const std::string text = fuzzText(data, size);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return 0;
    const std::string kind = text.substr(0, end);
    const VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(text.substr(end + 1)));
    if (answer.empty())
        return 0;
    if (kind == "result")
        result(answer);
    else if (kind == "match")
        match(answer);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
