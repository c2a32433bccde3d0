#pragma once

#include <string>

namespace engine {
class Node;
class Texture2D;
} // namespace engine

namespace anim {

// The node that shows one part of an animation (internal to platform/anim).
// The node belongs to its parent once added; the view only points at it.
class PartView final {
public:
    static PartView create(const std::string& name);

    engine::Node* node() const { return m_node; }
    void showFile(const std::string& fullPath);
    void showFrame(const std::string& frameName);
    void showTexture(engine::Texture2D* texture);
    void showNothing();

private:
    engine::Node* m_node { nullptr };
};

} // namespace anim
