#pragma once

// The gacha list cache: the stored list of the gachas the server offered
// last ("GaDaLoIds.plist" in "sysFiles/": positions "0", "1", ... each with
// "gacha_id" and "kind", read until the first missing position), applied
// from the start request's list, and the records of every offered gacha by
// kind for the top screen. A manager reflects the files as they were when it
// was made; screens make a new one when they rebuild.
//
// Threads: main thread only.

#include "gacha/data/GachaData.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

struct SimpleGacha {
    std::int32_t gachaId { 0 };
    std::int32_t kind { 0 };

    bool operator==(const SimpleGacha& other) const = default;
};

class GachaManager final : public engine::Node {
public:
    static constexpr const char* kListFileName = "GaDaLoIds.plist";
    static constexpr const char* kBannerPlaceholder = "Parts/Gacha/GachaBanner.png";

    static GachaManager* create();

    static std::vector<SimpleGacha> getSimpleGachaMap();
    static void setSimpleGachaMap(const std::vector<SimpleGacha>& list);
    // The stored ids by their stored kind, each list in stored order.
    static std::map<std::uint8_t, std::vector<std::uint32_t>> getGachaIdMap();
    static std::vector<std::uint32_t> getGachaIdVector();

    // Applies the start request's gacha list: a full map is stored, a
    // "chk_ok" map keeps the stored copy (an id the stored list does not hold
    // has no copy to keep and is left out), and every stored gacha the list
    // does not name loses its files and its check string. Maps without a
    // usable id are left out. The check strings must already hold the
    // answer's new ones.
    static void writeFile(const std::vector<VariantMap>& gachaList);
    // The draw answer's gacha: stored unless it holds "chk_ok" or names no
    // gacha; the stored list and the check strings stay.
    static void writeFileSingle(const VariantMap& gachaMap);
    // The banner of the number: the picture of its pack when that is on the
    // device; else the placeholder kBannerPlaceholder at once, which shows
    // the banner when the pack "img/gacha/banner/<n>.zip" (from the API
    // host's root, outside "app/") has arrived and stays as it is when the
    // download fails.
    static engine::Sprite* getGachaBannerImg(std::uint32_t bannerNumber);
    // The same for a banner the server names by text: none when the name
    // could leave the banner folder (see isBannerNameSafe), as the pack is
    // stored and unpacked under it.
    static engine::Sprite* getGachaBannerImg(const std::string& bannerName);
    // The same with the placeholder hidden until the banner has arrived.
    static engine::Sprite* getGachaBannerImg(const std::string& bannerName, bool hiddenUntilArrived);
    // "img/gacha/banner/<n>.zip", also the pack's local path.
    static std::string getGachaBannerPackPath(std::uint32_t bannerNumber);
    static std::string getGachaBannerPackPath(const std::string& bannerName);
    // A name that stays one entry of the banner folder: not empty, not "."
    // or "..", and free of path separators and control characters.
    static bool isBannerNameSafe(const std::string& bannerName);

    // A whole id of 1 .. 2^32 - 1 under "gacha_id", as a number or a decimal text.
    static bool readGachaId(const VariantMap& gachaMap, std::uint32_t& gachaId);

    // The records of a kind in stored order (each filed under the kind of its
    // own gacha file).
    std::vector<GachaData*> getGachaData(std::uint8_t kind) const;

private:
    GachaManager() = default;
    const char* getDumpKind() const override { return "GachaManager"; }
    bool init() override;

    std::map<std::uint8_t, std::vector<engine::RefPtr<GachaData>>> m_records;
};
