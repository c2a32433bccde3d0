#include "room/data/ChatUtil.h"

#include "avatar/AvatarAppearanceThum.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include "engine/Sprite.h"

namespace {

VariantMap readFile(const char* name)
{
    return FileAsync::getInstance()->readValueMap(name, true);
}

bool anyBlockedWith(std::uint8_t kind, const char* key, std::uint32_t id)
{
    const VariantMap rooms = ServerResponse::getMap(readFile(ChatUtil::kBlockFile), std::to_string(kind));
    for (const auto& [name, room] : rooms) {
        // An entry that is not a map reads as an empty one and blocks nothing.
        const VariantMap entry = ServerResponse::getMap(room);
        if (entry.contains(key) && static_cast<std::uint32_t>(ServerResponse::getIVal(entry, key, 0)) == id)
            return true;
    }
    return false;
}

} // namespace

engine::Size ChatUtil::getChatStampLayerSize() { return { 300.0f, 170.0f }; }

engine::Size ChatUtil::getChatFixedWordLayerSize() { return { 300.0f, 170.0f }; }

engine::Size ChatUtil::getChatAvatarThumSize() { return { 57.0f, 57.0f }; }

std::string ChatUtil::getMsgNice(const std::string& name) { return name + "さんナイス！"; }

bool ChatUtil::getParentIdBlockFlg(std::uint8_t kind, std::uint32_t parentId)
{
    return anyBlockedWith(kind, "parent_id", parentId);
}

bool ChatUtil::getRoomIdBlockFlg(std::uint8_t kind, std::uint32_t roomId)
{
    return anyBlockedWith(kind, "room_id", roomId);
}

void ChatUtil::writeBlockFlg(const VariantMap& block)
{
    FileAsync::getInstance()->writeValueMap(kBlockFile, block, true);
}

std::uint8_t ChatUtil::getActiveChat()
{
    const VariantMap stored = readFile(kActiveChatFile);
    if (!stored.contains("0"))
        return DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_LOBBY;
    return static_cast<std::uint8_t>(ServerResponse::getIVal(stored, "0", 0));
}

bool ChatUtil::writeChatAvatarData(const VariantMap& entry)
{
    const std::uint32_t avatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "avatar_id", 0));
    // A peer's answer without an id would file the appearance under "0".
    if (avatarId == 0)
        return false;
    VariantMap cache = readFile(kAvatarFile);
    cache[std::to_string(avatarId)] = VariantMap {
        { "avatar_name", ServerResponse::getString(entry, "avatar_name", "") },
        { "appear_data", ServerResponse::getMap(entry, "appear_data") },
    };
    return FileAsync::getInstance()->writeValueMap(kAvatarFile, cache, true);
}

bool ChatUtil::checkChatAvatarData(std::uint32_t avatarId)
{
    return avatarId == UserData::getInstance()->getAvatarId() || readFile(kAvatarFile).contains(std::to_string(avatarId));
}

AvatarAppearanceData ChatUtil::getAvatarAppear(std::uint32_t avatarId)
{
    const VariantMap cache = readFile(kAvatarFile);
    const std::string key = std::to_string(avatarId);
    if (!cache.contains(key))
        return AvatarAppearanceData();
    return AvatarAppearance::setData(ServerResponse::getMap(ServerResponse::getMap(cache, key), "appear_data"));
}

std::string ChatUtil::getAvatarName(std::uint32_t avatarId)
{
    if (avatarId == UserData::getInstance()->getAvatarId()) {
        if (UserAvatar* own = UserAvatar::createWithNowAvatar())
            return own->getAvatarName();
    }
    const VariantMap cache = readFile(kAvatarFile);
    const std::string key = std::to_string(avatarId);
    if (!cache.contains(key))
        return "---";
    return ServerResponse::getString(ServerResponse::getMap(cache, key), "avatar_name", "");
}

void ChatUtil::clearChatAvatarData(std::uint32_t avatarId)
{
    VariantMap cache = readFile(kAvatarFile);
    const auto found = cache.find(std::to_string(avatarId));
    if (found == cache.end())
        return;
    cache.erase(found);
    FileAsync::getInstance()->writeValueMap(kAvatarFile, cache, true);
}

engine::Node* ChatUtil::makeChatThum(std::uint32_t avatarId, bool own)
{
    const AvatarAppearanceData look = own ? AvatarData::getAppearanceData() : getAvatarAppear(avatarId);
    engine::Sprite* thum = AvatarAppearanceThum::makeThum(
        avatarId, look, 1.0f, 1.0f, 1.0f, "Parts/Thum/RoundThumbnailMountBlue.png", 1);
    const engine::Size size = thum->getContentSize();
    const engine::Size target = getChatAvatarThumSize();
    if (size.width > 0 && size.height > 0)
        thum->setScale(target.width / size.width, target.height / size.height);
    return thum;
}
