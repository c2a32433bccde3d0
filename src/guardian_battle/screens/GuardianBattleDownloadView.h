#pragma once

// The start download screen between the matching and the battle: the
// download progress screen over the start download's logic. The room's
// host asks for the battle, the guests for the room's copy; then the
// battle's resources come, then 33 preload steps run, one a frame (the
// shared hit, skill, release, status and value effects by attribute, the
// battle's animation files, each guardian's image pack). The gauge weighs
// the players' progress (every slot's own as the room relays it; an empty
// slot counts as finished), the resources and the steps. A player who
// leaves gets the short notice; the battle opens once both the screen's end
// and the room's end have come.
//
// Threads: main thread only.

#include "guardian_battle/net/GuardianBattleDownloadController.h"
#include "guardian_battle/screens/GuardianBattlePreloadRun.h"

#include "ui/WaitDownloadEx.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class MyScene;
class ResourceDownloadWait;
class WaitDownloadModel;

class GuardianBattleDownloadView : public GuardianBattleDownloadController, public WaitDownloadEx {
public:
    using Step = GuardianBattlePreloadRun::Step;
    using StepList = GuardianBattlePreloadRun::StepList;
    static constexpr std::size_t kStepCount = 33;

    // The caller replaces the running scene with it.
    static MyScene* scene(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match);
    static GuardianBattleDownloadView* create(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match);

    bool init(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match) override;

    // The tip request has ended: the start data is asked for once.
    void onNext() override;
    void onLoadedBattleData() override;
    // The resources are in: the steps run from the first.
    void preload() override;
    void preloadEnd();
    void updateDownloadView();
    void onChangePlayerToCpu(std::int8_t entryId) override;
    void onEnd() override;
    void onChipsPopEnd() override { }

    // The players' section text after the slot: "2:250%" for slot 2 at a
    // running total of 250.
    static std::string progressSectionName(int slot, int total);
    // The notice's name for an entry: "pop3" for entry 3.
    static std::string noticeName(std::int8_t entryId);
    // The 33 preload steps of the model's battle, by name; the image packs'
    // downloads belong to the owner.
    static StepList makePreloadSteps(engine::Node* owner, GuardianBattleMainModel* model);

    const StepList& getPreloadSteps() const { return m_run.getSteps(); }
    std::int8_t getStepIndex() const { return m_run.getIndex(); }
    WaitDownloadModel* getPlayersModel() const { return m_playersModel; }
    WaitDownloadModel* getPreloadModel() const { return m_preloadModel; }

protected:
    GuardianBattleDownloadView() = default;
    ~GuardianBattleDownloadView() override;
    using WaitDownloadEx::init;
    const char* getDumpKind() const override { return "GuardianBattleDownloadView"; }

private:

    WaitDownloadModel* m_playersModel { nullptr }; // children
    ResourceDownloadWait* m_resourceModel { nullptr };
    WaitDownloadModel* m_preloadModel { nullptr };
    bool m_built { false };
    bool m_nextPending { false };
    bool m_started { false };
    GuardianBattlePreloadRun m_run;
};
