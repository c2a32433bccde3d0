/*
 * Moves a strip of three picture copies sideways and puts it back by one picture width before its
 * end comes into view. Scene events call scrollStart and scrollStop, while the movement itself
 * happens in updateScroll, which the owner has to call with the frame time. m_scrolling guards the
 * messages to the avatars, so they hear of changes and not of repeated calls. The picture comes
 * from a downloaded sheet, or from a bundled file when getFrameName answers an empty name.
 */
#include "battle/view/BattleObjectBg.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"
#include "data/DefinePath.h"
#include "data/ResourceManager.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr std::uint16_t kFilterScene = 2;

} // namespace

BattleObjectBg* BattleObjectBg::create(std::uint32_t bgId, std::uint8_t direction)
{
    auto* background = new BattleObjectBg();
    return engine::autoreleaseIfInitialised(background, background->init(bgId, direction));
}

bool BattleObjectBg::init(std::uint32_t bgId, std::uint8_t direction)
{
    if (!Node::init())
        return false;
    m_remaining = 0;
    m_scrolling = false;
    // A value other than Right is taken as Left, so the later tests meet just these two.
    m_direction = direction == Right ? Right : Left;

    m_strip = engine::Node::create();
    m_strip->setAnchorPoint({ 0.5f, 0.5f });
    addChild(m_strip);

    const std::string frame = getFrameName(bgId);
    const auto picture = [&frame] {
        return frame.empty() ? engine::Sprite::create(kFallbackPicture) : engine::Sprite::createWithSpriteFrameName(frame);
    };
    engine::Sprite* copies[3] = { picture(), picture(), picture() };
    // The first copy sets the measure for all three. Without it width and speed are 0, and the
    // strip does not move.
    const engine::Size size = copies[0] ? copies[0]->getContentSize() : engine::Size();
    const float w = size.width;
    const float h = size.height;
    // Neighbouring copies overlap by one point so no seam shows.
    m_strip->setContentSize({ 3 * w - 2, h });
    // Middle, right and left copy. For a picture 100 wide the strip is 298 wide and the centres
    // are at 149, 248 and 50: 99 apart, which gives the one point of overlap.
    const engine::Vec2 places[3] = { { (3 * w - 2) * 0.5f, h * 0.5f }, { (3 * w - 2) - w * 0.5f, h * 0.5f },
        { w * 0.5f, h * 0.5f } };
    for (int i = 0; i < 3; ++i) {
        if (!copies[i])
            continue;
        copies[i]->setAnchorPoint({ 0.5f, 0.5f });
        copies[i]->setPosition(places[i]);
        m_strip->addChild(copies[i]);
    }
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    // Centres the strip on the node, so at rest the middle copy fills it and one copy waits on
    // each side.
    m_strip->setPosition({ w / 2, h / 2 });
    m_pictureWidth = w;
    // Half a picture width per second, with the sign giving the direction.
    m_speed = m_direction == Right ? w * 0.5f : -w * 0.5f;

    MyListener* scene = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterScene, 0));
    addChild(scene);
    // The scene's start carries no time, so this scroll runs until ScrollEnd arrives.
    scene->setCallBack(BattleEventName::ScrollStart, std::function<void()>([this] { scrollStart(0); }));
    scene->setCallBack(BattleEventName::ScrollEnd, std::function<void()>([this] { scrollStop(); }));
    return true;
}

std::string BattleObjectBg::getFrameName(std::uint32_t bgId)
{
    return getServerSheetFrame(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_BATTLE_BG, bgId, "battle_bg_");
}

std::string BattleObjectBg::getServerSheetFrame(
    const std::string& pathPrefix, std::uint32_t id, const std::string& framePrefix)
{
    const std::string n = std::to_string(id);
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(pathPrefix + n + "/" + n))
        return {};
    const std::string frame = framePrefix + n + ".png";
    // The lookup works only after the sheet has been added above. An empty answer sends init to
    // the fallback picture.
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) ? frame : std::string();
}

void BattleObjectBg::preload(std::uint32_t bgId)
{
    // Adding the sheet puts its texture in the cache; a frame name is no file.
    getFrameName(bgId);
}

void BattleObjectBg::emitToAvatars(const char* name)
{
    BattleRootEmitter::getInstance()->emitListener(name, BattleRootEmitter::kFilterAvatar, 0);
}

void BattleObjectBg::scrollStart(float seconds)
{
    m_remaining = seconds;
    // Tested before the flag is set, so a second start sends the avatars nothing.
    if (!m_scrolling)
        emitToAvatars(BattleEventName::ScrollStart);
    m_scrolling = true;
}

void BattleObjectBg::scrollStop()
{
    m_remaining = 0;
    // A stop while the strip stands still sends nothing either.
    if (m_scrolling)
        emitToAvatars(BattleEventName::ScrollEnd);
    m_scrolling = false;
}

void BattleObjectBg::updateScroll(float dt)
{
    if (!m_scrolling)
        return;
    engine::Vec2 position = m_strip->getPosition();
    position.x += m_speed * dt;
    const float w = m_pictureWidth;
    // For a width of 100 the strip starts at 50: going right it jumps from 150 to 50, going left
    // from -50 to 50. The overshoot is kept, so the speed stays even. One jump per call is enough
    // while dt is below 2 seconds.
    if (m_direction == Right && position.x >= 1.5f * w)
        position.x -= w;
    else if (m_direction == Left && position.x <= -0.5f * w)
        position.x += w;
    m_strip->setPosition(position);
    // 0 means without end, so only a positive rest is counted down. The strip has already moved
    // for this frame when the end is announced.
    if (m_remaining > 0) {
        m_remaining -= dt;
        if (m_remaining <= 0) {
            m_scrolling = false;
            emitToAvatars(BattleEventName::ScrollEnd);
        }
    }
}
