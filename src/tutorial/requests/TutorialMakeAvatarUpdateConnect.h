#pragma once

// "tutorial/make_avatar_update.php": sends the avatar the step machine's
// avatar-making model holds: kAvatarData (part name to id, the kinds whose
// id is not 0), "voice_id", "sex_type" (DEF_SEX_MALE for sex 1, else
// DEF_SEX_FEMALE), "speciality", "avatar_name" (JSON-escaped) and
// "update_tutorial_id" (the machine's current step). The answer is not read;
// the success callback follows. Without a model nothing is sent and the
// request ends in its error path (-2).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <functional>

class TutorialAvatarMakeModel;

class TutorialMakeAvatarUpdateConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/make_avatar_update.php";

    ENGINE_CREATE_FUNC(TutorialMakeAvatarUpdateConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    // The post's members for a model and step (makePostData's, without the
    // common parameters).
    static VariantMap avatarPost(const TutorialAvatarMakeModel& model, std::uint8_t stepId);

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialMakeAvatarUpdateConnect() = default;
    const char* getDumpKind() const override { return "TutorialMakeAvatarUpdateConnect"; }

    std::function<void()> m_onSuccess;
};
