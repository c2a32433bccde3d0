#pragma once

// "tutorial/tutorial_each_update_common.php": reports a finished feature tour
// ("each_id", the mask's 32 bits), stores the progress the server answers
// (UserTutorialData's kAnswerKey), the equipment (kUserEquipment) and the
// avatar data (kAvatarData) it may carry, posts SharedEvents::kTutorialEachUpdateEvent and calls
// the success callback. A member that is not a map is left out, so a broken
// answer erases nothing. Errors go through the request base's popup.
//
// The server keeps the tours in one 32-bit word: a mask outside it (neither
// a 32-bit word nor one sign-extended) cannot be reported, and the request
// ends in the error path without sending.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "tutorial/data/UserTutorialData.h"

#include <array>
#include <cstdint>
#include <functional>

class TutorialEachUpdate final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/tutorial_each_update_common.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { UserTutorialData::kAnswerKey,
        AnswerFieldRegistry::kUserEquipment, AnswerFieldRegistry::kAvatarData };

    ENGINE_CREATE_FUNC(TutorialEachUpdate)

    bool init() override;
    VariantMap makePostData() override;
    bool checkConnect() override;
    void onConnectSuccess(VariantMap& answer) override;

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }
    virtual std::uint64_t getUpdateEachId() const { return m_updateEachId; }
    virtual void setUpdateEachId(std::uint64_t updateEachId) { m_updateEachId = updateEachId; }

private:
    TutorialEachUpdate() = default;
    const char* getDumpKind() const override { return "TutorialEachUpdate"; }

    std::uint64_t m_updateEachId { 0 };
    std::function<void()> m_onSuccess;
};
