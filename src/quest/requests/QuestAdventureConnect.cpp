#include "quest/requests/QuestAdventureConnect.h"

#include "core/ServerResponse.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "letter/data/UserLetterBg.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"

#include <string>

VariantMap QuestAdventureConnect::makePostData()
{
    VariantMap params = QuestIdConnect::makePostData();
    params["adv_kind"] = std::to_string(m_advKind);
    params["adv_id"] = std::to_string(m_advId);
    params["difficulty"] = std::to_string(QuestData::getLastSelectDifficulty());
    BaseQuestData::writeEntryQuestData(
        VariantMap { { "quest_id", std::to_string(getQuestId()) }, { "quest_kind", std::to_string(getQuestKind()) } });
    return params;
}

void QuestAdventureConnect::onConnectSuccess(VariantMap& answer)
{
    // An empty list would empty the kind's quest table.
    const VariantMap* quests = ServerResponse::findMap(answer, "quest_data");
    if (quests && !quests->empty())
        BaseQuestData::writeQuestData(UserData::getInstance()->getAvatarId(), getQuestKind(), *quests);
    UserLetterBg::writeUnlockData(ServerResponse::getMap(answer, "unlock_adv_bg"));
    BaseQuestData::saveQuestRewardAnimationData(ServerResponse::getMap(answer, "reward_animation"));
    ResourceManager::getInstance()->setDownloadDataBackground(ServerResponse::getMap(answer, "resource_data"));
    removeWaitLayer();
}
