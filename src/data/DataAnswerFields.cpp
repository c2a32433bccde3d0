/*
 * Ties keys of a server answer to the objects that store them, by registering one small lambda per
 * key. The map writers pass their map on whole, while the value writers take a bare Variant and
 * check its type themselves before using it. No lambda captures anything: each looks up its
 * singleton when it runs, so install() itself touches none of them.
 */
#include "data/DataAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/ResourceManager.h"
#include "data/TipsModel.h"
#include "data/UserData.h"
#include "data/UserSetting.h"

#include "engine/RefPtr.h"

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
    // Registered without mapOrList, unlike the background variant above, so the registry's default
    // form applies.
    AnswerFieldRegistry::setWriter(kResourcesNow,
        [](const VariantMap& list, const Context&) { ResourceManager::getInstance()->setDownloadData(list); });
    const auto deleteList
        = [](const VariantMap& list, const Context&) { ResourceManager::getInstance()->setDeleteDataBackground(list); };
    AnswerFieldRegistry::setWriter(kDeleteResources, deleteList, mapOrList);
    AnswerFieldRegistry::setWriter(kDeleteOtherResources, deleteList, mapOrList);
    AnswerFieldRegistry::setWriter(kCollationKey,
        [](const VariantMap& key, const Context&) { ResourceManager::getInstance()->setDownloadCollasionKey(key); },
        mapOrList);
    // An empty or non-text value leaves the stored agent as it was.
    AnswerFieldRegistry::setValueWriter(kUserAgent, [](const Variant& agent, const Context&) {
        if (agent.isString() && !agent.getString().empty())
            UserData::getInstance()->setUserAgent(agent.getString());
    });
    // Only the type is checked here: unlike the user agent, an empty text is passed on.
    AnswerFieldRegistry::setValueWriter(kResourceUpdateDate, [](const Variant& date, const Context&) {
        if (date.isString())
            ResourceManager::getInstance()->setResourceLastUpdateTime(date.getString());
    });
    AnswerFieldRegistry::setValueWriter(kTipsReset, [](const Variant& reset, const Context&) {
        // A number sent as text, such as "2", is ignored, as is a float or a boolean.
        if (!reset.isInt() && !reset.isByte())
            return;
        const int kind = ServerResponse::getIVal(reset, 0);
        // Only 0 is filtered out: 3 resets kind 3, and a negative number would be passed on too.
        if (kind != 0) {
            const engine::RefPtr<TipsModel> model(TipsModel::create());
            model->resetTipsViewData(kind);
        }
    });
}
