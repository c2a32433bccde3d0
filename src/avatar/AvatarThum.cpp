/*
 * Draws an avatar's bust off screen once and hands it out as an ordinary sprite. The makeThum
 * variants try the cache and fall back to makeThumOverride, which returns a hidden sprite at once
 * and lets the resource loader's callbacks fill it through drawBust. Only the callback for a
 * complete set writes to the cache, so a later makeThum with the same look can skip the drawing.
 */
#include "avatar/AvatarThum.h"

#include "avatar/AvatarAnimThumbnail.h"
#include "avatar/AvatarThumCache.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarAppearance.h"

#include "data/ResourceSimple.h"

#include "engine/ClippingNode.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

#include <memory>

namespace {

constexpr float kRigScale = 1.2f;
constexpr float kClipScale = 0.88f;
constexpr float kClipRaise = 3;

// Draws the bust of the look (the loading look without one) into the node;
// false when the thumbnail animation is not on the device.
bool drawBust(engine::Sprite* node, const AvatarAppearanceData* data, const std::string& mount)
{
    AvatarAnimThumbnail* rig = AvatarAnimThumbnail::create(data ? AvatarAppear::create(*data) : nullptr);
    if (!rig)
        return false;
    engine::RefPtr<engine::RenderTexture> target;
    // An empty mount and a mount image that does not load both end in the unclipped branch.
    engine::Sprite* stencil = mount.empty() ? nullptr : engine::Sprite::create(mount);
    if (stencil) {
        const engine::Size size = stencil->getContentSize();
        rig->setPosition(0, 0);
        rig->setScale(kRigScale);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        // Stencil and rig are scaled together by the clip, so the rig ends at 1.2 * 0.88 = 1.056.
        // For a mount of 60 by 60 the clip's centre lies at (30, 33).
        clip->setPosition(size.width / 2, kClipRaise + size.height / 2);
        clip->setScale(kClipScale);
        clip->setInverted(false);
        // With threshold 0, the mount's pixels that are not fully transparent form the shape, not
        // its whole rectangle.
        clip->setAlphaThreshold(0);
        clip->addChild(rig);
        // The clipping node works through the stencil buffer, so this target needs a stencil
        // format; the unclipped target below does without.
        target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
            engine::Texture2D::PixelFormat::RGBA8888, engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
        target->beginWithClear(0, 0, 0, 0);
        clip->visit();
        target->end();
    } else {
        const engine::Size size = rig->getContentSize();
        rig->setPosition(size.width * rig->getScaleX() / 2, size.height * rig->getScaleY() / 2);
        target = engine::RenderTexture::create(static_cast<int>(AvatarThum::kBustSize),
            static_cast<int>(AvatarThum::kBustSize));
        target->beginWithClear(0, 0, 0, 0);
        rig->visit();
        target->end();
    }
    engine::Texture2D* texture = target->getTexture();
    texture->setAntiAliasTexParameters();
    node->setTexture(texture);
    // The render texture holds its picture upside down, so each sprite that shows it must be
    // flipped, as the cache does for its hits.
    node->setFlippedY(true);
    return true;
}

} // namespace

engine::Sprite* AvatarThum::makeThum(std::uint32_t avatarId, const std::string& mount, const AvatarAppearanceData& data)
{
    // Only a bust of this look is taken: after an outfit change the next
    // drawing replaces the old one.
    if (engine::Sprite* cached = AvatarThumCache::getInstance()->getThumCache(avatarId, 0, mount, data))
        return cached;
    return makeThumOverride(avatarId, 0, mount, data);
}

engine::Sprite* AvatarThum::makeThum(std::uint32_t avatarId, const AvatarAppearanceData& data)
{
    return makeThum(avatarId, std::string(), data);
}

engine::Sprite* AvatarThum::makeThumCircle(std::uint32_t avatarId, const AvatarAppearanceData& data)
{
    // The mount is part of the cache key, so this bust and the one without a mount are separate
    // entries for the same avatar.
    return makeThum(avatarId, kDefaultMount, data);
}

engine::Sprite* AvatarThum::makeThumOverride(std::uint32_t avatarId, const AvatarAppearanceData& data)
{
    return makeThumOverride(avatarId, 0, std::string(), data);
}

engine::Sprite* AvatarThum::makeThumOverride(
    std::uint32_t avatarId, const std::string& mount, const AvatarAppearanceData& data)
{
    return makeThumOverride(avatarId, 0, mount, data);
}

engine::Sprite* AvatarThum::makeThumOverride(
    std::uint32_t avatarId, std::uint8_t kind, const std::string& mount, const AvatarAppearanceData& data)
{
    engine::Sprite* node = engine::Sprite::create();
    // The mount image serves only as a first texture while the node is hidden; drawBust replaces
    // it.
    node->setTexture(mount.empty() ? std::string(kDefaultMount) : mount);
    node->setVisible(false);
    // A failed pack (or one still in its hour of back-off) makes the set's
    // end show the loading drawing: nothing half-drawn is shown or cached.
    auto failed = std::make_shared<bool>(false);
    // Copied because the callbacks can run after the caller's reference is gone.
    const AvatarAppearanceData look = data;
    ResourceSimple::getInstance()->loadSetAsync(
        node, AvatarAppearance::getAvatarUrlPath(data),
        [node, avatarId, kind, mount, look, failed] {
            if (*failed) {
                if (drawBust(node, nullptr, mount))
                    node->setVisible(true);
                return;
            }
            // If the rig cannot be made, the node stays as it was and nothing is cached.
            if (!drawBust(node, &look, mount))
                return;
            // Overwrite is false, so an entry of the same look stays, while one of another look is
            // replaced. This node shows its own drawing in either case.
            AvatarThumCache::getInstance()->setThumCache(avatarId, kind, mount, node, false, look);
            node->setVisible(true);
        },
        [failed] { *failed = true; },
        [node, mount] {
            if (drawBust(node, nullptr, mount))
                node->setVisible(true);
        });
    return node;
}
