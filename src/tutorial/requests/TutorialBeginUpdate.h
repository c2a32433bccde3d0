#pragma once

// "tutorial/tutorial_begin_update_common.php": reports a finished step of the
// beginning tutorial ("begin_id"), stores the progress the server answers
// (UserTutorialData's kAnswerKey) and calls the success callback. Errors go
// through the request base's popup; the stored progress is then unchanged.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "tutorial/data/UserTutorialData.h"

#include <array>
#include <cstdint>
#include <functional>

class TutorialBeginUpdate final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/tutorial_begin_update_common.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { UserTutorialData::kAnswerKey };

    ENGINE_CREATE_FUNC(TutorialBeginUpdate)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }
    virtual std::uint16_t getUpdateId() const { return m_updateId; }
    virtual void setUpdateId(std::uint16_t updateId) { m_updateId = updateId; }

private:
    TutorialBeginUpdate() = default;
    const char* getDumpKind() const override { return "TutorialBeginUpdate"; }

    std::uint16_t m_updateId { 0 };
    std::function<void()> m_onSuccess;
};
