/*
 * Adds the story and the difficulty to the parameters of the base request, and stores the answer
 * under the current avatar and this request's kind before the wait layer goes.
 */
#include "quest/requests/QuestAdventureConnect.h"

#include "data/UserData.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"

#include <string>

VariantMap QuestAdventureConnect::makePostData()
{
    VariantMap params = QuestIdConnect::makePostData();
    params["adv_kind"] = std::to_string(m_advKind);
    params["adv_id"] = std::to_string(m_advId);
    params["difficulty"] = std::to_string(QuestData::getLastSelectDifficulty());
    // Kind and id must be set before the parameters are built, or the entered quest is recorded as
    // 0 and 0.
    BaseQuestData::writeEntryQuestData(
        VariantMap { { "quest_id", std::to_string(getQuestId()) }, { "quest_kind", std::to_string(getQuestKind()) } });
    return params;
}

void QuestAdventureConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId(), getQuestKind() });
    removeWaitLayer();
}
