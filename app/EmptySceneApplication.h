#pragma once

#include "app/Application.h"

namespace host {

// Stands in for the game's application class until that is built: the view
// the game asks for (a 640x1136 frame, the 320x568 design with the
// fixed-height policy, content scale 2) and an empty scene.
class EmptySceneApplication final : public Application {
public:
    bool applicationDidFinishLaunching() override;
};

} // namespace host
