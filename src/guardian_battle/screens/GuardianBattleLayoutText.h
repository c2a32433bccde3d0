#pragma once

// Writes a text node of a loaded layout, found by its tag path; a layout
// without it is left as it is.
//
// Threads: main thread only.

#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <initializer_list>
#include <string>

namespace guardian_battle_screens {

inline void setLayoutText(engine::Node* root, std::initializer_list<int> path, const std::string& text)
{
    if (auto* label = engine::layout::childAs<engine::ui::Text>(root, path))
        label->setString(text);
}

} // namespace guardian_battle_screens
