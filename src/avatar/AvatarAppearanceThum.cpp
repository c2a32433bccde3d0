/*
 * Returns a sprite of an avatar's look, taking its texture from the cache or drawing it off screen
 * on a miss. Drawing assembles a temporary tree of mount, rig and optional square, renders it once
 * and reports whether the real look was visible, which decides if the texture may be cached. The
 * flip and the outer frame belong to the sprite, not the texture, so they are applied on every
 * call.
 */
#include "avatar/AvatarAppearanceThum.h"

#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarThumCache.h"

#include "ui/Layout.h"

#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"

namespace {

// Draws the picture; the flag says whether it shows the look (not the
// loading look or an empty mount).
engine::RefPtr<engine::Texture2D> drawPicture(const AvatarAppearanceData& data, float widthFraction,
    float heightFraction, float rigScale, const std::string& mount, std::uint8_t frameKind, bool& showsLook)
{
    // Set first, so that a missing mount or a rig that could not be created also counts as not
    // showing the look.
    showsLook = false;
    engine::Sprite* base = engine::Sprite::create(mount);
    if (!base)
        return nullptr;
    const engine::Size size = base->getContentSize();
    // A 200 by 200 mount with both fractions 0.5 gives a 100 by 100 picture, with the mount
    // centred on (50, 50).
    const engine::Size picture(size.width * widthFraction, size.height * heightFraction);
    // The texture holds the central fractions of the mount.
    base->setPosition(widthFraction * size.width / 2, heightFraction * size.height / 2);
    if (AvatarAnimLobby* rig = AvatarAnimLobby::create(rigScale)) {
        rig->setPosition(size.width / 2, size.height / 2);
        rig->changeAppearance(data);
        rig->playMotionWait(false, nullptr);
        base->addChild(rig);
        // Asked after the appearance is applied, since that decides whether the loading look is
        // up.
        showsLook = !rig->isLoadingShown();
    }
    if (frameKind == 0) {
        engine::Scale9Sprite* square = Layout::makeSmallSquareMountYellowTransparency(picture);
        square->setPosition(size.width / 2, size.height / 2);
        base->addChild(square);
    }
    engine::RefPtr<engine::RenderTexture> target
        = engine::RenderTexture::create(static_cast<int>(picture.width), static_cast<int>(picture.height));
    target->beginWithClear(0, 0, 0, 0);
    base->visit();
    target->end();
    // The returned reference keeps the texture alive once the render target is released.
    return target->getTexture();
}

} // namespace

engine::Sprite* AvatarAppearanceThum::makeThum(std::uint32_t ownerId, const AvatarAppearanceData& data,
    float widthFraction, float heightFraction, float rigScale, const std::string& mount, std::uint8_t frameKind)
{
    AvatarThumCache* cache = AvatarThumCache::getInstance();
    engine::RefPtr<engine::Texture2D> texture = cache->getAppearanceThumCache(ownerId, frameKind, data);
    if (!texture) {
        bool showsLook = false;
        texture = drawPicture(data, widthFraction, heightFraction, rigScale, mount, frameKind, showsLook);
        if (!texture)
            return engine::Sprite::create();
        if (ownerId != 0 && showsLook)
            cache->setAppearanceThumCache(ownerId, frameKind, texture.get(), data);
    }
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    // Rendered textures come out upside down, so cached and fresh ones alike are turned here.
    sprite->setFlippedY(true);
    if (frameKind == 1) {
        const engine::Size size = sprite->getContentSize();
        // With the margin of 14, a 100 by 100 sprite gets a 114 by 114 frame, 7 beyond each edge.
        engine::Scale9Sprite* frame
            = Layout::makeSquareFlame(engine::Size(size.width + kFrameMargin, size.height + kFrameMargin));
        frame->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(frame);
    }
    return sprite;
}
