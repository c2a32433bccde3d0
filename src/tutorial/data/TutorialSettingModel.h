#pragma once

// The settings step's model (birth date, visibility), created empty with the
// tutorial's model. So far empty: the settings screens fill it in.
//
// Threads: main thread only.

#include "engine/Node.h"

class TutorialSettingModel final : public engine::Node {
public:
    ENGINE_CREATE_FUNC(TutorialSettingModel)

private:
    TutorialSettingModel() = default;
    const char* getDumpKind() const override { return "TutorialSettingModel"; }
};
