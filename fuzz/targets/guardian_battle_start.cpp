// The guardian battle's start data, opened as Connect opens it and taken as
// the start download's completion takes it: refused unless playable, else
// the battle model built from it. Every guardian starts with its HP and SP
// within their maximums, every player with its help points within theirs.

#include "FuzzAnswers.h"
#include "FuzzBattleRanges.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadController.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

VELMORA_FUZZ_TARGET(guardian_battle_start)
{
    FuzzAnswers::stage();
    const VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data, size)));
    if (answer.empty() || !GuardianBattleDownloadController::isPlayable(answer))
        return 0;
    {
        const engine::RefPtr<GuardianBattleMainModel> model(GuardianBattleMainModel::create());
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene)
            scene->addChild(model.get());
        model->setData(answer);
        FuzzBattleRanges::check(*model, "the start data");
        if (model->getParent())
            model->removeFromParentAndCleanup(true);
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
