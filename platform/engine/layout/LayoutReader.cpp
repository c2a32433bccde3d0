/*
 * Loads a layout in stages, each with its own entry point: createNode finds and reads the file,
 * createNodeFromString parses the text, and createNodeFromSpec turns a description into nodes.
 * Building starts after the whole text has been accepted, so malformed input creates no nodes.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/layout/LayoutBuilders.h"

namespace engine::layout {

namespace {

// Optional fields that are unset leave what the builder or the node class chose. Must run before
// the node is attached, since addToParent reads the tag back from it.
void applyCommon(const NodeSpec& desc, Node* node)
{
    if (desc.size && !detail::takesSizeItself(desc.kind))
        node->setContentSize(*desc.size);
    if (desc.anchor)
        node->setAnchorPoint(*desc.anchor);
    if (desc.position)
        node->setPosition(*desc.position);
    node->setName(desc.name);
    node->setTag(desc.tag);
    node->setScale(desc.scale.x, desc.scale.y);
    node->setRotation(desc.rotation);
    node->setVisible(desc.visible);
    if (desc.cascadeOpacity)
        node->setCascadeOpacityEnabled(*desc.cascadeOpacity);
    if (desc.cascadeColor)
        node->setCascadeColorEnabled(*desc.cascadeColor);
    node->setOpacity(desc.opacity);
    node->setColor(desc.color);
}

// Builds the tree without recursion, so that the depth the format allows
// never weighs on the stack (the parser has bounded it anyway).
Node* build(const NodeSpec& rootSpec)
{
    Node* root = detail::makeNode(rootSpec);
    applyCommon(rootSpec, root);
    struct Pending {
        // Points into the caller's description, which must therefore stay unchanged while the tree
        // is built.
        const NodeSpec* desc;
        Node* node;
    };
    std::vector<Pending> pending { { &rootSpec, root } };
    while (!pending.empty()) {
        // A copy, because the push_back below may move the vector's storage.
        Pending item = pending.back();
        pending.pop_back();
        for (const NodeSpec& childSpec : item.desc->children) {
            Node* child = detail::makeNode(childSpec);
            applyCommon(childSpec, child);
            detail::addToParent(*item.desc, item.node, child, childSpec.z);
            // Subtrees are finished last child first, but siblings have already been attached in
            // file order, so their drawing order is unaffected.
            pending.push_back({ &childSpec, child });
        }
    }
    return root;
}

} // namespace

Node* createNodeFromSpec(const NodeSpec& desc)
{
    return build(desc);
}

Node* createNodeFromString(std::string_view json, std::string* error)
{
    auto desc = parseLayout(json, error);
    return desc ? build(*desc) : nullptr;
}

Node* createNode(const std::string& path, std::string* error)
{
    auto fail = [&](std::string text) -> Node* {
        if (error)
            *error = std::move(text);
        return nullptr;
    };
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForResource(path);
    if (full.empty())
        return fail("\"" + path + "\" is not found");
    // Asked before reading, so that an oversized file is not loaded into memory. The parser checks
    // the length again for text that is passed in directly.
    std::int64_t size = files->getFileSize(full);
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes)
        return fail("\"" + path + "\" cannot be read or is too large");
    // A local string, so the path can be put in front even when the caller wants no error:
    // "a.csb": root.kind is missing.
    std::string problem;
    Node* root = createNodeFromString(files->getStringFromFile(full), &problem);
    if (!root)
        return fail("\"" + path + "\": " + problem);
    return root;
}

} // namespace engine::layout
