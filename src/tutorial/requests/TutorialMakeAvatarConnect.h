#pragma once

// "tutorial/make_avatar_download.php": the avatar-making step's choice lists.
// The answer fills a new TutorialAvatarMakeModel ("select_list",
// "weapon_list", "init_avatar", "init_voice", "init_name",
// "select_voice_list", each an empty map when missing or no map), which
// goes into the given tutorial model; the success callback follows at once.
// Errors go through the request base's popup.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

class TutorialModel;

class TutorialMakeAvatarConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/make_avatar_download.php";

    ENGINE_CREATE_FUNC(TutorialMakeAvatarConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    void setModel(TutorialModel* model) { m_model = model; }
    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialMakeAvatarConnect() = default;
    const char* getDumpKind() const override { return "TutorialMakeAvatarConnect"; }

    engine::RefPtr<TutorialModel> m_model;
    std::function<void()> m_onSuccess;
};
