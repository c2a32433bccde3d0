/*
 * Keeps the stored gacha list in step with the server's and supplies the records and banners made
 * from it. writeFile compares the server's list with the stored one, saves or drops each gacha's
 * files through GachaData and then replaces the stored list. A manager made afterwards walks that
 * list in init and loads one record per entry, so files have to be written before create is
 * called. Banners are independent of the list: they come from a local pack, or from a placeholder
 * that is filled once the pack is downloaded.
 */
#include "gacha/data/GachaManager.h"

#include "gacha/data/GachaCheckString.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "data/ResourceSimple.h"
#include "login/data/LoginRequest.h"
#include "ui/ServerFrameSprite.h"

#include "engine/Sprite.h"

#include <algorithm>

GachaManager* GachaManager::create()
{
    auto* manager = new GachaManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

bool GachaManager::init()
{
    if (!engine::Node::init())
        return false;
    for (const SimpleGacha& entry : getSimpleGachaMap()) {
        GachaData* record = GachaData::createWithFile(static_cast<std::uint32_t>(entry.gachaId));
        if (record)
            m_records[record->getKind()].emplace_back(record);
    }
    return true;
}

// The pointers are borrowed from m_records and hold good only while something keeps the records
// alive, such as this manager. A kind without records gives an empty vector.
std::vector<GachaData*> GachaManager::getGachaData(std::uint8_t kind) const
{
    std::vector<GachaData*> records;
    if (const auto found = m_records.find(kind); found != m_records.end())
        for (const auto& record : found->second)
            records.push_back(record.get());
    return records;
}

std::vector<SimpleGacha> GachaManager::getSimpleGachaMap()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kListFileName, true);
    std::vector<SimpleGacha> list;
    // Looking the positions up by number keeps the list order, which the text keys would not: as
    // text, "10" sorts before "2". Keys "0", "1" and "3" give two entries, as the gap at "2" ends
    // the loop.
    for (std::size_t position = 0;; ++position) {
        const auto found = stored.find(std::to_string(position));
        if (found == stored.end())
            break;
        const VariantMap entry = ServerResponse::getMap(found->second);
        list.push_back({ ServerResponse::getIVal(entry, "gacha_id", 0), ServerResponse::getIVal(entry, "kind", 0) });
    }
    return list;
}

// Replaces the whole stored list and numbers it from 0 without gaps, as getSimpleGachaMap stops at
// the first one.
void GachaManager::setSimpleGachaMap(const std::vector<SimpleGacha>& list)
{
    VariantMap stored;
    for (std::size_t position = 0; position < list.size(); ++position)
        stored[std::to_string(position)]
            = VariantMap { { "gacha_id", list[position].gachaId }, { "kind", list[position].kind } };
    FileAsync::getInstance()->writeValueMap(kListFileName, stored, true);
}

std::map<std::uint8_t, std::vector<std::uint32_t>> GachaManager::getGachaIdMap()
{
    std::map<std::uint8_t, std::vector<std::uint32_t>> byKind;
    for (const SimpleGacha& entry : getSimpleGachaMap())
        byKind[static_cast<std::uint8_t>(entry.kind)].push_back(static_cast<std::uint32_t>(entry.gachaId));
    return byKind;
}

std::vector<std::uint32_t> GachaManager::getGachaIdVector()
{
    std::vector<std::uint32_t> ids;
    for (const SimpleGacha& entry : getSimpleGachaMap())
        ids.push_back(static_cast<std::uint32_t>(entry.gachaId));
    return ids;
}

bool GachaManager::readGachaId(const VariantMap& gachaMap, std::uint32_t& gachaId)
{
    return LoginRequest::readId(gachaMap, "gacha_id", gachaId) && gachaId != 0;
}

