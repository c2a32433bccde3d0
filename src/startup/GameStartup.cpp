#include "startup/GameStartup.h"

#include "avatar/AvatarThumCache.h"
#include "avatar/data/AvatarAnswerFields.h"
#include "avatar/data/AvatarScreenSources.h"
#include "core/AppDelegate.h"
#include "equip/data/EquipAnswerFields.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "letter/data/LetterAnswerFields.h"
#include "login/lobby/InfoData.h"
#include "login/screens/LoginScreens.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "quest/screens/EventListScreens.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "reward/data/RewardAnswerFields.h"
#include "reward/data/UserItem.h"
#include "room/data/ChatLog.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/CompelDLVersion.h"
#include "ui/HeaderTitle.h"
#include "ui/WaitDownloadEx.h"

#include <string>

void GameStartup::install()
{
    // The order of the answer fields is the client's (core/AnswerFieldRegistry),
    // not the order of these calls.
    RewardAnswerFields::install();
    LetterAnswerFields::install();
    EquipAnswerFields::install();
    GuardianAnswerFields::install();
    AvatarAnswerFields::install();
    AvatarScreenSources::install();

    LoginScreens::install();
    EventListScreens::install();
    QuestSelectScene::install();
    QuestStageSelectScene::install();
    InfoData::installNewsSource();
    CompelDLVersion::install();
    ChatLog::followScreenChanges();
    // The header's ticket counter shows item id 5 by a fixed id, not a server constant.
    HeaderTitle::setCounterSource(
        HeaderTitle::Counter::GachaTicket, { [] { return UserItem::getInstance()->getNum(5); }, nullptr });
    WaitDownloadEx::setTutorialBeginFlagHook([] {
        const UserTutorialData* data = UserTutorialData::createWithFile();
        return data ? data->getBeginFlg() : 0;
    });

    AppDelegate::setOnEnterBackground([] { AvatarThumCache::delInstance(); });
    AppDelegate::setOnRoomInvite([](const std::string& url) { QuestRoomInviteDataBase::writeRoomInviteData(url); });
}
