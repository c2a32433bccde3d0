#pragma once

// A notice with one close button "閉じる" under the title "確認"; closing pops
// the popup's scene.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <string>

class PopupClose : public PopupBaseScene {
public:
    static constexpr const char* kFrameFile = "Layouts/Popup/TitlePopupOpenMini.csb";

    static PopupClose* create(const std::string& message);
    // A new scene holding the notice over a snapshot of the running screen, or
    // of the given layer; the caller pushes it.
    static MyScene* scene(const std::string& message);
    static MyScene* scene(engine::Node* layer, const std::string& message);

    using PopupBaseScene::init;
    bool init(const std::string& message);

    virtual void callbackClose(engine::Ref* button);

protected:
    PopupClose() = default;
    const char* getDumpKind() const override { return "PopupClose"; }
};
