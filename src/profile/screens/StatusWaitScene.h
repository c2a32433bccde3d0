#pragma once

// What the profile's waiting screens share: a waiting mark over a picture of
// the screen below, and the request sent once when the screen is first on
// stage (it comes back on stage under each popup it pushes; the retry of an
// error popup sends again through startConnect).
//
// Threads: main thread only.

#include "ui/RenderSceneBase.h"

#include <functional>
#include <string>

class MyScene;

class StatusWaitScene : public RenderSceneBase {
public:
    void onEnterTransitionDidFinish() override;
    virtual void startConnect() = 0;

    // Pushes the waiting screen over the confirmation `from` unless a screen
    // is already over it: a second tap in the frame of the first reaches the
    // confirmation still, and would send the request twice.
    static void pushOver(const engine::Node* from, const std::function<MyScene*()>& build);

protected:
    StatusWaitScene() = default;
    bool init() override;
    // The initialised layer (released when init failed) over the picture in
    // a new scene of that name; nothing without a layer.
    static MyScene* sceneOf(StatusWaitScene* layer, bool initialised, const std::string& name);

private:
    bool m_sent { false };
};
