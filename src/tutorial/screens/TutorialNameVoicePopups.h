#pragma once

// The avatar maker's name and voice popups, pushed over it.
//
// - TutorialNamePopup ("アバター名変更"): the name in an edit box that stops
//   five characters past the maximum; "決定" sends it at once
//   ("status/set_avatar_name.php", the server alone judges it); accepted,
//   the popup closes and the finished callback runs (the avatar data are
//   rewritten from the answer); an input error shows TutorialNameInputErr
//   over it, any other error the communication error popup whose retry
//   sends the same name; "やめる" closes it.
// - TutorialNameInputErr: the profile's input error notice.
// - TutorialVoicePopup ("ボイス変更"): the voices of the model's sex among
//   the step's voices, the model's voice marked; "決定" (enabled by a tap)
//   keeps the chosen voice in the model only, which the creation request
//   sends.
//
// Threads: main thread only.

#include "profile/requests/MyStatusAvatarNameUpdate.h"
#include "profile/screens/MyStatusVoiceChange.h"
#include "ui/MyEditBox.h"
#include "ui/MyStatusInputErrorPopup.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <string>

class TutorialNamePopup final : public PopupBaseScene, public MyEditBoxListener, public MyStatusAvatarNameUpdate {
public:
    static constexpr const char* kName = "TutorialNamePopup";
    static constexpr std::uint16_t kExtraLength = 5;

    static MyScene* scene(const std::string& name, std::function<void()> finished);
    bool init(const std::string& name, std::function<void()> finished);

    void callbackUpdate(engine::Ref* sender);
    void callbackCancel(engine::Ref* sender);
    void startConnect();
    void onErrorAvatarNameUpdate(const std::int16_t& code) override;
    void onFinishedAvatarNameUpdate() override;
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onEndScaling() override;

    const std::string& getText() const { return m_name; }
    MyEditBox* getEditBox() const { return m_box; }

private:
    using PopupBaseScene::init;
    TutorialNamePopup() = default;
    const char* getDumpKind() const override { return kName; }

    std::string m_name;
    MyEditBox* m_box { nullptr };
    std::function<void()> m_finished;
};

class TutorialNameInputErr final : public MyStatusInputErrorPopup {
public:
    static constexpr const char* kName = "TutorialNameInputErr";
    static MyScene* scene(std::int16_t code, const std::string& label, std::uint16_t min, std::uint16_t max);
    void callbackSelect(engine::Ref* sender) override;

private:
    using MyStatusInputErrorPopup::init;
    TutorialNameInputErr() = default;
    const char* getDumpKind() const override { return kName; }
};

class TutorialVoicePopup final : public MyStatusVoiceChangePopup {
public:
    static constexpr const char* kName = "TutorialVoicePopup";
    static MyScene* scene(UserAvatar* avatar);

    void callbackChange() override;
    std::uint32_t getNowVoiceid() override;

private:
    using MyStatusVoiceChangePopup::init;
    TutorialVoicePopup() = default;
    const char* getDumpKind() const override { return kName; }
    AvatarVoiceList::BySex listedVoices() const override;
    float captionSize() const override { return 16; }
    float captionHeightShare() const override { return 0.2f; }
};
