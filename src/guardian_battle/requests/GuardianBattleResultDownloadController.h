#pragma once

// "guardian/battle/download_result.php": this client's view of the battle's
// end, and the rewards it brings. The answer's stores are written in a fixed
// order (items, equipment, the avatar, guardians, friend requests, the weekly
// record, the weekly ranking results when not empty), then the result screen
// opens with the result. The result screen's waiting view creates it and
// starts it at once.
//
// A refused request (a plain error code, or one that cannot be sent) writes
// nothing and shows the notice whose button leads back to the match select
// screen: the waiting view alone offers no way on.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"
#include "event/data/EventAnswerFields.h"
#include "friend/data/FriendApply.h"
#include "guardian_battle/data/GuardianBattleAnswerFields.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GuardianBattleResultDownloadModel;
class GuardianBattleResultModel;

namespace engine {
class Scene;
}

class GuardianBattleResultDownloadController : public engine::Node {
public:
    static constexpr const char* kPath = "guardian/battle/download_result.php";
    // The result screen of a result; installed by the screen's feature.
    using ResultSceneBuilder = std::function<engine::Scene*(GuardianBattleResultModel*)>;
    static constexpr std::array<AnswerFieldRegistry::Field, 8> kAnswerFields { AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::kUserEquipment, AnswerFieldRegistry::kAvatarData, AnswerFieldRegistry::kUserGuardian,
        FriendApply::kAnswerKey, GuardianBattleAnswerFields::kPerf,
        AnswerFieldRegistry::filled(EventAnswerFields::kWeekRankingResult),
        AnswerFieldRegistry::filled(EventAnswerFields::kWeekRankingPantheonResult) };

    // The waiting view is not owned and may be null.
    static GuardianBattleResultDownloadController* create(GuardianBattleResultDownloadModel* model, engine::Node* view);

    using Node::init;
    virtual bool init(GuardianBattleResultDownloadModel* model, engine::Node* view);
    virtual void downloadStart();
    void callbackDownloadStart(const VariantMap& answer);
    virtual void onFinishedUpdate();
    virtual void onErrorUpdate(std::int16_t code);

    // The parameters the request sends.
    VariantMap makeParams() const;
    GuardianBattleResultModel* getResult() const { return m_result.get(); }
    static void setResultSceneBuilder(ResultSceneBuilder builder);

protected:
    GuardianBattleResultDownloadController() = default;
    const char* getDumpKind() const override { return "GuardianBattleResultDownloadController"; }
    std::string m_path { kPath };

private:
    GuardianBattleResultDownloadModel* m_model { nullptr }; // not owned
    engine::Node* m_view { nullptr }; // not owned
    engine::RefPtr<GuardianBattleResultModel> m_result;
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
