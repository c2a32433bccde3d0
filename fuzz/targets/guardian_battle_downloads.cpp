// The guardian battle's two downloads around a battle, each answer opened as
// Connect opens it and handed to its request's completion: "result" the
// result download (items, equipment, avatar, guardians, friend candidates,
// the weekly record and rankings, then the result model), applied twice as
// a resent request gets it, the holdings checked after each; "match" the
// match select screen's download (the weekly record and the step rewards)
// and, when it takes it, the screen's panel drawn from it.

#include "FuzzAnswers.h"
#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <string>

namespace {

// The result screen is left out: the answer's stores and model are the input's reach.
class FuzzResultDownload final : public GuardianBattleResultDownloadController {
public:
    static FuzzResultDownload* create(GuardianBattleResultDownloadModel* model)
    {
        auto* controller = new FuzzResultDownload();
        return engine::autoreleaseIfInitialised(controller, controller->init(model, nullptr));
    }
    void onFinishedUpdate() override { }
};

void result(const VariantMap& answer)
{
    GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs args;
    args.entryId = 1;
    args.roomName = "gb-1";
    const engine::RefPtr<GuardianBattleResultDownloadModel> model(GuardianBattleResultDownloadModel::create(args));
    for (int time = 0; time < 2; ++time) {
        const engine::RefPtr<FuzzResultDownload> controller(FuzzResultDownload::create(model.get()));
        if (!controller)
            return;
        controller->callbackDownloadStart(answer);
        FuzzAnswers::checkHoldings("the guardian battle's result");
    }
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
