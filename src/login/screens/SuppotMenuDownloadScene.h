#pragma once

// The support menu's preparation, pushed by the title before any login: a
// waiting screen that downloads the code, general and path constants, then,
// when the device has an account and an avatar, the account's avatar slots
// and the support screens' resource packs ("supportMenu/get_avatar_data.php"),
// and then pushes the menu. Sections: 1 constants, 2 avatar data,
// 3 resources, 4 menu; nextSection(true) runs the current one again.
//
// A pack the server names with a path that would leave the game's files
// (absolute, "..") is left out; a pack that fails to download offers a
// retry of the section instead of leaving the screen waiting.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "data/DefineDownload.h"
#include "ui/RenderSceneBase.h"
#include "ui/TouchSimple.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class MyScene;

class SuppotMenuDownloadScene final : public RenderSceneBase, public TouchSimple, public DefineDownload {
public:
    static constexpr const char* kAvatarDataPath = "supportMenu/get_avatar_data.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAvatarDataFields { AvatarAnswerFields::kSlot };

    static MyScene* scene();

    void nextSection(bool retry);
    void retrySection() { nextSection(true); }
    void onFinishedDefine() override { nextSection(false); }
    void onErrorDefine(std::int16_t& code) override { showErrorPopup(code); }
    void showErrorPopup(std::int16_t code);
    void nextScene();

    std::int32_t getSection() const { return m_section; }
    void onEnterTransitionDidFinish() override;

private:
    SuppotMenuDownloadScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "SuppotMenuDownloadScene"; }

    void startAvatarData();
    void startResources();
    void runStep();

    std::int32_t m_section { 0 };
    VariantMap m_resourceList;
    std::vector<std::function<void()>> m_steps;
    std::uint8_t m_stepIndex { 0 };
};
