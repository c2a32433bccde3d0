/*
 * Ties keys of server answers to the code that stores avatar records. install registers callbacks
 * with AnswerFieldRegistry and keeps nothing itself; when a callback runs, it passes its value on
 * to AvatarData, OfficialChara or AvatarVoiceList.
 */
#include "avatar/data/AvatarAnswerFields.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/AvatarVoice.h"
#include "avatar/data/OfficialChara.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"

void AvatarAnswerFields::install()
{
    // This handler is given the map that holds the key, not the value under it, so it has to look
    // its own entry up.
    AnswerFieldRegistry::setHandler("appli_update_avatar", [](const VariantMap& holder) {
        // Anything but a map would replace the stored data with nothing.
        if (const VariantMap* avatar = ServerResponse::findMap(holder, "appli_update_avatar"))
            AvatarData::writeAvatarData(*avatar);
        return false;
    });
    using Context = AnswerFieldRegistry::Context;
    // One writer is registered under two keys, so the avatar's data is stored the same way
    // whichever key brings it.
    const auto avatarData = [](const VariantMap& avatar, const Context&) { AvatarData::writeAvatarData(avatar); };
    AnswerFieldRegistry::setWriter(AnswerFieldRegistry::kAvatarData, avatarData);
    AnswerFieldRegistry::setWriter(kUserAvatar, avatarData);
    AnswerFieldRegistry::setWriter(
        kAppearance, [](const VariantMap& looks, const Context&) { AvatarData::writeAppearance(looks); });
    AnswerFieldRegistry::setWriter(
        kAppearanceFoppery, [](const VariantMap& looks, const Context&) { AvatarData::writeAppearanceFoppery(looks); });
    AnswerFieldRegistry::setWriter(
        kSlot, [](const VariantMap& slots, const Context&) { AvatarData::writeAvatarSlot(slots); });
    // The writers up to here receive a map; the voice list below takes the raw Variant and
    // converts it itself.
    AnswerFieldRegistry::setWriter(kOfficialChara,
        [](const VariantMap& charas, const Context&) { OfficialChara::writeOfficialCharaData(charas); });
    // The voices on offer are the whole list: anything but a map or list
    // reads as none.
    AnswerFieldRegistry::setValueWriter(kVoices, [](const Variant& voices, const Context&) {
        AvatarVoiceList::getInstance()->setList(ServerResponse::getMap(voices));
    });
}
