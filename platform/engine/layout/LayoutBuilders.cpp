#include "engine/layout/LayoutBuilders.h"

#include "engine/Layer.h"
#include "engine/Node.h"

namespace engine::layout::detail {

Node* makeNode(const NodeSpec& spec)
{
    switch (spec.kind) {
    case Kind::LayerColor: {
        LayerColor* layer = LayerColor::create(Color4B(spec.color, spec.opacity));
        return layer;
    }
    case Kind::Node:
    case Kind::Sprite:
    case Kind::NineSlice:
    case Kind::Text:
    case Kind::Button:
    case Kind::ImageView:
    case Kind::ScrollView:
        break;
    }
    return Node::create();
}

void addToParent(const NodeSpec& parentSpec, Node* parent, Node* child, int z)
{
    (void)parentSpec;
    parent->addChild(child, z, child->getTag());
}

} // namespace engine::layout::detail
