#pragma once

// The report that the beginning tutorial is over: "tutorial/end_update.php"
// at the end of the full chain, "tutorial/end_update_skip.php"
// (TutorialEndUpdateSkip) at the end of the skip path. Only the common
// parameters go out and the answer is not read; the success callback
// follows. Errors go through the request base's popup.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <functional>

class TutorialEndUpdate : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/end_update.php";

    ENGINE_CREATE_FUNC(TutorialEndUpdate)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

protected:
    TutorialEndUpdate() = default;

private:
    const char* getDumpKind() const override { return "TutorialEndUpdate"; }

    std::function<void()> m_onSuccess;
};

class TutorialEndUpdateSkip final : public TutorialEndUpdate {
public:
    static constexpr const char* kPath = "tutorial/end_update_skip.php";

    ENGINE_CREATE_FUNC(TutorialEndUpdateSkip)

    bool init() override;

private:
    TutorialEndUpdateSkip() = default;
    const char* getDumpKind() const override { return "TutorialEndUpdateSkip"; }
};