// With 5, 7 and 9 stored and a list of 5 as "chk_ok", 8 in full and 7 in full, fresh becomes 5, 8,
// 7. The files of 8 and 7 are written, those of 5 stay, and 9 is left over and loses its files and
// check string.
void GachaManager::writeFile(const std::vector<VariantMap>& gachaList)
{
    VariantMap checkStrings = GachaCheckString::read();
    const std::vector<SimpleGacha> stored = getSimpleGachaMap();
    std::vector<SimpleGacha> leftovers = stored;
    std::vector<SimpleGacha> fresh;
    for (const VariantMap& gacha : gachaList) {
        std::uint32_t gachaId = 0;
        if (!readGachaId(gacha, gachaId))
            continue;
        const auto id = static_cast<std::int32_t>(gachaId);
        const auto sameId = [id](const SimpleGacha& entry) { return entry.gachaId == id; };
        // Offered twice in one list: the first stands.
        if (std::any_of(fresh.begin(), fresh.end(), sameId))
            continue;
        if (gacha.contains("chk_ok")) {
            const auto kept = std::find_if(stored.begin(), stored.end(), sameId);
            if (kept == stored.end())
                continue;
            // The stored entry is taken over whole, so the kind comes from the stored list and not
            // from the "chk_ok" map.
            fresh.push_back(*kept);
        } else {
            fresh.push_back({ id, ServerResponse::getIVal(gacha, "kind", 0) });
            GachaData::writeFile(gachaId, gacha);
        }
        // Only a gacha that made it into fresh is struck off here; whatever remains in leftovers
        // is deleted below.
        if (const auto left = std::find_if(leftovers.begin(), leftovers.end(), sameId); left != leftovers.end())
            leftovers.erase(left);
    }
    for (const SimpleGacha& gone : leftovers) {
        GachaData::deleteFile(static_cast<std::uint32_t>(gone.gachaId));
        checkStrings.erase(GachaCheckString::gachaKey(static_cast<std::uint32_t>(gone.gachaId)));
    }
    if (!leftovers.empty())
        GachaCheckString::write(checkStrings);
    // The new list follows the server's order, which thereby becomes the order of getGachaData
    // within a kind.
    setSimpleGachaMap(fresh);
}

void GachaManager::writeFileSingle(const VariantMap& gachaMap)
{
    std::uint32_t gachaId = 0;
    if (!gachaMap.contains("chk_ok") && readGachaId(gachaMap, gachaId))
        GachaData::writeFile(gachaId, gachaMap);
}

std::string GachaManager::getGachaBannerPackPath(std::uint32_t bannerNumber)
{
    return getGachaBannerPackPath(std::to_string(bannerNumber));
}

std::string GachaManager::getGachaBannerPackPath(const std::string& bannerName)
{
    return "img/gacha/banner/" + bannerName + ".zip";
}

bool GachaManager::isBannerNameSafe(const std::string& bannerName)
{
    if (bannerName.empty() || bannerName == "." || bannerName == "..")
        return false;
    return std::none_of(bannerName.begin(), bannerName.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 name are negative and would count
        // as below 0x20; the cast keeps such names allowed.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

engine::Sprite* GachaManager::getGachaBannerImg(std::uint32_t bannerNumber)
{
    return getGachaBannerImg(std::to_string(bannerNumber));
}

engine::Sprite* GachaManager::getGachaBannerImg(const std::string& name) { return getGachaBannerImg(name, false); }

// For the name "12" the sheet is "img/gacha/banner/12/12", the frame "gacha_banner_12.png" and the
// pack "img/gacha/banner/12.zip". The name check comes first because the name goes into all three.
engine::Sprite* GachaManager::getGachaBannerImg(const std::string& name, bool hiddenUntilArrived)
{
    if (!isBannerNameSafe(name))
        return nullptr;
    const std::string sheet = "img/gacha/banner/" + name + "/" + name;
    const std::string frame = "gacha_banner_" + name + ".png";
    if (engine::Sprite* banner = ServerFrameSprite::create(sheet, frame))
        return banner;
    engine::Sprite* placeholder = engine::Sprite::create(kBannerPlaceholder);
    // Without the placeholder picture an empty sprite stands in, so the download still has a
    // sprite to fill.
    if (!placeholder)
        placeholder = engine::Sprite::create();
    // The banner packs lie at the API host's root, beside "app/".
    std::string root = Connect::getBaseUrl(Connect::kDomainApi);
    // Cuts just the four characters of "app/", so the slash before them stays and the pack path
    // can be appended directly. A root with another ending is used as it is.
    if (const std::string api = "app/"; root.size() >= api.size() && root.ends_with(api))
        root.resize(root.size() - api.size());
    const std::string pack = getGachaBannerPackPath(name);
    // Set before the load starts: if the callback ran at once, hiding the sprite afterwards would
    // undo its setVisible(true).
    placeholder->setVisible(!hiddenUntilArrived);
    ResourceSimple::getInstance()->loadSetAsync(placeholder, root + pack, pack, [placeholder, sheet, frame] {
        // This sprite only tests whether the frame can be made now. If not, the placeholder keeps
        // its picture, and a hidden one stays hidden.
        if (!ServerFrameSprite::create(sheet, frame))
            return;
        ServerFrameSprite::replaceTexture(placeholder, sheet, frame);
        placeholder->setVisible(true);
    });
    return placeholder;
}
