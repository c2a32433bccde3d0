/*
 * Makes, swaps and sizes the nine-slice nodes that draw a widget. A renderer from makeScale9 has
 * no parent until replaceRenderer adds it, and fitRenderer sets a preferred size but leaves
 * applying the scale to its caller.
 */
#include "engine/ui/detail/Renderers.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine::ui::detail {

Scale9Sprite* makeScale9(const std::string& file, Widget::TextureResType type, const Rect& capInsets)
{
    Scale9Sprite* renderer = nullptr;
    if (!file.empty()) {
        if (type == Widget::TextureResType::PLIST)
            renderer = Scale9Sprite::createWithSpriteFrameName(file, capInsets);
        else
            renderer = Scale9Sprite::create(capInsets, file);
    }
    // Covers both an empty name and a picture that could not be made.
    if (!renderer)
        renderer = Scale9Sprite::create();
    renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return renderer;
}

Scale9Sprite* replaceRenderer(Node* parent, Scale9Sprite* old, Scale9Sprite* fresh, int localZOrder)
{
    // Colour and opacity carry over too, and the old local z overrides the argument. All is read
    // before the removal, which may free the old node.
    if (old) {
        fresh->setGlobalZOrder(old->getGlobalZOrder());
        fresh->setTag(old->getTag());
        fresh->setName(old->getName());
        fresh->setVisible(old->isVisible());
        fresh->setColor(old->getColor());
        fresh->setOpacity(old->getOpacity());
        localZOrder = old->getLocalZOrder();
        old->removeFromParentAndCleanup(true);
    }
    parent->addChild(fresh, localZOrder);
    return fresh;
}

Vec2 fitRenderer(Scale9Sprite* renderer, bool scale9, const Size& size)
{
    if (scale9) {
        renderer->setPreferredSize(size);
        return Vec2::ONE;
    }
    Size original = renderer->getOriginalSize();
    // Undoes a size left from nine-slice mode, so the scale starts from the picture: 50 x 20
    // fitted to 100 x 60 returns (2, 3). An axis of zero length keeps scale 1, avoiding a division
    // by zero.
    renderer->setPreferredSize(original);
    float scaleX = original.width > 0 ? size.width / original.width : 1;
    float scaleY = original.height > 0 ? size.height / original.height : 1;
    return { scaleX, scaleY };
}

bool switchScale9(Widget* widget, bool enabled, bool& scale9, bool& ignoreBeforeScale9)
{
    // Without this exit, enabling twice would overwrite the remembered setting with the false that
    // the first call put in place.
    if (enabled == scale9)
        return false;
    scale9 = enabled;
    if (enabled) {
        ignoreBeforeScale9 = widget->isIgnoreContentAdaptWithSize();
        widget->ignoreContentAdaptWithSize(false);
    } else {
        widget->ignoreContentAdaptWithSize(ignoreBeforeScale9);
    }
    return true;
}

} // namespace engine::ui::detail
