#include "room/RoomStartup.h"

#include "room/data/ChatAnswerFields.h"
#include "room/data/ChatLog.h"
#include "room/screens/ChatFullScreenScene.h"

void RoomStartup::install()
{
    ChatLog::followScreenChanges();
    ChatAnswerFields::install();
    ChatFullScreenScene::install();
}
