#pragma once

// The popup layer of a kind on the running scene, null when there is none.

#include "engine/Director.h"
#include "engine/Scene.h"

namespace event_screens_test {

template <class Popup> Popup* runningPopup()
{
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<Popup*>(child))
            return found;
    }
    return nullptr;
}

} // namespace event_screens_test
