// The guardian battle's ready socket (guardianBattleReady) from matching to
// the start download, as the matching screen and then the start download
// hear it: the room's members and countdown, the match, and on the same
// connection the download's events (the guests' start, progress, players
// who leave, a host change, the room's end). Lines "EVENT JSON"; the
// player is account 1001 (FuzzAnswers). Once the match has opened the
// download (which asks for the start data at once, as its screen does), a
// line "answer JSON" is the start request's answer, opened as Connect opens
// it and handed to the request's completion; after each the battle's
// guardians and players are within their ranges.

#include "FuzzAnswers.h"
#include "FuzzBattleRanges.h"
#include "FuzzEnvironment.h"
#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadController.h"
#include "guardian_battle/net/GuardianBattleDownloadModel.h"
#include "guardian_battle/net/GuardianBattleReadyBase.h"
#include "guardian_battle/net/GuardianBattleReadyModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"

#include "core/SocketManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kAnswer = "answer ";

// The start download without its screen: nothing is shown or opened.
class FuzzDownload final : public GuardianBattleDownloadController {
public:
    void onErrorUpdate(std::int16_t) override { }
    void onFinishedUpdateHost() override { }
    void onFinishedUpdateGest() override { }
    void preload() override { }
};

class FuzzReady final : public GuardianBattleReadyBase {
public:
    std::unique_ptr<FuzzDownload> download;

protected:
    std::optional<MatchingEntry> matchingEntry() const override { return MatchingEntry { 3, 101, 1, "fuzz" }; }
    void openDownload(const GuardianBattleDownloadRoomMatchData& match) override
    {
        auto next = std::make_unique<FuzzDownload>();
        if (!next->init(getReadySocket(), match))
            return;
        download = std::move(next);
        download->startDownload();
    }
};

void answer(FuzzDownload& download, const std::string& json)
{
    const VariantMap opened = FuzzAnswers::open(FuzzAnswers::seal(json));
    if (opened.empty())
        return;
    download.callbackDownloadStart(opened);
    FuzzAnswers::settle();
    FuzzBattleRanges::check(*download.getMainModel(), "the start request's answer");
}

} // namespace

VELMORA_FUZZ_TARGET(guardian_battle_ready_socket)
{
    FuzzSocketStage::stage();
    {
        const engine::RefPtr<engine::Node> screen(engine::Node::create());
        FuzzSocketStage::parent()->addChild(screen.get());
        {
            FuzzReady ready;
            if (ready.init(screen.get())) {
                if (Socket* socket = SocketManager::getInstance()->getSocket(SocketNameSpace::GuardianBattleReady))
                    FuzzSocketStage::handshake(socket);
                for (const std::string& line : fuzzLines(data, size)) {
                    if (line.rfind(kAnswer, 0) == 0) {
                        if (ready.download)
                            answer(*ready.download, line.substr(std::string(kAnswer).size()));
                    } else {
                        // The answer may still come once the socket is gone.
                        FuzzSocketStage::feedLine(SocketNameSpace::GuardianBattleReady, line);
                    }
                }
                if (ready.download)
                    ready.download->endScreen();
            }
        }
        screen->removeFromParentAndCleanup(true);
    }
    FuzzSocketStage::clear();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
