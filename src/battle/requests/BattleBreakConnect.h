#pragma once

// The report that a battle was broken off after a defeat
// ("battle/download_break.php"): the battle scene adds it to itself, sets
// the success callback and connects; the request leaves its parent when it
// ends. Errors take the common road (the retry popup).
//
// The owned items and the avatar data of the answer are stored only when
// the answer carries them: a missing section must not empty the store.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <array>
#include <functional>

class BattleBreakConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "battle/download_break.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::kAvatarData };

    static BattleBreakConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

protected:
    const char* getDumpKind() const override { return "BattleBreakConnect"; }

private:
    BattleBreakConnect() = default;

    std::function<void()> m_onSuccess;
};
