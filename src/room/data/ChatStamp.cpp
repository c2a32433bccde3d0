/*
 * Reads stamp rows into reference-counted records and makes the sprites that show them. Each
 * init(row) lets its base class read the common fields first and then adds its own, all from the
 * same row, which stays behind as the record. Pictures are looked up by image id alone, so
 * getStampImg() needs no record; it answers at once and, where necessary, fills the sprite in
 * later.
 */
#include "room/data/ChatStamp.h"

#include "core/File.h"
#include "core/ServerResponse.h"
#include "data/DefinePath.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "ui/LoadingIcon.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <string>

namespace {

std::uint32_t readId(const VariantMap& row, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(row, key, 0));
}

constexpr float kStampSide = 67;

// The id names both the folder and the file, without an extension: image 12 gives the reference
// path followed by "12/12".
std::string sheetPath(std::uint32_t imgId)
{
    const std::string id = std::to_string(imgId);
    return DefinePathUtil::getDefine().DEF_PATH_REFERENCE_CHAT_STAMP + id + "/" + id;
}

std::string frameName(std::uint32_t imgId) { return "chat_stamp_" + std::to_string(imgId) + ".png"; }

// Null when the sheet cannot be added or holds no frame of the expected name; callers then choose
// another way to a picture.
engine::SpriteFrame* loadedFrame(std::uint32_t imgId)
{
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheetPath(imgId)))
        return nullptr;
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(imgId));
}

// Changes the sprite that was already handed out instead of making a new one, since the caller may
// have placed it in a scene by now.
void fillPlaceholder(engine::Sprite* holder, std::uint32_t imgId)
{
    holder->removeChildByName(LoadingIcon::kChildName);
    engine::Sprite* picture = nullptr;
    if (engine::SpriteFrame* frame = loadedFrame(imgId))
        picture = engine::Sprite::createWithSpriteFrame(frame);
    else
        picture = File::readImageSprite(sheetPath(imgId) + ".png");
    // With neither frame nor image file, an empty sprite stands in, so the calls below still have
    // an object to read from.
    if (!picture)
        picture = engine::Sprite::create();
    holder->setOpacity(255);
    // The texture goes first, because the rectangle is a region of the new texture.
    holder->setTexture(picture->getTexture());
    holder->setTextureRect(picture->getTextureRect());
}

} // namespace

ChatStampPreset* ChatStampPreset::create(const VariantMap& row)
{
    auto* preset = new ChatStampPreset();
    return engine::autoreleaseIfInitialised(preset, preset->init(row));
}

bool ChatStampPreset::init()
{
    m_record.clear();
    m_chatStampId = 0;
    return true;
}

bool ChatStampPreset::init(const VariantMap& row)
{
    init();
    m_record = row;
    m_chatStampId = readId(row, "chat_stamp_id");
    m_sortId = readId(row, "sort_id");
    return true;
}

ChatStamp* ChatStamp::create(const VariantMap& row)
{
    auto* stamp = new ChatStamp();
    return engine::autoreleaseIfInitialised(stamp, stamp->init(row));
}

bool ChatStamp::init(const VariantMap& row)
{
    ChatStampPreset::init(row);
    m_imgId = readId(row, "img_id");
    m_kind = static_cast<std::uint8_t>(readId(row, "kind"));
    return true;
}

engine::Sprite* ChatStamp::getStampImg(std::uint32_t imgId)
{
    if (engine::SpriteFrame* frame = loadedFrame(imgId))
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame))
            return sprite;
    engine::Sprite* holder = engine::Sprite::create();
    // The size is set before any picture exists, so the caller can lay the holder out at once;
    // fillPlaceholder() makes it visible later.
    holder->setTextureRect({ 0, 0, kStampSide, kStampSide });
    holder->setContentSize({ kStampSide, kStampSide });
    holder->setOpacity(0);
    ResourceSimple::getInstance()->loadSetAsync(
        holder, ResourceSimple::getStampUrlPath(static_cast<int>(imgId)), [holder, imgId] { fillPlaceholder(holder, imgId); },
        nullptr,
        [holder] {
            // One spinner however often the request is told to wait.
            if (holder->getChildByName(LoadingIcon::kChildName))
                return;
            LoadingIcon* icon = LoadingIcon::create();
            // The middle of the holder, 33.5 in both directions.
            icon->setPosition(kStampSide / 2, kStampSide / 2);
            holder->addChild(icon, 0, LoadingIcon::kChildName);
        });
    return holder;
}

ChatStampFavorite* ChatStampFavorite::create(const VariantMap& row)
{
    auto* favorite = new ChatStampFavorite();
    return engine::autoreleaseIfInitialised(favorite, favorite->init(row));
}

ChatStampFavorite* ChatStampFavorite::create(ChatStamp* stamp)
{
    auto* favorite = new ChatStampFavorite();
    return engine::autoreleaseIfInitialised(favorite, favorite->init(stamp));
}

bool ChatStampFavorite::init(const VariantMap& row)
{
    ChatStamp::init(row);
    m_page = static_cast<std::uint8_t>(readId(row, "page"));
    m_slot = static_cast<std::uint8_t>(readId(row, "slot"));
    return true;
}

// Returns false for null, so create() yields no favourite; the editor's addStamp() relies on this
// for stamps the user does not own.
bool ChatStampFavorite::init(ChatStamp* stamp)
{
    if (!stamp)
        return false;
    VariantMap record = stamp->getRecord();
    // The stamp may itself be a favourite, whose record names its old place. Without these keys
    // page and slot read 0.
    record.erase("page");
    record.erase("slot");
    return init(record);
}

// Field and record must change together: the editor copies favourites by creating them from their
// records, so a page set only in the field would be lost in the copy.
void ChatStampFavorite::setPage(std::uint8_t page)
{
    m_page = page;
    m_record["page"] = std::to_string(page);
}

void ChatStampFavorite::setSlot(std::uint8_t slot)
{
    m_slot = slot;
    m_record["slot"] = std::to_string(slot);
}
