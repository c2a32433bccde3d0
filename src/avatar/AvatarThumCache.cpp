/*
 * Keeps drawn pictures in two maps, one for bust sprites and one for appearance textures, so that
 * views need not draw them again. Readers and writers both compare looks through sameLook: a
 * reader treats another look as a miss, and a writer treats it as leave to replace the entry. The
 * short overloads work on kind 0.
 */
#include "avatar/AvatarThumCache.h"

namespace {

AvatarThumCache* s_avatarThumCache = nullptr;

// An entry drawn without a look matches any look asked for: callers that
// cache by hand keep the key-only behaviour.
bool sameLook(const std::optional<AvatarAppearanceSlots>& stored, const std::optional<AvatarAppearanceSlots>& asked)
{
    // The match is loose on both sides: a stored look A is found when A or no look is asked for,
    // and missed for B.
    return !stored || !asked || *stored == *asked;
}

} // namespace

AvatarThumCache* AvatarThumCache::getInstance()
{
    if (!s_avatarThumCache)
        s_avatarThumCache = new AvatarThumCache();
    return s_avatarThumCache;
}

void AvatarThumCache::delInstance()
{
    delete s_avatarThumCache;
    s_avatarThumCache = nullptr;
}

bool AvatarThumCache::hasInstance()
{
    // Lets a caller ask without creating the cache, which getInstance would do.
    return s_avatarThumCache != nullptr;
}

engine::Sprite* AvatarThumCache::getThumCache(std::uint32_t avatarId, std::uint8_t kind, const std::string& mount,
    const std::optional<AvatarAppearanceSlots>& look) const
{
    auto found = m_thums.find({ avatarId, kind, mount });
    if (found == m_thums.end() || !sameLook(found->second.look, look))
        return nullptr;
    // The stored sprite is never handed out, since a node can have only one parent; it serves as
    // the holder of the texture.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(found->second.picture->getTexture());
    if (sprite)
        sprite->setFlippedY(true);
    return sprite;
}

engine::Sprite* AvatarThumCache::getThumCache(std::uint32_t avatarId, const std::string& mount) const
{
    return getThumCache(avatarId, 0, mount);
}

void AvatarThumCache::setThumCache(std::uint32_t avatarId, std::uint8_t kind, const std::string& mount,
    engine::Sprite* sprite, bool overwrite, const std::optional<AvatarAppearanceSlots>& look)
{
    // Id 0 stands for no avatar, so different looks under it must not share an entry.
    if (!sprite || avatarId == 0)
        return;
    const AvatarThumCacheKey key { avatarId, kind, mount };
    auto found = m_thums.find(key);
    // With look A stored and overwrite off, A or no look leaves the entry alone, while B replaces
    // it.
    if (found != m_thums.end() && !overwrite && sameLook(found->second.look, look))
        return;
    m_thums[key] = { engine::RefPtr<engine::Sprite>(sprite), look };
}

void AvatarThumCache::setThumCache(std::uint32_t avatarId, const std::string& mount, engine::Sprite* sprite,
    bool overwrite)
{
    setThumCache(avatarId, 0, mount, sprite, overwrite);
}

void AvatarThumCache::clearThumCache(std::uint32_t avatarId, std::uint8_t kind, const std::string& mount)
{
    m_thums.erase({ avatarId, kind, mount });
}

void AvatarThumCache::clearThumCache(std::uint32_t avatarId, const std::string& mount)
{
    clearThumCache(avatarId, 0, mount);
}

void AvatarThumCache::clearThumCache()
{
    m_thums.clear();
    // The variants with a key touch busts only; this is the one clear that also drops the
    // appearance pictures.
    m_appearances.clear();
}

engine::Texture2D* AvatarThumCache::getAppearanceThumCache(
    std::uint32_t ownerId, std::uint8_t frameKind, const std::optional<AvatarAppearanceSlots>& look) const
{
    auto found = m_appearances.find({ ownerId, frameKind });
    if (found == m_appearances.end() || !sameLook(found->second.look, look))
        return nullptr;
    // The cache keeps its own reference, so a caller that holds the texture beyond the entry's
    // life must retain it.
    return found->second.picture.get();
}

void AvatarThumCache::setAppearanceThumCache(std::uint32_t ownerId, std::uint8_t frameKind,
    engine::Texture2D* texture, const std::optional<AvatarAppearanceSlots>& look)
{
    if (!texture)
        return;
    const AvatarAppearanceThumCacheKey key { ownerId, frameKind };
    auto found = m_appearances.find(key);
    // There is no overwrite switch here: to redraw the same look, the whole cache has to be
    // cleared first.
    if (found != m_appearances.end() && sameLook(found->second.look, look))
        return;
    m_appearances[key] = { engine::RefPtr<engine::Texture2D>(texture), look };
}
