/*
 * Draws the wave counter on one of two strips that lie on the same spot, and appends treasure
 * icons to them. The state selects the strip; a change squeezes one to zero width and then widens
 * the other. setWave returns to the normal strip and setRareWave goes to the red one, which exists
 * when init was told of a rare wave. Icons on the normal strip are remembered, because each one's
 * place follows from the one before it.
 */
#include "battle/view/BattleObjectWave.h"

#include "reward/data/RewardOperation.h"
#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFontSize = 9;
constexpr float kFlipSeconds = 0.2f;
// Half of 320 less 5, so 155 wide and 17 high.
const engine::Size kMountSize(320 * 0.5f - 5, 17);
const engine::Size kMountImage(47, 32);
// The stretchable middle starts at (22, 15) and measures 3 by 2, which leaves equal borders in the
// 47 by 32 image: 22 + 3 + 22 and 15 + 2 + 15.
const engine::Vec2 kMountCap(22, 15);
const engine::Size kMountCapSize(3, 2);

constexpr const char* kIconNormal = "Parts/Battle/TreasureIconNormalRarity.png";
constexpr const char* kIconMiddle = "Parts/Battle/TreasureIconMiddleRarity.png";
constexpr const char* kIconHigh = "Parts/Battle/TreasureIconHighRarity.png";
constexpr const char* kIconBoss = "Parts/Battle/TreasureIconBoss.png";

} // namespace

BattleObjectWave* BattleObjectWave::create(std::uint16_t wave, std::uint16_t waveMax, bool hasRareWave)
{
    auto* strip = new BattleObjectWave();
    return engine::autoreleaseIfInitialised(strip, strip->init(wave, waveMax, hasRareWave));
}

bool BattleObjectWave::init(std::uint16_t wave, std::uint16_t waveMax, bool hasRareWave)
{
    if (!Node::init())
        return false;
    // Set before setWave below, which then finds the state unchanged and starts no flip. The
    // maximum must be in place too, as setWave prints it.
    m_state = State::Normal;
    m_waveMax = waveMax;
    m_icons.clear();

    m_mount = Layout::makeScale9Sprite(
        kMountSize, kMountImage, kMountCap, kMountCapSize, "Telescopic/Battle/BattleWaveMount.png");
    m_mount->setPosition({ kMountSize.width * 0.5f, kMountSize.height * 0.5f });
    addChild(m_mount);

    m_label = engine::Label::createWithTTF("WAVE 000/000", kFont, kFontSize);
    m_label->setTextColor(engine::Color4B(160, 82, 45, 255));
    m_label->setAnchorPoint({ 0, 0.5f });
    m_label->setPosition({ 5, 4.5f });
    m_mount->addChild(m_label);
    setWave(wave);

    setContentSize(kMountSize);
    setAnchorPoint({ 0.5f, 0.5f });

    if (hasRareWave) {
        m_rareMount = Layout::makeScale9Sprite(
            kMountSize, kMountImage, kMountCap, kMountCapSize, "Telescopic/Battle/BattleWaveMountRed.png");
        m_rareMount->setPosition(m_mount->getPosition());
        // Starts at zero width and hidden, the same condition a finished flip leaves a strip in.
        m_rareMount->setScaleX(0);
        m_rareMount->setVisible(false);
        addChild(m_rareMount);
        engine::Label* rare = engine::Label::createWithTTF("レアボス", kFont, kFontSize);
        rare->setTextColor(engine::Color4B(255, 255, 0, 255));
        rare->setAnchorPoint(m_label->getAnchorPoint());
        rare->setPosition(m_label->getPosition());
        m_rareMount->addChild(rare);
    }
    return true;
}

void BattleObjectWave::setWave(std::uint16_t wave)
{
    setState(State::Normal);
    char text[32];
    // The wave is padded to three places and the maximum is not: 3 of 12 gives "WAVE   3/12". Two
    // 16-bit numbers need at most 16 characters, so the buffer suffices.
    std::snprintf(text, sizeof text, "WAVE %3d/%d", int { wave }, int { m_waveMax });
    m_label->setString(text);
}

