#pragma once

// The base of the tutorial's plain pages (the rules, the skip choice): a
// layer on the brown pattern, named like its screen, with no header and no
// footer, that leaves once, through the fade.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <functional>

namespace engine {
class Scene;
}
class MyScene;

class TutorialPageLayer : public engine::Layer {
public:
    // Leaves the step: the step machine's next screen.
    void nextScene();

protected:
    TutorialPageLayer() = default;
    // A new screen holding the page, both named.
    static MyScene* hold(TutorialPageLayer* page, const char* name);
    // The layer named, on its background.
    bool initPage(const char* name);
    // The first call fades to the screen built; later ones do nothing.
    void leave(std::function<engine::Scene*()> next);
    bool isLeaving() const { return m_leaving; }

private:
    bool m_leaving { false };
};
