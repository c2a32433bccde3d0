#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

// Finding and replacing nodes of a loaded layout (or of any node tree).
// Lookups compare the stored name (Node::setName) and tag; "child" lookups
// take one level per step, "find" lookups search the whole subtree. Every
// lookup answers nullptr when nothing matches, and accepts a null root.
namespace engine::layout {

// Follows the names one level at a time: {"base_popup", "yButton"}.
Node* getChildByNamePath(const Node* root, std::span<const std::string> names);
Node* getChildByNamePath(const Node* root, std::initializer_list<std::string> names);
// The same with the names joined by "/": "base_popup/yButton".
Node* getChildByNamePath(const Node* root, std::string_view path);
// Follows the tags one level at a time: {185, 187}.
Node* getChildByTagPath(const Node* root, std::span<const int> tags);
Node* getChildByTagPath(const Node* root, std::initializer_list<int> tags);

// The first node below root (root itself excluded) with that name or tag, in
// depth-first order (a child before its own children, children in order).
Node* findNodeByName(const Node* root, std::string_view name);
Node* findNodeByTag(const Node* root, int tag);

// A lookup cast to the kind the caller expects; nullptr when it is another.
template <typename T> T* childAs(const Node* root, std::initializer_list<std::string> names)
{
    return dynamic_cast<T*>(getChildByNamePath(root, names));
}
template <typename T> T* childAs(const Node* root, std::initializer_list<int> tags)
{
    return dynamic_cast<T*>(getChildByTagPath(root, tags));
}

// Puts `replacement` where `placeholder` is: in the same parent, at the same
// position, local z order and place among siblings of that z order, with the
// same tag, and with the placeholder's name when the replacement has none.
// The placeholder is then removed (with clean-up unless told otherwise).
// Answers the replacement; nullptr (and nothing changes) when either is null,
// they are the same node, the placeholder has no parent or the replacement
// has one.
Node* replaceNode(Node* placeholder, Node* replacement, bool cleanup = true);
// The same for the parent's first child with that tag, or that name.
Node* replaceChildByTag(Node* parent, int tag, Node* replacement, bool cleanup = true);
Node* replaceChildByName(Node* parent, const std::string& name, Node* replacement, bool cleanup = true);

} // namespace engine::layout
