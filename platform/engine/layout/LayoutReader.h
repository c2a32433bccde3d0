#pragma once

#include "engine/layout/LayoutSpec.h"

#include <string>
#include <string_view>

namespace engine {
class Node;
}

// The loader of layout files (".csb", the format of README.md beside this
// header). A layout is a static node tree: no timeline plays.
//
// Each kind of the format builds a node of its own class, so callers may cast
// children to what they are:
//   node -> engine::Node              sprite -> engine::Sprite
//   nineSlice -> engine::Scale9Sprite text -> engine::ui::Text
//   button -> engine::ui::Button      imageView -> engine::ui::ImageView
//   scrollView -> engine::ui::ScrollView (children go into its container; the
//   top of the content shows first)   layerColor -> engine::LayerColor
// Widgets given a size keep it (ignoreContentAdaptWithSize(false)): a text
// wraps in it, a button or image view stretches to it.
// An image that cannot be found leaves the node of its kind without that
// image (and the loader goes on); only a missing or malformed file fails.
//
// Threads: main thread only.
namespace engine::layout {

// Finds the file through the search paths and builds its tree. The root is
// autoreleased, like every create; nullptr (the reason in `error`, when given)
// when the file is missing, unreadable, too large or malformed.
Node* createNode(const std::string& path, std::string* error = nullptr);
// The same from the text of a document.
Node* createNodeFromString(std::string_view json, std::string* error = nullptr);
// The tree of a parsed description.
Node* createNodeFromSpec(const NodeSpec& desc);

} // namespace engine::layout
