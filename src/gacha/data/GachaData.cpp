/*
 * Stores a gacha's server map on disk and turns it back into a record. writeFile splits the map
 * over files in the gacha's own directory, createWithFile reads the gacha file and picks the
 * record class by its kind, and init copies the values into members. The contents list and the
 * pick-up manager stay out of init: their getters load them from separate files found through
 * m_gachaId, so the id has to be right before their first call.
 */
#include "gacha/data/GachaData.h"

#include "gacha/data/GachaAnswerList.h"
#include "event/data/PickupManager.h"

#include "core/File.h"
#include "core/ObjCMyStd.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/FileUtils.h"

#include <cstdlib>

namespace {

// Puts the id into the directory name and in place of every "%d" of the pattern: id 12 with
// "GaChDa%d.plist" gives "Ahcag12/GaChDa12.plist". The "sysFiles/" that getDirPath adds is not
// part of the result.
std::string fileName(std::uint32_t gachaId, const char* pattern)
{
    std::string name = std::string(GachaData::kDirPrefix) + std::to_string(gachaId) + "/" + pattern;
    const std::string id = std::to_string(gachaId);
    for (std::size_t at = name.find("%d"); at != std::string::npos; at = name.find("%d", at + id.size()))
        name.replace(at, 2, id);
    return name;
}

} // namespace

GachaData* GachaData::create(const VariantMap& map)
{
    auto* record = new GachaData();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

GachaData* GachaData::createWithFile(std::uint32_t gachaId)
{
    const VariantMap map = FileAsync::getInstance()->readValueMap(getFilePath(gachaId), true);
    // The kind is read from the raw map because the class must be chosen before a record exists; a
    // map without it reads 0 and gives a plain GachaData.
    if (ServerResponse::getIVal(map, "kind", 0) == static_cast<int>(GachaKind::EventBox))
        return EventGachaData::create(map);
    return create(map);
}

GachaData::~GachaData() = default;

bool GachaData::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    auto number = [&map](const char* key) { return ServerResponse::getIVal(map, key, 0); };
    auto text = [&map](const char* key) { return ServerResponse::getString(map, key, ""); };
    m_gachaId = static_cast<std::uint32_t>(number("gacha_id"));
    m_name = text("name");
    m_kind = static_cast<std::uint8_t>(number("kind"));
    m_start = text("start");
    m_end = text("end");
    m_sample = text("sample");
    m_bannerImg = text("banner_img");
    m_sampleBgImg = text("sample_bg_img");
    m_rareRate = text("rare_rate");
    m_viewPriority = static_cast<std::int16_t>(number("view_priority"));
    m_gachaListSize = number("gacha_list_size");
    m_optionFlg = static_cast<std::int8_t>(number("option_flg"));
    m_onceFlg = static_cast<std::int8_t>(number("once_flg"));
    // With its flag at 0 a price block keeps its defaults, even if the map carries one.
    if (m_onceFlg != 0)
        m_once = GachaDataEach::read(ServerResponse::getMap(map, "once"));
    m_multiFlg = static_cast<std::int8_t>(number("multi_flg"));
    if (m_multiFlg != 0)
        m_multi = GachaDataEach::read(ServerResponse::getMap(map, "multi"));
    return true;
}

std::string GachaData::getDirPath(std::uint32_t gachaId)
{
    return std::string("sysFiles/") + kDirPrefix + std::to_string(gachaId);
}

std::string GachaData::getFilePath(std::uint32_t gachaId)
{
    return fileName(gachaId, "GaChDa%d.plist");
}

std::string GachaData::getFilePathPickup(std::uint32_t gachaId)
{
    return fileName(gachaId, "GaChDaPi%d.plist");
}

std::string GachaData::getFilePathGachaList(std::uint32_t gachaId)
{
    return fileName(gachaId, "GaChDaLi%d.plist");
}

void GachaData::writeFile(std::uint32_t gachaId, VariantMap map)
{
    if (map.contains("chk_ok"))
        return;
    // The whole directory goes first, contents file included, so old contents do not outlive the
    // gacha data they came with.
    deleteFile(gachaId);
    const std::string dir = getDirPath(gachaId);
    if (!engine::FileUtils::getInstance()->isDirectoryExist(engine::FileUtils::getInstance()->getWritablePath() + dir))
        ObjCMyStd::makeDirectory(dir);
    FileAsync* files = FileAsync::getInstance();
    // The pick-up entry has to be written before the erase below removes it; map is a by-value
    // copy, so the caller's map keeps the entry.
    files->writeValueMap(getFilePathPickup(gachaId), ServerResponse::getMap(map, "pickup"), true);
    map.erase("pickup");
    files->writeValueMap(getFilePath(gachaId), map, true);
}

void GachaData::deleteFile(std::uint32_t gachaId)
{
    File::dropDirAll(getDirPath(gachaId));
}

// Hands out a copy, so changes by the caller do not reach the cache. An empty result is not
// remembered as read: the next call goes to the file again.
GachaData::GachaList GachaData::getGachaList()
{
    if (!m_gachaList.empty())
        return m_gachaList;
    const VariantMap file = FileAsync::getInstance()->readValueMap(getFilePathGachaList(m_gachaId), true);
    for (const auto& [key, entries] : file) {
        // atoi turns the key "4" into 4 and a key that does not start with a number into 0, which
        // files its rewards under rarity 0.
        const auto rarity = static_cast<std::int8_t>(std::atoi(key.c_str()));
        for (const VariantMap& entry : gachaAnswerList(entries)) {
            GachaRewardModel reward;
            reward.init(entry);
            m_gachaList[rarity].push_back(std::move(reward));
        }
    }
    return m_gachaList;
}

PickupManager* GachaData::getPickupManager()
{
    // m_pickup holds the manager for the record, and the caller gets a plain pointer. When create
    // gives none, the next call reads the file again.
    if (!m_pickup)
        m_pickup = PickupManager::create(FileAsync::getInstance()->readValueMap(getFilePathPickup(m_gachaId), true));
    return m_pickup.get();
}

EventGachaData* EventGachaData::create(const VariantMap& map)
{
    auto* record = new EventGachaData();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool EventGachaData::init(const VariantMap& map)
{
    if (!GachaData::init(map))
        return false;
    auto number = [&map](const char* key) { return ServerResponse::getIVal(map, key, 0); };
    m_specialEventId = number("special_event_id");
    m_userGachaList = ServerResponse::getMap(map, "user_gacha_list");
    m_resetUkey = ServerResponse::getMap(map, "reset_ukey");
    m_boxMessage = ServerResponse::getString(map, "box_message", "");
    m_resetFlg = ServerResponse::getBool(map, "enable_reset", false);
    m_boxNum = static_cast<std::int16_t>(number("box_num"));
    m_initSum = static_cast<std::int16_t>(number("init_sum"));
    m_restSum = static_cast<std::int16_t>(number("rest_sum"));
    m_relationBannerImg = ServerResponse::getString(map, "relation_banner_img", "");
    return true;
}
