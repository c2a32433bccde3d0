// The battle result's answer, opened as Connect opens it and handed to the
// result download's success path: experience, ranks, points, treasures and
// the sections that other features' stores take over.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "battle/flow/BattleResult.h"
#include "battle/requests/BattleResultDownload.h"

#include "engine/AutoreleasePool.h"

namespace {

class FuzzResultDownload final : public BattleResultDownload {
public:
    void onErrorBattleResultDownload(std::int16_t) override { }
    void onFinishBattleResultDownload(BattleResult*) override { }
};

} // namespace

VELMORA_FUZZ_TARGET(battle_result)
{
    FuzzAnswers::stage();
    {
        FuzzResultDownload download;
        download.callbackBattleResultDownload(FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data, size))));
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
