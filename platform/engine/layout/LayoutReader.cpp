#include "engine/layout/LayoutReader.h"

#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/layout/LayoutBuilders.h"

namespace engine::layout {

namespace {

void applyCommon(const NodeSpec& spec, Node* node)
{
    if (spec.size && !detail::takesSizeItself(spec.kind))
        node->setContentSize(*spec.size);
    if (spec.anchor)
        node->setAnchorPoint(*spec.anchor);
    if (spec.position)
        node->setPosition(*spec.position);
    node->setName(spec.name);
    node->setTag(spec.tag);
    node->setScale(spec.scale.x, spec.scale.y);
    node->setRotation(spec.rotation);
    node->setVisible(spec.visible);
    if (spec.cascadeOpacity)
        node->setCascadeOpacityEnabled(*spec.cascadeOpacity);
    if (spec.cascadeColor)
        node->setCascadeColorEnabled(*spec.cascadeColor);
    node->setOpacity(spec.opacity);
    node->setColor(spec.color);
}

// Builds the tree without recursion, so that the depth the format allows
// never weighs on the stack (the parser has bounded it anyway).
Node* build(const NodeSpec& rootSpec)
{
    Node* root = detail::makeNode(rootSpec);
    applyCommon(rootSpec, root);
    struct Pending {
        const NodeSpec* spec;
        Node* node;
    };
    std::vector<Pending> pending { { &rootSpec, root } };
    while (!pending.empty()) {
        Pending item = pending.back();
        pending.pop_back();
        for (const NodeSpec& childSpec : item.spec->children) {
            Node* child = detail::makeNode(childSpec);
            applyCommon(childSpec, child);
            detail::addToParent(*item.spec, item.node, child, childSpec.z);
            pending.push_back({ &childSpec, child });
        }
    }
    return root;
}

} // namespace

Node* createNodeFromSpec(const NodeSpec& spec)
{
    return build(spec);
}

Node* createNodeFromString(std::string_view json, std::string* error)
{
    auto spec = parseLayout(json, error);
    return spec ? build(*spec) : nullptr;
}

Node* createNode(const std::string& path, std::string* error)
{
    auto fail = [&](std::string text) -> Node* {
        if (error)
            *error = std::move(text);
        return nullptr;
    };
    FileUtils* files = FileUtils::getInstance();
    std::string full = path.empty() ? std::string() : files->fullPathForFilename(path);
    if (full.empty() || !files->isFileExist(full))
        return fail("\"" + path + "\" is not found");
    std::int64_t size = files->getFileSize(full);
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes)
        return fail("\"" + path + "\" cannot be read or is too large");
    std::string problem;
    Node* root = createNodeFromString(files->getStringFromFile(full), &problem);
    if (!root)
        return fail("\"" + path + "\": " + problem);
    return root;
}

} // namespace engine::layout
