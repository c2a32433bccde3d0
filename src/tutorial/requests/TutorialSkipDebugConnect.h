#pragma once

// "tutorial/tutorial_skip_debug.php": the debug jump to the final login
// (TutorialController::TutorialSkipDebug). Posts the common parameters only;
// the server refuses it for every account but its debug ones, and the
// refusal goes through the request base's popup. No screen sends it.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <functional>

class TutorialSkipDebugConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/tutorial_skip_debug.php";

    ENGINE_CREATE_FUNC(TutorialSkipDebugConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialSkipDebugConnect() = default;
    const char* getDumpKind() const override { return "TutorialSkipDebugConnect"; }

    std::function<void()> m_onSuccess;
};
