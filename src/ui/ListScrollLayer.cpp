/*
 * Sets up the scroll view first, then measures the entries, stacks them in a container and hands
 * that over as the content. Entries without a sprite are skipped in both passes, so their spaces
 * don't count either.
 */
#include "ui/ListScrollLayer.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

ListScrollLayer* ListScrollLayer::create(const std::vector<ListScrollModel>& entries, const engine::Size& viewSize)
{
    auto* layer = new ListScrollLayer();
    return engine::autoreleaseIfInitialised(
        layer, layer->initWithViewSize(viewSize, nullptr) && layer->init(entries));
}

ListScrollLayer::~ListScrollLayer() = default;

bool ListScrollLayer::init(const std::vector<ListScrollModel>& entries)
{
    float height = 0;
    for (const ListScrollModel& entry : entries) {
        if (entry.sprite)
            height += entry.sprite->getContentSize().height + entry.spaceAbove + entry.spaceBelow;
    }
    engine::LayerColor* container = engine::LayerColor::create();
    container->setAnchorPoint(engine::Vec2::ZERO);
    container->setContentSize(engine::Size(engine::Director::getInstance()->getVisibleSize().width, height));
    // Starts at the top edge and moves down, as y grows upwards. Two sprites 100 high with 10
    // above and 20 below make 260: the first is centred at 200, the second at 70, and y ends at 0.
    float y = height;
    for (const ListScrollModel& entry : entries) {
        engine::Node* sprite = entry.sprite.get();
        if (!sprite)
            continue;
        const float half = sprite->getContentSize().height * 0.5f;
        sprite->setPosition(engine::Vec2(container->getContentSize().width * 0.5f, y - half - entry.spaceAbove));
        container->addChild(sprite);
        y = sprite->getPositionY() - half - entry.spaceBelow;
    }
    setContainer(container);
    setContentSize(container->getContentSize());
    return true;
}
