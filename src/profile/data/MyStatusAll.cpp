/*
 * Turns the own-status answer into a node that owns the partner's avatar view as its child, so the
 * plain pointer lasts as long as the node.
 */
#include "profile/data/MyStatusAll.h"

#include "avatar/data/UserAvatarBase.h"

#include "core/ServerResponse.h"

MyStatusAll* MyStatusAll::create(const VariantMap& map)
{
    auto* status = new MyStatusAll();
    return engine::autoreleaseIfInitialised(status, status->init(map));
}

bool MyStatusAll::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_partner = UserAvatarView::create(ServerResponse::getMap(map, kPartnerKey));
    if (m_partner)
        addChild(m_partner);
    return true;
}
