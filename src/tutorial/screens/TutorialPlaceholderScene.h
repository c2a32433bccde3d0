#pragma once

// What the beginning tutorial shows for a step whose screen is not built:
// the step's key and id on a plain screen, so that a walk through the
// tutorial stops visibly at the first missing screen instead of ending
// somewhere else. It offers no way on.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

class TutorialPlaceholderScene final : public engine::Layer {
public:
    static constexpr const char* kSceneName = "TutorialPlaceholderScene";

    // A scene (autoreleased) holding the layer; the key may be empty.
    static engine::Scene* scene(const std::string& stepKey, std::uint8_t stepId);

    const std::string& getText() const { return m_text; }

private:
    TutorialPlaceholderScene() = default;
    using Layer::init;
    bool init(const std::string& stepKey, std::uint8_t stepId);
    const char* getDumpKind() const override { return "TutorialPlaceholderScene"; }

    std::string m_text;
};
