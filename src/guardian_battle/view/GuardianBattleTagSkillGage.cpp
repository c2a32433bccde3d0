/*
 * Draws the gauge as two sprites standing on the same bottom edge, the upper one cut to the
 * current percentage. setTagPoint stores the percentage that halfPlay later tests, so the gauge
 * has to be filled before a blink can start. Dropping below full ends a running blink.
 */
#include "guardian_battle/view/GuardianBattleTagSkillGage.h"

#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kFull = 100;

} // namespace

GuardianBattleTagSkillGage* GuardianBattleTagSkillGage::create(float scale)
{
    auto* gage = new GuardianBattleTagSkillGage();
    if (gage->init(scale)) {
        gage->autorelease();
        return gage;
    }
    delete gage;
    return nullptr;
}

bool GuardianBattleTagSkillGage::init(float scale)
{
    if (!Node::init())
        return false;
    engine::Sprite* empty = engine::Sprite::create(kEmptyImage);
    m_full = engine::Sprite::create(kFullImage);
    if (!empty || !m_full)
        return false;
    const engine::Size size = empty->getContentSize();
    setContentSize(engine::Size(size.width * scale, size.height * scale));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    for (engine::Sprite* sprite : { empty, m_full }) {
        sprite->setScale(scale);
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
        sprite->setPosition(getContentSize().width / 2, 0);
        addChild(sprite);
    }
    setTagPoint(0);
    return true;
}

void GuardianBattleTagSkillGage::setTagPoint(std::uint8_t percent)
{
    m_percent = std::min(percent, kFull);
    if (m_percent < kFull)
        halfCancel();
    // Measured on the texture, because setTextureRect changes the sprite's own content size and a
    // second call would then cut an already cut height. For a texture 200 high at 25 percent,
    // height is 50 and the rectangle starts at 150.
    const engine::Size size = m_full->getTexture() ? m_full->getTexture()->getContentSize() : m_full->getContentSize();
    const float height = size.height * static_cast<float>(m_percent) / kFull;
    // The fill rises from the bottom: the picture's lower part, taken from its top down in texture space.
    m_full->setTextureRect(engine::Rect(0, size.height - height, size.width, height));
}

void GuardianBattleTagSkillGage::halfPlay()
{
    if (m_percent < kFull || m_halfPlaying)
        return;
    m_halfPlaying = true;
    // One blink takes 0.6 seconds and repeats until the action is stopped by its tag.
    engine::Action* blink = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.3f, 120), engine::FadeTo::create(0.3f, 255)));
    blink->setTag(kHalfActionTag);
    m_full->runAction(blink);
}

void GuardianBattleTagSkillGage::halfCancel()
{
    // Tests the blink flag and not the percentage, since setTagPoint has already lowered m_percent
    // when it calls this.
    if (!m_halfPlaying)
        return;
    m_halfPlaying = false;
    m_full->stopAllActionsByTag(kHalfActionTag);
    // The fade may be stopped halfway, so full opacity is put back by hand.
    m_full->setOpacity(255);
}
