/*
 * Searches node trees and swaps one node for another in place. Path lookups take one child step
 * per name or tag, and their overloads convert the arguments and forward to the span version.
 * Searches of a whole subtree share findBelow, which receives the test to apply. The two
 * replaceChild functions look up a direct child and leave a failed lookup to replaceNode, which
 * answers null for it.
 */
#include "engine/layout/LayoutLookup.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <algorithm>

namespace engine::layout {

Node* getChildByNamePath(const Node* root, std::span<const std::string> names)
{
    const Node* node = root;
    for (const std::string& name : names) {
        // Catches a null root and a step that found nothing before the next step uses the pointer.
        // A miss on the last step leaves the loop as null.
        if (!node)
            return nullptr;
        node = node->getChildByName(name);
    }
    // An empty list of names never leaves the root, and that counts as no match, so the root
    // itself is not handed out.
    return node == root ? nullptr : const_cast<Node*>(node);
}

Node* getChildByNamePath(const Node* root, std::initializer_list<std::string> names)
{
    // The list's array lives until the call has returned, so the span over it stays valid.
    return getChildByNamePath(root, std::span<const std::string>(names.begin(), names.size()));
}

Node* getChildByNamePath(const Node* root, std::string_view path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        // For "base/btn" the first turn takes 4 characters from 0, then start becomes 5 and the
        // rest is taken. Empty pieces are kept: "a//b" looks for a child with an empty name in the
        // middle.
        names.emplace_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return getChildByNamePath(root, std::span<const std::string>(names));
}

Node* getChildByTagPath(const Node* root, std::span<const int> tags)
{
    const Node* node = root;
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    // As with names, an empty list of tags answers null and not the root.
    return node == root ? nullptr : const_cast<Node*>(node);
}

Node* getChildByTagPath(const Node* root, std::initializer_list<int> tags)
{
    return getChildByTagPath(root, std::span<const int>(tags.begin(), tags.size()));
}

namespace {

template <typename Match> Node* findBelow(const Node* root, const Match& match)
{
    if (!root)
        return nullptr;
    // Iterative, so that no tree depth can exhaust the stack.
    std::vector<Node*> pending(root->getChildren().rbegin(), root->getChildren().rend());
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (match(node))
            return node;
        // Pushed in reverse so that the first child is popped first. With children A and B, and C
        // below A, the order visited is A, C, B.
        pending.insert(pending.end(), node->getChildren().rbegin(), node->getChildren().rend());
    }
    return nullptr;
}

} // namespace

Node* findNodeByName(const Node* root, std::string_view name)
{
    // The qualified call skips any override of getName, so the name stored in Node is what gets
    // compared.
    return findBelow(root, [name](const Node* node) { return node->Node::getName() == name; });
}

Node* findNodeByTag(const Node* root, int tag)
{
    return findBelow(root, [tag](const Node* node) { return node->getTag() == tag; });
}

Node* replaceNode(Node* placeholder, Node* replacement, bool cleanup)
{
    // All refusals come before the first change, so a null answer means the tree is untouched.
    if (!placeholder || !replacement || placeholder == replacement || replacement->getParent())
        return nullptr;
    Node* parent = placeholder->getParent();
    if (!parent)
        return nullptr;
    // Keeps the placeholder alive to the end, as it is still read after the child list has
    // changed.
    RefPtr<Node> keep(placeholder);
    const int z = placeholder->getLocalZOrder();
    // The siblings that come after the placeholder at its z order: moved
    // behind the replacement so that it takes the placeholder's place.
    const auto& children = parent->getChildren();
    // Held by reference in a separate list, because adding a child changes the list being walked.
    // With A, P, B, C at one z order, B and C are collected; R is added last, B and C move behind
    // it, and removing P leaves A, R, B, C.
    std::vector<RefPtr<Node>> after;
    auto at = std::find(children.begin(), children.end(), placeholder);
    for (auto it = at + 1; it != children.end() && (*it)->getLocalZOrder() == z; ++it)
        after.emplace_back(*it);

    replacement->setPosition(placeholder->getPosition());
    if (replacement->getName().empty())
        replacement->setName(placeholder->getName());
    parent->addChild(replacement, z, placeholder->getTag());
    for (const RefPtr<Node>& sibling : after)
        if (sibling->getParent() == parent)
            parent->reorderChild(sibling.get(), z);
    if (placeholder->getParent() == parent)
        parent->removeChild(placeholder, cleanup);
    return replacement;
}

Node* replaceChildByTag(Node* parent, int tag, Node* replacement, bool cleanup)
{
    return parent ? replaceNode(parent->getChildByTag(tag), replacement, cleanup) : nullptr;
}

Node* replaceChildByName(Node* parent, const std::string& name, Node* replacement, bool cleanup)
{
    return parent ? replaceNode(parent->getChildByName(name), replacement, cleanup) : nullptr;
}

} // namespace engine::layout
