// The battle download's answer (the host's and the guests'), opened as
// Connect opens it and handed to the request's success path, which stores
// the battle maps, the avatar, the quest progress, friends and companions.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "battle/requests/BattleDownloadConnect.h"

#include "engine/AutoreleasePool.h"

namespace {

class FuzzBattleDownload final : public BattleDownloadConnect {
public:
    void onErrorBattleDownload(std::int16_t) override { }
    void onFinishBattleDownload() override { }
};

} // namespace

VELMORA_FUZZ_TARGET(battle_download)
{
    FuzzAnswers::stage();
    {
        FuzzBattleDownload download;
        download.callbackBattleDownload(FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data, size))));
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
