/*
 * Keeps the offer in a local file only, with no copy in memory.
 */
#include "shop/data/FirstLimitedBuyModel.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

void FirstLimitedBuyModel::writeData(const VariantMap& map)
{
    FileAsync::getInstance()->writeValueMap(kFile, map, true);
    // The event carries no data, so a listener reads the offer back through
    // getFirstLimitedBuyData.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUpdateEvent, nullptr);
}

std::string FirstLimitedBuyModel::getFirstLimitedBuyData()
{
    return ServerResponse::getString(FileAsync::getInstance()->readValueMap(kFile, true), "first_limited_id", "");
}
