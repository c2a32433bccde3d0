#pragma once

// The small square pictures of game things (equipment and avatar parts,
// guardians, items, chat stamps, rewards), the icons laid on them, and the
// panels built around them. Static operations only; no state.
//
// Kinds are compared with the server's constants at the time of the call;
// a kind that matches none gives the empty path and no sprite, never an
// error. Pictures that live in on-demand packs are answered at once as a
// placeholder: while the pack downloads a spinner (LoadingIcon::kChildName)
// turns on it; when the pack is there the placeholder takes the finished
// picture, before the call returns when it was already present. However the
// fetch ends, the spinner comes down: a pack without its picture leaves the
// placeholder as it was.
//
// Records of the features (owned equipment, worn slots, the avatar's rank)
// reach the ground as plain values and lookups; the features fill them.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

class Thum final {
public:
    // The values of one equipment record that thumbnails and panels show.
    struct EquipValues {
        std::uint32_t imageId { 0 };
        std::uint8_t equipKind { 0 };
        std::uint8_t attr { 0 };
        std::uint8_t rarity { 0 };
        std::uint8_t kind { 0 }; // weapon kind or special-equipment kind
        std::uint32_t level { 0 };
        bool favourite { false };
        std::int32_t attack { 0 };
        std::int32_t defence { 0 };
        std::int32_t cost { 0 };
    };
    // The owned id worn in (equipment kind, slot), 0 for an empty slot;
    // none when the avatar has no worn record there.
    using WornLookup = std::function<std::optional<std::uint64_t>(std::uint8_t equipKind, std::uint8_t slotId)>;
    // The owned equipment of an id; none when the player has no such record.
    using OwnedLookup = std::function<std::optional<EquipValues>(std::uint64_t ownedId)>;
    using TouchCallback = std::function<void(engine::Ref*)>;

    // What the panels read of the avatar and its unlock record; the avatar
    // feature installs them, without them both read 0.
    struct AvatarSource {
        std::function<std::uint32_t()> rank;
        // The avatar rank at which the slot opens (0 when none is kept).
        std::function<std::uint32_t(std::uint8_t equipKind, std::uint8_t slotId)> slotUnlockRank;
        // A personality's display name ("" when none is installed).
        std::function<std::string(std::uint8_t personality)> personalityName;
    };
    static void setAvatarSource(AvatarSource source);

    // --- Icons and frames ---
    static std::string getRareIconPath(std::uint8_t rarity);
    static engine::Sprite* getRareIcon(std::uint8_t rarity);
    static std::string getRareBasePath(std::uint8_t rarity);
    // The normal mount when the rarity has none.
    static engine::Sprite* getRareBase(std::uint8_t rarity);
    static std::string getRareFramePath(std::uint8_t rarity);
    static engine::Sprite* getRareFrame(std::uint8_t rarity);
    static std::string getAttrIconPath(std::uint8_t attr);
    static engine::Sprite* getAttrIcon(std::uint8_t attr);
    static std::string getWeaponKindIconPath(std::uint8_t weaponKind);
    static engine::Sprite* getWeaponKindIcon(std::uint8_t weaponKind);
    static std::string getSpecialtyIconPath(std::uint8_t specialty);
    static engine::Sprite* getSpecialtyIcon(std::uint8_t specialty);
    static std::string getGuardianTribeIconPath(std::uint8_t tribe);
    static engine::Sprite* getFopperyIcon(std::uint8_t equipKind);
    // "Dot.png" for a kind that has no icon.
    static std::string getEquipKindIconPath(std::uint8_t equipKind, std::uint8_t weaponKind);
    // A frame kind of 0, or above the three kinds, is taken as 1.
    static std::string getItemThumBgPath(std::uint8_t frameKind);
    static std::string getItemFramePath(std::uint8_t frameKind);
    static std::string getThumLeftTopTitle(std::int8_t title);

