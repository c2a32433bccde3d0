#include "story/data/AdvResource.h"

#include "core/Connect.h"
#include "data/DefinePath.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "ui/Layout.h"
#include "ui/LoadingIcon.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

std::string sheetPath(std::uint32_t bgId)
{
    const std::string id = std::to_string(bgId);
    return DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ADV_BG + id + "/" + id;
}

// The frame of the sheet as a sprite; null when the sheet or frame is not
// on the device.
engine::Sprite* frameSprite(const std::string& sheet, const std::string& frame)
{
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheet)) {
        return nullptr;
    }
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return found != nullptr ? engine::Sprite::createWithSpriteFrame(found) : nullptr;
}

// The placeholder takes the picture of a rendered copy of the frame.
void replaceTexture(engine::Sprite* placeholder, const std::string& sheet, const std::string& frame)
{
    engine::Sprite* picture = frameSprite(sheet, frame);
    if (picture == nullptr) {
        return;
    }
    engine::Sprite* rendered = Layout::makeRenderSprite(picture);
    if (rendered == nullptr || rendered->getTexture() == nullptr) {
        return;
    }
    placeholder->setTexture(rendered->getTexture());
    placeholder->setTextureRect(rendered->getTextureRect());
}

engine::Sprite* placeholder(const char* file)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

void requestPack(engine::Sprite* node, std::uint32_t bgId, ResourceSimple::Callback arrived)
{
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
    if (engine::Sprite* picture = frameSprite(sheet, frame)) {
        return picture;
    }
    engine::Sprite* fallback = placeholder(kFallbackBg);
    requestPack(fallback, bgId, [fallback, sheet, frame]() { replaceTexture(fallback, sheet, frame); });
    return fallback;
}

engine::Sprite* AdvResource::getAdvBgThumImg(std::uint32_t bgId)
{
    const std::string sheet = sheetPath(bgId) + "_thum";
    // A sprite frame of the downloaded pack, not a file of the package.
    const std::string frame = "adv_bg_" + std::to_string(bgId) + "_thum" + ".png";
    engine::Sprite* thumbnail = placeholder(kFallbackThum);
    if (frameSprite(sheet, frame) != nullptr) {
        replaceTexture(thumbnail, sheet, frame);
        return thumbnail;
    }
    if (LoadingIcon* icon = LoadingIcon::create()) {
        icon->setName(LoadingIcon::kChildName);
        icon->setPosition(thumbnail->getContentSize().width / 2, thumbnail->getContentSize().height / 2);
        thumbnail->addChild(icon);
    }
    requestPack(thumbnail, bgId, [thumbnail, sheet, frame]() {
        if (engine::Node* icon = thumbnail->getChildByName(LoadingIcon::kChildName)) {
            icon->removeFromParent();
        }
        replaceTexture(thumbnail, sheet, frame);
    });
    return thumbnail;
}
