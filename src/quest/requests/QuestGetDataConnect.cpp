/*
 * Stores the answer for the current avatar and this request's kind, then removes the wait layer.
 */
#include "quest/requests/QuestGetDataConnect.h"

#include "data/UserData.h"

void QuestGetDataConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId(), getQuestKind() });
    removeWaitLayer();
}
