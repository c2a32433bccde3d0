/*
 * Serves chat state from three small files that are asked for again through FileAsync on each
 * call, so this code holds no copy and a write has to carry the complete map. The block and
 * default-kind lookups only read, while the avatar cache is changed by reading the map, editing
 * one entry and writing it all back. Avatar entries are keyed by the decimal text of the id, and
 * the writer and all readers must keep to that form. Bust drawing builds on this: it asks whether
 * an avatar is known before it chooses between a drawn bust and a blank.
 */
#include "room/data/ChatUtil.h"

#include "avatar/AvatarThum.h"
#include "avatar/AvatarThumCache.h"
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

// The names that key the rooms are ignored; only the field inside each entry is compared. With
// kind 2, key "parent_id" and id 7, the rooms under "2" are walked until one has parent_id 7. The
// contains test matters for id 0, which a missing field would otherwise match through its default.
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
    // The cast keeps the low eight bits, so a stored kind has to lie within 0 to 255.
    return static_cast<std::uint8_t>(ServerResponse::getIVal(stored, "0", 0));
}

bool ChatUtil::writeChatAvatarData(const VariantMap& entry)
{
    const std::uint32_t avatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "avatar_id", 0));
    // A peer's answer without an id would file the appearance under "0".
    if (avatarId == 0)
        return false;
    VariantMap cache = readFile(kAvatarFile);
    // An entry already held for this id is replaced whole, name and look together.
    cache[std::to_string(avatarId)] = VariantMap {
        { "avatar_name", ServerResponse::getString(entry, "avatar_name", "") },
        { "appear_data", ServerResponse::getMap(entry, "appear_data") },
    };
    // The result of the write is passed on, so false can also come from here.
    return FileAsync::getInstance()->writeValueMap(kAvatarFile, cache, true);
}

bool ChatUtil::checkChatAvatarData(std::uint32_t avatarId)
{
    // True does not promise a cache entry: for the own id getAvatarAppear can still come back
    // empty, which is why makeChatThum takes the own look from the stored outfit.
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
    // The own name comes from the current avatar; if that cannot be created, the lookup goes on to
    // the cache like any other id.
    if (avatarId == UserData::getInstance()->getAvatarId()) {
        if (UserAvatar* own = UserAvatar::createWithNowAvatar())
            return own->getAvatarName();
    }
    const VariantMap cache = readFile(kAvatarFile);
    const std::string key = std::to_string(avatarId);
    if (!cache.contains(key))
        return "---";
    // A cached entry without a name gives "", while "---" is kept for avatars that are not cached.
    return ServerResponse::getString(ServerResponse::getMap(cache, key), "avatar_name", "");
}

void ChatUtil::clearChatAvatarData(std::uint32_t avatarId)
{
    VariantMap cache = readFile(kAvatarFile);
    const auto found = cache.find(std::to_string(avatarId));
    // Nothing cached means nothing to change, so the file is not rewritten.
    if (found == cache.end())
        return;
    cache.erase(found);
    FileAsync::getInstance()->writeValueMap(kAvatarFile, cache, true);
}

engine::Node* ChatUtil::makeChatThum(std::uint32_t avatarId, bool flipX)
{
    const engine::Size target = getChatAvatarThumSize();
    const bool own = avatarId == UserData::getInstance()->getAvatarId();
    engine::Sprite* thum = nullptr;
    if (!own && !checkChatAvatarData(avatarId)) {
        // Drawn once its data has come (the log asks for it).
        thum = engine::Sprite::create();
        // The rect gives the invisible blank the full bust size, so it takes up the same room in a
        // row as a drawn one.
        thum->setTextureRect(engine::Rect(0, 0, target.width, target.height));
        thum->setOpacity(0);
        // Upright like a drawn bust, whose rendered texture is flipped.
        thum->setFlippedY(true);
    } else {
        // The own bust wears the stored outfit, as other players' chats show
        // it; the base look would fill slots the outfit leaves empty.
        thum = AvatarThum::makeThum(avatarId, kChatThumMount,
            own ? AvatarAppearance::setData(AvatarData::readAppearanceFoppery()) : getAvatarAppear(avatarId));
    }
    thum->setFlippedX(flipX);
    const engine::Size size = thum->getContentSize();
    // Each axis has its own factor, so a bust always fills the target even if that stretches it:
    // 114 by 57 is scaled by 0.5 and 1. The test for sizes above zero keeps the division valid.
    if (size.width > 0 && size.height > 0 && (size.width != target.width || size.height != target.height))
        thum->setScale(target.width / size.width, target.height / size.height);
    return thum;
}

void ChatUtil::clearChatThum(std::uint32_t avatarId)
{
    // The mount must be the one makeChatThum passes, or the chat busts would not be the ones
    // dropped.
    if (AvatarThumCache::hasInstance())
        AvatarThumCache::getInstance()->clearThumCache(avatarId, kChatThumMount);
}
