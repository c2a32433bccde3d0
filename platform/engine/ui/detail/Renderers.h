#pragma once

// Internal to the widgets: how they make and swap the drawable nodes that show
// them. Not part of the engine's API.

#include "engine/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui::detail {

// A nine-slice renderer showing a file or a sprite frame; an empty name or a
// missing picture gives an empty renderer (no texture, zero size). Anchored
// in its middle.
Scale9Sprite* makeScale9(const std::string& file, Widget::TextureResType type, const Rect& capInsets);

// Puts `fresh` where `old` was under `parent` (same local z, global z, tag,
// name and visibility) and returns it; `old` may be null.
Scale9Sprite* replaceRenderer(Node* parent, Scale9Sprite* old, Scale9Sprite* fresh, int localZOrder);

// Sizes a renderer to `size`: a nine-slice takes it as its preferred size;
// a plain one keeps its picture's size and is to be scaled to fit. Returns
// the scale for the caller to set: (1, 1) for nine-slices and empty pictures.
Vec2 fitRenderer(Scale9Sprite* renderer, bool scale9, const Size& size);

// Switches a widget's nine-slice mode, kept in `scale9`. A nine-slice is
// drawn at the size the widget is given, so turning it on stops the widget
// following its picture's size, remembering in `ignoreBeforeScale9` whether
// it did; turning it off goes back to that. Returns whether the mode changed,
// for the caller to lay its renderers out again.
bool switchScale9(Widget* widget, bool enabled, bool& scale9, bool& ignoreBeforeScale9);

} // namespace engine::ui::detail
