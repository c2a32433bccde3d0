#pragma once

#include "engine/layout/LayoutSpec.h"

namespace engine {
class Node;
}

// The node of each kind (internal to the loader).
namespace engine::layout::detail {

// A new, autoreleased node of the description's kind with its kind fields applied
// (the common fields are the loader's).
Node* makeNode(const NodeSpec& desc);
// Whether the kind applies the description's size itself (a text area, a view
// size), so the loader does not set it as the content size.
bool takesSizeItself(Kind kind);
// Adds a built child to its parent (a scroll view takes children into its
// container).
void addToParent(const NodeSpec& parentSpec, Node* parent, Node* child, int z);

} // namespace engine::layout::detail
