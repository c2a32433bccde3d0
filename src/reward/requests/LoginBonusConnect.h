#pragma once

// The once-a-day login bonus check ("login_bonus/login_bonus_check.php"):
// posts only the common flags with the last-login update set; the answer's
// "last_login_date" becomes the stored check date. A due bonus comes back as
// the common "login_bonus" field, which the answer update stores.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "reward/data/RewardAnswerFields.h"

#include <array>
#include <functional>

namespace engine {
class Node;
}

class LoginBonusConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "login_bonus/login_bonus_check.php";
    // An answer without a date stores an empty one: the check is due again.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(RewardAnswerFields::kLastLoginDate).orEmpty() };

    static LoginBonusConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    // The lobby's step: when a check is due today, runs it over the owner
    // behind a waiting layer named "waitTmp" (which the lobby removes once
    // the bonus images are in) and answers true; exactly one of the two
    // callables runs when it ends. False, and nothing runs, when none is due.
    static bool startCheck(engine::Node* owner, std::function<void()> finished, std::function<void()> failed);

protected:
    const char* getDumpKind() const override { return "LoginBonusConnect"; }

private:
    LoginBonusConnect() = default;
};
