#include "data/DataAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/UserSetting.h"

void DataAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    // The resource lists come as a map or as a list keyed by its indexes,
    // as every request that reads them takes them.
    constexpr auto mapOrList = AnswerFieldRegistry::Carried::MapOrList;
    AnswerFieldRegistry::setWriter(
        kUser, [](const VariantMap& user, const Context&) { UserData::getInstance()->setData(user); });
    AnswerFieldRegistry::setWriter(kSetting,
        [](const VariantMap& setting, const Context&) { UserSetting::getInstance()->saveSettingData(setting); });
    AnswerFieldRegistry::setWriter(kResources, [](const VariantMap& list, const Context&) {
        ResourceManager::getInstance()->setDownloadDataBackground(list);
    }, mapOrList);
    AnswerFieldRegistry::setWriter(kResourcesNow,
        [](const VariantMap& list, const Context&) { ResourceManager::getInstance()->setDownloadData(list); });
    const auto deleteList
        = [](const VariantMap& list, const Context&) { ResourceManager::getInstance()->setDeleteDataBackground(list); };
    AnswerFieldRegistry::setWriter(kDeleteResources, deleteList, mapOrList);
    AnswerFieldRegistry::setWriter(kDeleteOtherResources, deleteList, mapOrList);
    AnswerFieldRegistry::setWriter(kCollationKey,
        [](const VariantMap& key, const Context&) { ResourceManager::getInstance()->setDownloadCollasionKey(key); },
        mapOrList);
}
