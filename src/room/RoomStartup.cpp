/*
 * Hooks the room and chat parts into their registries; the guild background's answer writer
 * ignores the context and hands the received map straight to RoomBgGuild::writeData.
 */
#include "room/RoomStartup.h"

#include "room/data/ChatAnswerFields.h"
#include "room/data/ChatLog.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/RoomBgBase.h"

#include "core/AnswerFieldRegistry.h"

void RoomStartup::install()
{
    ChatLog::followScreenChanges();
    ChatAnswerFields::install();
    ChatFullScreenScene::install();
    AnswerFieldRegistry::setWriter(
        RoomBgGuild::kAnswerKey,
        [](const VariantMap& pictures, const AnswerFieldRegistry::Context&) { RoomBgGuild::writeData(pictures); },
        AnswerFieldRegistry::Carried::MapOrList);
}
