/*
 * Turns the stored banner map into a sorted list of banner nodes. writeInfoBannerData changes only
 * the file, so a live list shows the new banners after readInfoBannerData runs again. The nodes
 * are owned as children of the list node, and the vector beside them holds plain pointers in
 * display order.
 */
#include "login/lobby/InfoBannerData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "data/ResourceManager.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <string>

namespace {

// The value is read as signed and then cast, so -1 would become 4294967295 and sort to the front
// as a sort id.
std::uint32_t field(const VariantMap& map, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

} // namespace

InfoBannerBase* InfoBannerBase::create(const VariantMap& map)
{
    auto* banner = new InfoBannerBase();
    return engine::autoreleaseIfInitialised(banner, banner->init(map));
}

bool InfoBannerBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_infoId = field(map, "info_id");
    m_sortId = field(map, "sort_id");
    m_imgId = field(map, "img_id");
    m_sceneId = field(map, "scene_id");
    return true;
}

engine::Sprite* InfoBannerBase::getBannerImg() const
{
    const std::string id = std::to_string(m_imgId);
    const std::string frame = "info_banner_" + id + ".png";
    // The pack is loaded before its frame is looked up. Image id 12 needs pack
    // "img/info/banner/12/12" and frame "info_banner_12.png"; if either is missing the result is
    // null.
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer("img/info/banner/" + id + "/" + id))
        return nullptr;
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

InfoBannerData* InfoBannerData::create()
{
    auto* data = new InfoBannerData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool InfoBannerData::writeInfoBannerData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

bool InfoBannerData::init()
{
    if (!engine::Node::init())
        return false;
    readInfoBannerData();
    return true;
}

void InfoBannerData::readInfoBannerData()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFileName, true);
    // The old banners leave the tree and the vector together, so banner pointers taken before a
    // second read must not be used after it.
    for (InfoBannerBase* banner : m_banners)
        banner->removeFromParent();
    m_banners.clear();
    for (const auto& [key, value] : stored) {
        const VariantMap* map = value.getMapIf();
        if (map == nullptr)
            continue; // not a banner
        InfoBannerBase* banner = InfoBannerBase::create(*map);
        // A banner that cannot be drawn is left out of this lobby.
        if (banner == nullptr || banner->getBannerImg() == nullptr)
            continue;
        // Adding the child is what keeps the banner alive; the vector does not own it.
        addChild(banner);
        m_banners.push_back(banner);
    }
    // Stable, so banners with equal sort ids stay in the order they were read: 3, 7, 7 becomes 7,
    // 7, 3 with the two sevens unswapped.
    std::stable_sort(m_banners.begin(), m_banners.end(),
        [](const InfoBannerBase* a, const InfoBannerBase* b) { return a->getSortId() > b->getSortId(); });
}
