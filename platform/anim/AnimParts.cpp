#include "anim/AnimParts.h"

#include "engine/Node.h"

namespace anim {

// Sprites are not on this branch yet: a part is a plain node that keeps its
// geometry; the image is known to the animation node only.
PartView PartView::create(const std::string& name)
{
    PartView view;
    view.m_node = engine::Node::create();
    view.m_node->setName(name);
    return view;
}

void PartView::showFile(const std::string& fullPath) { (void)fullPath; }

void PartView::showFrame(const std::string& frameName) { (void)frameName; }

void PartView::showTexture(engine::Texture2D* texture) { (void)texture; }

void PartView::showNothing() { }

} // namespace anim
