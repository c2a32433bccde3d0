#pragma once

// The avatar thumbnail caches: the bust drawn for (avatar id, kind, mount
// image) and the appearance picture drawn for (owner id, frame kind). Each
// entry keeps its picture alive and remembers the look it was drawn from, so
// that a lookup for another look misses and its drawing replaces the entry:
// an avatar that changed its outfit is not shown in the old one. Every hit
// is a new sprite over the one cached texture. The chat views and the
// application (going to the background) drop the whole cache.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

struct AvatarThumCacheKey {
    std::uint32_t avatarId { 0 };
    std::uint8_t kind { 0 };
    std::string mount;

    auto operator<=>(const AvatarThumCacheKey&) const = default;
};

struct AvatarAppearanceThumCacheKey {
    std::uint32_t ownerId { 0 };
    std::uint8_t frameKind { 0 };

    auto operator<=>(const AvatarAppearanceThumCacheKey&) const = default;
};

class AvatarThumCache final {
public:
    // Created on first use; delInstance drops every entry of both caches.
    static AvatarThumCache* getInstance();
    static void delInstance();
    static bool hasInstance();

    // --- Busts ---
    // A new sprite over the cached bust's texture, flipped upright, or
    // nullptr. With a look, only an entry drawn from that look is found.
    engine::Sprite* getThumCache(std::uint32_t avatarId, std::uint8_t kind, const std::string& mount,
        const std::optional<AvatarAppearanceSlots>& look = std::nullopt) const;
    engine::Sprite* getThumCache(std::uint32_t avatarId, const std::string& mount) const;
    // Nothing for no sprite or avatar id 0. A present entry stays unless
    // overwrite is set or it was drawn from another look than the one given.
    void setThumCache(std::uint32_t avatarId, std::uint8_t kind, const std::string& mount, engine::Sprite* sprite,
        bool overwrite, const std::optional<AvatarAppearanceSlots>& look = std::nullopt);
    void setThumCache(std::uint32_t avatarId, const std::string& mount, engine::Sprite* sprite, bool overwrite);
    void clearThumCache(std::uint32_t avatarId, std::uint8_t kind, const std::string& mount);
    void clearThumCache(std::uint32_t avatarId, const std::string& mount);
    // Both caches.
    void clearThumCache();

    // --- Appearance pictures ---
    engine::Texture2D* getAppearanceThumCache(std::uint32_t ownerId, std::uint8_t frameKind,
        const std::optional<AvatarAppearanceSlots>& look = std::nullopt) const;
    // Never overwrites an entry drawn from the same look (or, without a
    // look, any entry); nothing for no texture.
    void setAppearanceThumCache(std::uint32_t ownerId, std::uint8_t frameKind, engine::Texture2D* texture,
        const std::optional<AvatarAppearanceSlots>& look = std::nullopt);

    std::size_t getThumCacheSize() const { return m_thums.size(); }
    std::size_t getAppearanceThumCacheSize() const { return m_appearances.size(); }

    AvatarThumCache(const AvatarThumCache&) = delete;
    AvatarThumCache& operator=(const AvatarThumCache&) = delete;

private:
    AvatarThumCache() = default;

    template <class Picture>
    struct Entry {
        engine::RefPtr<Picture> picture;
        std::optional<AvatarAppearanceSlots> look;
    };
    std::map<AvatarThumCacheKey, Entry<engine::Sprite>> m_thums;
    std::map<AvatarAppearanceThumCacheKey, Entry<engine::Texture2D>> m_appearances;
};
