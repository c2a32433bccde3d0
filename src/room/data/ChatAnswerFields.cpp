#include "room/data/ChatAnswerFields.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "room/data/ChatOfficialManager.h"
#include "room/data/ChatStamp.h"
#include "room/data/ChatStampManager.h"
#include "room/data/ChatUtil.h"
#include "room/data/ChatWordData.h"
#include "ui/ChatStampImage.h"

#include <string>

void ChatAnswerFields::install()
{
    ChatStampImage::setSource([](std::uint32_t imgId) { return ChatStamp::getStampImg(imgId); });
    Connect::setOnUpdateChatStamp([](const VariantMap& stamps, const std::string& date) {
        ChatStampManager* manager = ChatStampManager::getInstance();
        manager->updateData(stamps, false);
        manager->setUserStampUpdateDate(date);
    });
}

void ChatAnswerFields::writeLoginChat(const VariantMap& answer)
{
    ChatStampManager* stamps = ChatStampManager::getInstance();
    if (const VariantMap* all = ServerResponse::findMap(answer, "all_chat_stamp"))
        stamps->updateData(*all, true);
    if (const VariantMap* presets = ServerResponse::findMap(answer, "chat_init_stamp"))
        stamps->updatePresetData(*presets, true);
    if (const VariantMap* favorites = ServerResponse::findMap(answer, "favorite_chat_stamp"))
        stamps->updateFavoriteData(*favorites);
    const auto date = answer.find("stamp_update_date");
    if (date != answer.end() && date->second.isString()) {
        stamps->setPresetStampUpdateDate(date->second.getString());
        stamps->setUserStampUpdateDate(date->second.getString());
    }
    if (const VariantMap* blocks = ServerResponse::findMap(answer, "block_data"))
        ChatUtil::writeBlockFlg(*blocks);
    if (const VariantMap* words = ServerResponse::findMap(answer, "chat_word_data"))
        ChatWordData::writeData(*words);
    if (const VariantMap* officials = ServerResponse::findMap(answer, "chat_official_data"))
        ChatOfficialManager::getInstance()->setList(*officials);
}
