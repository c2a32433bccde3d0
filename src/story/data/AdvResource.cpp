/*
 * Builds sprites for a background id from a sheet path and a frame name, and requests the id's
 * pack when the frame cannot be had yet. The full picture is tried first and a placeholder made
 * only on failure, while the thumbnail always starts as the placeholder. The arrival callbacks
 * capture the same sheet and frame names that the first attempt used.
 */
#include "story/data/AdvResource.h"

#include "core/Connect.h"
#include "data/DefinePath.h"
#include "data/ResourceSimple.h"
#include "ui/LoadingIcon.h"
#include "ui/ServerFrameSprite.h"

#include "engine/Sprite.h"

namespace {

// The id is both folder and file name: id 12 gives the configured base followed by "12/12".
std::string sheetPath(std::uint32_t bgId)
{
    const std::string id = std::to_string(bgId);
    return DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ADV_BG + id + "/" + id;
}

engine::Sprite* placeholder(const char* file)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    // An image that cannot be made is replaced by an empty sprite, so the callers use the result
    // without a null check.
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

void requestPack(engine::Sprite* node, std::uint32_t bgId, ResourceSimple::Callback arrived)
{
    // The relative pack path serves twice, as the end of the address and as the local path given
    // to the loader.
    const std::string pack = AdvResource::getPackPath(bgId);
    ResourceSimple::getInstance()->loadSetAsync(
        node, Connect::getBaseUrl(Connect::kDomainApi) + pack, pack, std::move(arrived));
}

} // namespace

std::string AdvResource::getPackPath(std::uint32_t bgId) { return "img/adv/bg/" + std::to_string(bgId) + ".zip"; }

engine::Sprite* AdvResource::getAdvBgImg(std::uint32_t bgId)
{
    const std::string sheet = sheetPath(bgId);
    const std::string frame = "adv_bg_" + std::to_string(bgId) + ".png";
    if (engine::Sprite* picture = ServerFrameSprite::create(sheet, frame)) {
        return picture;
    }
    engine::Sprite* fallback = placeholder(kFallbackBg);
    requestPack(
        fallback, bgId, [fallback, sheet, frame]() { ServerFrameSprite::replaceTexture(fallback, sheet, frame); });
    return fallback;
}

engine::Sprite* AdvResource::getAdvBgThumImg(std::uint32_t bgId)
{
    const std::string sheet = sheetPath(bgId) + "_thum";
    // A sprite frame of the downloaded pack, not a file of the package.
    const std::string frame = "adv_bg_" + std::to_string(bgId) + "_thum" + ".png";
    engine::Sprite* thumbnail = placeholder(kFallbackThum);
    // The sprite made here only tests whether the frame is available; the one returned is the
    // placeholder with its texture replaced.
    if (ServerFrameSprite::create(sheet, frame) != nullptr) {
        ServerFrameSprite::replaceTexture(thumbnail, sheet, frame);
        return thumbnail;
    }
    if (LoadingIcon* icon = LoadingIcon::create()) {
        icon->setName(LoadingIcon::kChildName);
        icon->setPosition(thumbnail->getContentSize().width / 2, thumbnail->getContentSize().height / 2);
        thumbnail->addChild(icon);
    }
    requestPack(thumbnail, bgId, [thumbnail, sheet, frame]() {
        // Looked up by name instead of captured, because the icon may not have been created above.
        if (engine::Node* icon = thumbnail->getChildByName(LoadingIcon::kChildName)) {
            icon->removeFromParent();
        }
        ServerFrameSprite::replaceTexture(thumbnail, sheet, frame);
    });
    return thumbnail;
}
