/*
 * Wraps one AnimBase child, loaded and dressed for its kind at creation and set moving only by a
 * separate playAnim call.
 */
#include "shop/screens/PaymentCampaignAnim.h"

#include "ui/AnimBase.h"

PaymentCampaignAnim* PaymentCampaignAnim::create(std::uint8_t kind)
{
    auto* mark = new PaymentCampaignAnim();
    return engine::autoreleaseIfInitialised(mark, mark->init(kind));
}

bool PaymentCampaignAnim::init(std::uint8_t kind)
{
    if (!engine::Node::init())
        return false;
    m_anim = AnimBase::create(kFile, 1, 0, nullptr);
    // A missing animation is no failure: the node exists with a null m_anim, and playAnim then
    // does nothing.
    if (!m_anim)
        return true;
    addChild(m_anim);
    if (kind == 1)
        m_anim->replaceSprite("Campaign/Campaign_118x74.png", "Flash/Campaign/CampaignText2.png", false);
    return true;
}

void PaymentCampaignAnim::playAnim()
{
    if (m_anim)
        m_anim->playMotion(kSection, true, nullptr);
}
