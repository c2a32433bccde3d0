// The guardian battle's start data, opened as Connect opens it and taken as
// the start download's completion takes it: refused unless playable, else
// the battle model built from it. Every guardian starts with its HP and SP
// within their maximums.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadController.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <string>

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
        for (std::int8_t entry = 1; entry <= 4; ++entry) {
            const GuardianBattleChar* guardian = model->getCharManager()->getData(entry);
            if (guardian && (guardian->getHp() > guardian->getHpMax() || guardian->getSp() > guardian->getSpMax()))
                fuzzFinding("guardian " + std::to_string(entry) + " starts beyond its HP or SP maximum");
        }
        if (model->getParent())
            model->removeFromParentAndCleanup(true);
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
