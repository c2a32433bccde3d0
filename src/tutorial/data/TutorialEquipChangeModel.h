#pragma once

// The equipment lesson's model, kept by the tutorial's model. So far empty:
// the lesson fills it in with its own requests.
//
// Threads: main thread only.

#include "engine/Node.h"

class TutorialEquipChangeModel final : public engine::Node {
public:
    ENGINE_CREATE_FUNC(TutorialEquipChangeModel)

private:
    TutorialEquipChangeModel() = default;
    const char* getDumpKind() const override { return "TutorialEquipChangeModel"; }
};
