/*
 * Makes a character's figure from its id, choosing between a downloaded animation and a still
 * picture by looking the id up in one static table. The animated kind finds its motion file by the
 * two-digit id, then swaps the placeholder sprites inside it for pictures from the character's
 * image packs. The still kind takes the first picture it can get and wraps it in a node of the
 * scaled size. Both get the image id from OfficialChara and build pack paths and frame names with
 * the same two helpers, so a change to either naming scheme reaches both.
 */
#include "avatar/NpcBase.h"

#include "avatar/data/OfficialChara.h"
#include "core/Connect.h"
#include "data/DefinePath.h"
#include "data/ResourceManager.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The placeholders each animated figure fills from its image packs, by the
// size part of their names ("Ch01_" + size + ".png"): the main one from
// variant 1 (its sheet loaded first), then the others from their variants.
// They name sprites inside the downloaded animations, not files.
struct Placeholder {
    const char* size;
    // Picks both the pack (getBasePath) and the frame inside it (imageName).
    std::int32_t variant;
};

struct NpcPlaceholders {
    std::uint8_t id;
    // nullptr marks a figure that is animated but has nothing to swap, as id 10.
    const char* main;
    std::vector<Placeholder> more;
};

// Built on the first call. Having a row here is what makes an id animated, so a new animated
// figure needs one even without placeholders.
const std::vector<NpcPlaceholders>& placeholders()
{
    static const std::vector<NpcPlaceholders> table {
        { 1, "295x357", { { "279x332", 2 }, { "366x361", 3 } } },
        { 2, "488x959", {} },
        { 3, "398x985", {} },
        { 4, "217x381", {} },
        { 5, "435x1118", {} },
        { 6, "282x269", {} },
        { 7, "387x829", {} },
        { 8, "441x822", {} },
        { 9, "256x332", {} },
        { 10, nullptr, {} },
        { 11, "436x1042_2", { { "436x1042", 3 }, { "502x1043", 2 } } },
        { 12, "363x310", {} },
        { 18, "386x420", {} },
    };
    return table;
}

// The result points into the static table, so it stays valid; nullptr means a still picture.
const NpcPlaceholders* placeholdersOf(std::uint8_t id)
{
    for (const NpcPlaceholders& entry : placeholders()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Image id 5 and variant 2 give "npc_5_2.png".
std::string imageName(std::int32_t imageId, std::int32_t variant)
{
    return "npc_" + std::to_string(imageId) + "_" + std::to_string(variant) + ".png";
}

// Pads to two digits: 7 gives "07". The largest id, 255, still fits the buffer.
std::string twoDigits(std::uint8_t id)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(id));
    return text;
}

// The figure's motion folder below the writable directory; empty when the
// server's path would lead outside the game's files.
std::string motionDirectory(const std::string& nn)
{
    // For "07" this ends in "Ch07/", and the check runs on the whole path down to "Ch07.sam".
    const std::string relative = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_NPC_MOTION + "Ch" + nn + "/";
    return Connect::isSafeRelativePath(relative + "Ch" + nn + ".sam") ? relative : std::string();
}

} // namespace

bool NpcBase::isAnimated(std::uint8_t npcId)
{
    return placeholdersOf(npcId) != nullptr;
}

// An animated id whose motion cannot be loaded gives nothing; it does not fall back to the still
// picture.
NpcBase* NpcBase::create(std::uint8_t npcId, float scale)
{
    if (isAnimated(npcId))
        return NpcAnim::create(npcId, scale);
    return NpcImage::create(npcId, scale);
}

std::string NpcBase::getBasePath(std::int32_t imageId, std::int32_t variant)
{
    // Image id 12 and variant 3 give "12/12_3", without an extension. Two ids and a variant of 11
    // characters each still fit.
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d_%d", imageId, imageId, variant);
    return DefinePathUtil::getDefine().DEF_PATH_REFERENCE_NPC + text;
}

NpcAnim* NpcAnim::create(std::uint8_t npcId, float scale)
{
    auto* figure = new NpcAnim();
    return engine::autoreleaseIfInitialised(figure, figure->init(npcId, scale));
}

bool NpcAnim::hasMotion(std::uint8_t npcId)
{
    const std::string nn = twoDigits(npcId);
    const std::string relative = motionDirectory(nn);
    return !relative.empty()
        && engine::FileUtils::getInstance()->isFileExist(
            engine::FileUtils::getInstance()->getWritablePath() + relative + "Ch" + nn + ".sam");
}

