#pragma once

// The letter screens against the stand-in server: finding the screen layer
// of the running scene and showing a screen as the only one.

#include "profile/ProfileServerTestEnv.h"

#include "engine/Director.h"

namespace lettertest {

class LetterScreenTestEnv : public profiletest::ProfileServerTestEnv {
protected:
    template <typename Layer> static Layer* screen()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child))
                return layer;
        return nullptr;
    }
    template <typename Layer> static Layer* show(MyScene* scene)
    {
        engine::Director::getInstance()->replaceRootScene(scene);
        frames(2);
        return screen<Layer>();
    }
};

} // namespace lettertest