    // --- Pictures in packs ---
    // The frame name, or "" when the sheet cannot be added.
    static std::string getThumImagePath(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t subKind);
    static std::string getGuardianThumImagePath(std::uint32_t imageId, std::uint8_t tribe);
    // A sprite of the frame when the sprite-frame cache holds it.
    static engine::Sprite* getThumImage(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t subKind);
    static engine::Sprite* getGuardianThumImage(std::uint32_t imageId, std::uint8_t tribe);

    // --- Thumbnails ---
    static engine::Sprite* makeEquipThumBase(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
        std::uint8_t rarity, std::uint8_t kind, std::uint32_t level, std::uint8_t view, bool lockFlg, std::int8_t title,
        bool animateFlg);
    static engine::Sprite* makeEquipThum(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
        std::uint8_t rarity, bool lockFlg, std::uint8_t view);
    static engine::Sprite* makeEquipThum(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
        std::uint8_t rarity, std::uint8_t kind, std::uint32_t level, std::uint8_t view);
    static engine::Sprite* makeEquipThum(const EquipValues& equip, std::int8_t title, std::uint8_t view);
    // Locked when the owned record is a favourite.
    static engine::Sprite* makeUserEquipThum(const EquipValues& equip, std::int8_t title, std::uint8_t view);
    static engine::Sprite* makeEquipEmptyThum();
    // The equipment picture composed on its canvas (the node, or a new
    // mount), before it is rendered into the thumbnail.
    static engine::Node* composeEquipThum(engine::Sprite* placeholder, std::uint32_t imageId, std::uint8_t equipKind,
        std::uint8_t attr, std::uint8_t rarity, std::uint8_t kind, std::uint32_t level, std::uint8_t view, bool lockFlg,
        std::int8_t title, bool animateFlg);

    static engine::Sprite* makeGuardianThumBase(std::uint32_t imageId, std::uint8_t tribe, std::uint8_t attr,
        std::uint8_t rarity, std::uint32_t level, bool lockFlg, std::int8_t title);

    static engine::Sprite* makeItemThum(std::uint32_t itemId, std::uint8_t frameKind);
    static engine::Sprite* makeItemIcon(std::uint32_t itemId);
    // Never downloads: an empty sprite while the picture is not present.
    static engine::Sprite* makeItemThumNoDL(std::uint32_t itemId);
    static engine::Sprite* makeCommonThum(const std::string& image, std::uint8_t frameKind);
    // Money, stones and friend coins; null for every other reward kind.
    static engine::Sprite* getRewardThum(std::uint8_t rewardKind, std::uint32_t id, std::uint8_t frameKind);
    // The stamp's picture comes from ChatStampImage, which the chat installs.
    static engine::Node* makeChatStampImage(std::uint32_t stampId);
    // Clothes and shoes cross-fading on the node every 2.8 s.
    static void makeAnimationClothesThum(engine::Node* node, std::uint32_t imageId);

    // --- Panels ---
    static engine::Node* makeGuardianThumStatus(std::uint32_t imageId, std::uint8_t tribe, std::uint8_t attr,
        std::uint8_t rarity, std::uint32_t level, std::int32_t attack, std::int32_t physical, std::int32_t will,
        std::uint8_t personality, bool lockFlg, std::int8_t title, bool dimFlg);
    static engine::Node* makeEquipThumBlackFrame(
        const EquipValues& equip, float width, float height, std::int8_t title, bool dimFlg);
    static engine::Node* makeEquipThumSimplicity(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
        std::uint8_t rarity, bool lockFlg, std::int8_t title, bool dimFlg);
    // Locked, empty or filled; the open ones are buttons.
    static engine::Node* makeEquipSlotStatusThum(std::uint8_t equipKind, std::uint8_t slotId, const WornLookup& worn,
        const OwnedLookup& owned, const TouchCallback& tap, const TouchCallback& longPress);
    // What an equipment gives from a sub slot: 0 for 0, else
    // floor(value x DEF_EQUIPMENT_SUB_CORRECTION / 100), at least 1.
    static std::int32_t getSubCorrectionStatus(std::int32_t value);

private:
    Thum() = delete;
    static const AvatarSource& avatarSource();
};
