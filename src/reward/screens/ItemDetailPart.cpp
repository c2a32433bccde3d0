/*
 * Holds what detail pages share: the installed makers for owned things, and the assembly of one
 * page into a single layer. createLayer() asks the derived page for foot, head and figure and
 * places them over a cut of the background. A figure that is not ready is asked for again through
 * redrawAvatar(), which works on the layer kept in m_layer.
 */
#include "reward/screens/ItemDetailPart.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <utility>

namespace {

struct PageMakers {
    ItemDetailPart::GuardianPageMaker guardian;
    ItemDetailPart::EquipmentPageMaker equipment;
};

PageMakers& pageMakers()
{
    static PageMakers makers;
    return makers;
}

} // namespace

ItemDetailPart* ItemDetailPart::createWithType(std::uint32_t detailId, ::UserGuardian* guardian)
{
    const GuardianPageMaker& maker = pageMakers().guardian;
    // A missing record or a maker not yet installed both give null.
    return guardian && maker ? maker(detailId, guardian) : nullptr;
}

ItemDetailPart* ItemDetailPart::createWithType(std::uint32_t detailId, UserEquipment* item)
{
    const EquipmentPageMaker& maker = pageMakers().equipment;
    return item && maker ? maker(detailId, item) : nullptr;
}

void ItemDetailPart::setGuardianPageMaker(GuardianPageMaker maker) { pageMakers().guardian = std::move(maker); }

void ItemDetailPart::setEquipmentPageMaker(EquipmentPageMaker maker) { pageMakers().equipment = std::move(maker); }

bool ItemDetailPart::init(std::uint32_t detailId)
{
    if (!Node::init())
        return false;
    m_detailId = detailId;
    return true;
}

engine::Layer* ItemDetailPart::createLayer(float height)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (height == 0)
        height = visible.height - kDefaultLayerMargin;
    engine::Layer* layer = engine::Layer::create();
    if (!layer)
        return nullptr;
    layer->setContentSize({ visible.width, height });
    // Held by reference because a late figure is added to it long after this method returns.
    m_layer = engine::RefPtr<engine::Layer>(layer);

    if (engine::Sprite* bg = engine::Sprite::create(kBackground)) {
        const engine::Size image = bg->getContentSize();
        // The cut is centred across and skips the top strip the layer does not cover: a 640 wide
        // image on a 320 by 568 screen with height 480 is cut from x 160, y 88.
        const engine::Rect cut((image.width - visible.width) / 2, visible.height - height, visible.width, height);
        if (engine::Sprite* part = engine::Sprite::createWithTexture(bg->getTexture(), cut)) {
            part->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            part->setPosition(0, 0);
            layer->addChild(part);
        }
    }
    // Made before the figure, whose position depends on the foot's height; order 1 keeps it above
    // head and figure.
    m_layerFoot = makeDetailFoot(true, true);
    if (m_layerFoot) {
        m_layerFoot->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        m_layerFoot->setPosition(0, 0);
        layer->addChild(m_layerFoot, 1);
    }
    if (engine::Node* head = makeDetailHead(true, true)) {
        head->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        head->setPosition(0, height);
        layer->addChild(head);
    }
    if (engine::Node* figure = makeChar())
        placeFigure(figure);
    else
        scheduleOnce([this](float) { redrawAvatar(); }, kRedrawSeconds, kRedrawKey);
    return layer;
}

void ItemDetailPart::redrawAvatar()
{
    if (!m_layer)
        return;
    // Each miss books one more single try, so the chain ends by itself when a figure comes.
    if (engine::Node* figure = makeChar())
        placeFigure(figure);
    else
        scheduleOnce([this](float) { redrawAvatar(); }, kRedrawSeconds, kRedrawKey);
}

void ItemDetailPart::placeFigure(engine::Node* figure)
{
    // A foot of 210 puts the figure at 210 + 100 = 310; without a foot it stands at 100.
    const float footHeight = m_layerFoot ? m_layerFoot->getContentSize().height : 0;
    figure->setPosition(m_layer->getContentSize().width / 2, footHeight + kFigureAboveFoot);
    m_layer->addChild(figure);
}
