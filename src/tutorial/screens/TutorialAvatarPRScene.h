#pragma once

// The teaser the outfit tour ends with, once its report is through: a
// picture of equipment to come ("まだ見ぬ装備たち") over a still picture
// of the running screen; "閉じる" pops it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class TutorialAvatarPRScene final : public PopupBaseScene {
public:
    static constexpr const char* kName = "TutorialAvatarPRScene";
    static constexpr const char* kPicture = "Parts/Tutorial/TutorialAvatarPR.png";

    static MyScene* scene();
    bool init() override;

private:
    using PopupBaseScene::init;
    TutorialAvatarPRScene() = default;
    const char* getDumpKind() const override { return kName; }
};
