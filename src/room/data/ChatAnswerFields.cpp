/*
 * Binds the chat data of server answers to the singletons and static functions that keep it. The
 * call to install() only registers callbacks; data moves later, when Connect, the registry or a
 * stamp widget runs one of them. Each callback looks its manager up at that moment, so registering
 * creates no manager and a deleted one is made anew on the next answer.
 */
#include "room/data/ChatAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/Connect.h"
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
        // False asks for a full replacement: the table's rows are deleted before the new ones go
        // in. The kAllStamps writer passes true and merges instead.
        manager->updateData(stamps, false);
        manager->setUserStampUpdateDate(date);
    });
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(kAllStamps,
        [](const VariantMap& all, const Context&) { ChatStampManager::getInstance()->updateData(all, true); });
    AnswerFieldRegistry::setWriter(kPresetStamps, [](const VariantMap& presets, const Context&) {
        ChatStampManager::getInstance()->updatePresetData(presets, true);
    });
    AnswerFieldRegistry::setWriter(kAllPresetStamps, [](const VariantMap& presets, const Context&) {
        ChatStampManager::getInstance()->updatePresetData(presets, false);
    });
    AnswerFieldRegistry::setWriter(kFavoriteStamps, [](const VariantMap& favorites, const Context&) {
        ChatStampManager::getInstance()->updateFavoriteData(favorites);
    });
    AnswerFieldRegistry::setValueWriter(kStampUpdateDate, [](const Variant& date, const Context&) {
        // A value that is not text leaves both stored dates as they were.
        if (!date.isString())
            return;
        ChatStampManager* stamps = ChatStampManager::getInstance();
        // The answer carries one date for both kinds of stamps, so both columns take it.
        stamps->setPresetStampUpdateDate(date.getString());
        stamps->setUserStampUpdateDate(date.getString());
    });
    AnswerFieldRegistry::setWriter(
        kBlocks, [](const VariantMap& blocks, const Context&) { ChatUtil::writeBlockFlg(blocks); });
    AnswerFieldRegistry::setWriter(
        kWords, [](const VariantMap& words, const Context&) { ChatWordData::writeData(words); });
    AnswerFieldRegistry::setWriter(kOfficials,
        [](const VariantMap& officials, const Context&) { ChatOfficialManager::getInstance()->setList(officials); });
}