// The order matters: the motion must be loaded before its sections can be checked and its
// placeholders replaced.
bool NpcAnim::init(std::uint8_t npcId, float scale)
{
    const std::string nn = twoDigits(npcId);
    const std::string relative = motionDirectory(nn);
    if (relative.empty())
        return false;
    m_motionDirectory = engine::FileUtils::getInstance()->getWritablePath() + relative;
    setMotionPath(m_motionDirectory);
    if (!AnimBase::init(m_motionDirectory + "Ch" + nn + ".sam",
            scale * engine::Director::getInstance()->getContentScaleFactor(), 0, nullptr))
        return false;
    // Section names start with a small "ch07_", while the file and the placeholders use "Ch07".
    m_prefix = "ch" + nn + "_";
    // The normal expression is what playMotion falls back to, so an animation without it is
    // refused.
    if (!hasSection(m_prefix + "normal"))
        return false;

    const NpcPlaceholders* entry = placeholdersOf(npcId);
    if (entry == nullptr || entry->main == nullptr)
        return true;
    // The motion goes by the character id, the pictures by the image id from its data; the two
    // need not be equal.
    const std::int32_t imageId = OfficialChara::getOfficialCharaData(npcId).imgId;
    const std::string pack = getBasePath(imageId, 1);
    // When the pack cannot be loaded, an empty name is handed on in place of the frame name.
    const std::string main
        = ResourceManager::getInstance()->addSpriteFrameFromServer(pack) ? imageName(imageId, 1) : std::string();
    const std::string placeholder = "Ch" + nn + "_";
    // For id 1, "Ch01_295x357.png" takes variant 1 here, then the loop gives "Ch01_279x332.png"
    // variant 2 and "Ch01_366x361.png" variant 3.
    replaceSprite(placeholder + entry->main + ".png", main, pack, true);
    for (const Placeholder& more : entry->more)
        replaceSprite(placeholder + more.size + ".png", imageName(imageId, more.variant),
            getBasePath(imageId, more.variant), true);
    return true;
}

bool NpcAnim::hasSection(const std::string& label) const
{
    const anim::AnimNode* node = getAnimNode();
    return node != nullptr && node->hasSection(label);
}

void NpcAnim::playExpression(const std::string& name)
{
    playMotionLabel(name);
}

// Takes the bare expression name: "happy" for id 3 plays the section "ch03_happy".
void NpcAnim::playMotionLabel(const std::string& label)
{
    // Held on the expression's last frame.
    AnimBase::playMotion(m_prefix + label, Once, AnimCallback(),
        AnimCallback([this](engine::Node*, std::string) { pauseMotion(); }));
}

void NpcAnim::playMotion(
    const std::string& label, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    // The fallback passes on neither the repeat type nor the callbacks.
    if (!hasSection(label)) {
        playMotionNormal();
        return;
    }
    AnimBase::playMotion(label, repeat, startCallbacks, endCallbacks);
}

NpcImage* NpcImage::create(std::uint8_t npcId, float scale)
{
    auto* figure = new NpcImage();
    return engine::autoreleaseIfInitialised(figure, figure->init(npcId, scale));
}

bool NpcImage::init(std::uint8_t npcId, float scale)
{
    if (!Node::init())
        return false;
    const std::int32_t imageId = OfficialChara::getOfficialCharaData(npcId).imgId;
    const std::string frame = imageName(imageId, 1);
    // The frame is looked up before use, so a pack that loads but lacks it still leads to the file
    // picture below.
    if (ResourceManager::getInstance()->addSpriteFrameFromServer(getBasePath(imageId, 1))
        && engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr)
        m_sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (m_sprite == nullptr)
        m_sprite = engine::Sprite::create("Flash/Npc/" + std::to_string(npcId) + "/Stand.png");
    // Neither picture: an empty figure, so the screen still lays out.
    if (m_sprite == nullptr)
        m_sprite = engine::Sprite::create();
    // The scale goes on the sprite, not on this node, so the content size is multiplied by hand. A
    // 200x400 picture at 0.5 makes a 100x200 figure with the sprite centred at (50, 100).
    m_sprite->setScale(scale);
    const engine::Size unscaled = m_sprite->getContentSize();
    const engine::Size size(unscaled.width * scale, unscaled.height * scale);
    m_sprite->setPosition(size.width / 2, size.height / 2);
    addChild(m_sprite);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Makes the anchor count, so a position set by the caller is the figure's centre.
    setIgnoreAnchorPointForPosition(false);
    return true;
}

bool NpcImage::isFlipX() const
{
    return m_sprite->isFlippedX();
}

// Mirrors the sprite alone; the figure's size and place stay as they are.
void NpcImage::setFlipX(bool flip)
{
    m_sprite->setFlippedX(flip);
}
