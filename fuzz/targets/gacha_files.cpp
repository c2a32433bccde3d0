// The gacha's stored files as the gacha screens read them back: the JSON
// object's members "list" (the gachas on show), "gacha" and "pickup" (gacha
// 1's file and pick-up file), "contents" (its contents file), "common",
// "recycle_trade" and "check" (the check strings), each written where its
// store keeps it, then read as the screens read them: the gacha list with
// every record, its contents and pick-ups, its rate text, the trade lineup
// and the rate screen drawn for each gacha on show.

#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"
#include "gacha/data/GachaRareRate.h"
#include "gacha/data/RecycleTrade.h"
#include "gacha/screens/GachaPercentageScene.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <cstddef>
#include <string>

namespace {

// Each rate screen is a drawing; two keep an input quick.
constexpr std::size_t kDrawn = 2;

void store(const VariantMap& files, const char* member, const std::string& name)
{
    const auto found = files.find(member);
    if (found != files.end() && found->second.isMap())
        FileAsync::getInstance()->writeValueMap(name, found->second.getMap(), true);
    else
        FileAsync::getInstance()->writeValueMap(name, {}, true);
}

} // namespace

VELMORA_FUZZ_TARGET(gacha_files)
{
    FuzzDrawStage::stage();
    Variant parsed;
    if (!RapidJsonEx::parseJson(fuzzText(data, size), parsed) || !parsed.isMap())
        return 0;
    const VariantMap& files = parsed.getMap();
    store(files, "list", GachaManager::kListFileName);
    store(files, "gacha", GachaData::getFilePath(1));
    store(files, "pickup", GachaData::getFilePathPickup(1));
    store(files, "contents", GachaData::getFilePathGachaList(1));
    store(files, "common", GachaCommonData::kFileName);
    store(files, "recycle_trade", RecycleTrade::kFileName);
    store(files, "check", GachaCheckString::kFileName);
    {
        const engine::RefPtr<GachaCommonData> common(GachaCommonData::createWithFile());
        const engine::RefPtr<RecycleTrade> lineUp(RecycleTrade::createWithFile());
        const engine::RefPtr<GachaManager> manager(GachaManager::create());
        std::size_t drawn = 0;
        for (std::uint8_t kind = 0; manager && kind <= static_cast<std::uint8_t>(GachaKind::RecycleTrade); ++kind) {
            for (GachaData* gacha : manager->getGachaData(kind)) {
                gacha->getGachaList();
                gacha->getPickupManager();
                GachaRareRate::makeRareRateList(gacha->getRareRate());
                if (drawn++ < kDrawn) {
                    if (GachaPercentageScene* screen = GachaPercentageScene::create(gacha))
                        FuzzDrawStage::show(screen, 2);
                    FuzzDrawStage::dropPushedScenes();
                }
            }
        }
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