void BattleObjectWave::setRareWave()
{
    setState(State::Rare);
}

engine::Scale9Sprite* BattleObjectWave::stripOf(State state) const
{
    return state == State::Rare && m_rareMount ? m_rareMount : m_mount;
}

void BattleObjectWave::setState(State state)
{
    if (state == m_state)
        return;
    // Recorded even without a red strip, so getState can answer Rare while the normal strip stays
    // up.
    m_state = state;
    if (!m_rareMount)
        return;
    engine::Scale9Sprite* leaving = state == State::Rare ? m_mount : m_rareMount;
    engine::Scale9Sprite* coming = stripOf(state);
    // Both strips may still be mid-flip. Stopping them drops the queued callback that would bring
    // back the wrong strip, and the new flip goes on from the widths reached so far.
    leaving->stopAllActions();
    coming->stopAllActions();
    leaving->runAction(engine::Sequence::create(engine::ScaleTo::create(kFlipSeconds, 0, 1), engine::Hide::create(),
        engine::CallFunc::create([coming] {
            coming->setVisible(true);
            coming->runAction(engine::ScaleTo::create(kFlipSeconds, 1, 1));
        })));
}

engine::Vec2 BattleObjectWave::getAddPos() const
{
    // A quest without a rare wave has no red strip: its icons stay on the normal one.
    if (m_state == State::Rare && m_rareMount) {
        const engine::Size size = m_rareMount->getContentSize();
        // A fixed spot, 93 by 8.5 on the 155 by 17 strip; boss icons do not line up in a row.
        return { size.width * 0.6f, size.height * 0.5f };
    }
    if (m_icons.empty()) {
        const engine::Sprite* probe = engine::Sprite::create(kIconNormal);
        const float w = probe ? probe->getContentSize().width : 0;
        // The first icon's left edge lies 2.5 past the label. With a label 60 wide and icons 16
        // wide its centre is at 5 + 60 + 8 + 2.5 = 75.5, and the next one's at 75.5 + 12 = 87.5.
        return { m_label->getPositionX() + m_label->getContentSize().width + w * 0.5f + 2.5f,
            m_mount->getContentSize().height * 0.5f };
    }
    const engine::Sprite* last = m_icons.back();
    // Icons overlap by a quarter of their width.
    return { last->getPositionX() + last->getContentSize().width * 0.75f, last->getPositionY() };
}

engine::Vec2 BattleObjectWave::getAddPosToWorld() const
{
    return convertToWorldSpace(getAddPos());
}

void BattleObjectWave::addTreasureNormal(std::uint8_t rarity)
{
    const char* image = nullptr;
    switch (RewardOperation::getTreasureId(rarity)) {
    case 1: image = kIconNormal; break;
    case 2: image = kIconMiddle; break;
    case 3: image = kIconHigh; break;
    default: return;
    }
    engine::Sprite* icon = engine::Sprite::create(image);
    if (!icon)
        return;
    // The place is asked for before the icon joins m_icons, or it would count as its own
    // predecessor.
    icon->setPosition(getAddPos());
    m_mount->addChild(icon);
    m_icons.push_back(icon);
    icon->runAction(engine::JumpBy::create(0.4f, engine::Vec2(0, 0), 5, 2));
}

void BattleObjectWave::addTreasureRare()
{
    if (!m_rareMount)
        return;
    engine::Sprite* icon = engine::Sprite::create(kIconBoss);
    if (!icon)
        return;
    icon->setPosition(getAddPos());
    // Left out of m_icons, since the next normal icon would otherwise be placed after this one.
    m_rareMount->addChild(icon);
    icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.3f), engine::ScaleTo::create(0.25f, 1.0f)));
}
