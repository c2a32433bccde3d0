#pragma once

// The local store of the current avatar's own data between server answers:
// the avatar data map ("ADa.plist"), the base and outfit appearance maps
// ("AADa.plist", "AAFoDa.plist") and the avatar-slot list ("ASDa.plist"),
// all through the value-map store with its "sysFiles/" flag. Every write of
// the avatar data announces "updateModelAvatarData" with a fresh own avatar
// model as the event's user data, valid during the dispatch only.
//
// The transfer password ("pass") that answers carry in the avatar data is
// never written to storage: it is kept in memory for this run and put back
// into every read, so readers see the map as the server sent it.
//
// The operations that take an avatar id read the same maps: the store holds
// the avatar that is logged in, so a write takes no id.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "core/TypedEvent.h"
#include "core/Variant.h"

#include <cstdint>

class UserAvatar;

class AvatarData final {
public:
    static constexpr const char* kAvatarDataFile = "ADa.plist";
    static constexpr const char* kAppearanceFile = "AADa.plist";
    static constexpr const char* kAppearanceFopperyFile = "AAFoDa.plist";
    static constexpr const char* kAvatarSlotFile = "ASDa.plist";
    static constexpr TypedEvent<UserAvatar> kUpdateEvent { "updateModelAvatarData" };
    static constexpr const char* kPassKey = "pass";

    static VariantMap readAvatarData();
    static VariantMap readAvatarData(std::uint32_t avatarId);
    // Stores the map, then posts kUpdateEvent once, also when storing failed.
    // Answers whether it was stored.
    static bool writeAvatarData(const VariantMap& map);

    static VariantMap readAppearance();
    static bool writeAppearance(const VariantMap& map);
    static VariantMap readAppearanceFoppery();
    static bool writeAppearanceFoppery(const VariantMap& map);
    static VariantMap readAvatarSlot();
    static bool writeAvatarSlot(const VariantMap& map);

    // The outfit laid over the base; the battle view keeps the base's weapon.
    static AvatarAppearanceData getAppearanceData();
    static AvatarAppearanceData getAppearanceData(std::uint32_t avatarId);
    static AvatarAppearanceData getAppearanceDataBattleView();
    static AvatarAppearanceData getAppearanceDataBattleView(std::uint32_t avatarId);

    // Whether bit `kind` of the flags is set; always false for the new-avatar
    // marker, whose notice is shown elsewhere, and for kinds of 32 or more.
    static bool getEmphaisFlg(std::uint32_t flags, std::uint8_t kind);

    // The boost stock regained after `elapsed` seconds (0: since the avatar's
    // recovery time, by the server clock). A result below the maximum is only
    // returned; reaching the maximum also stores it in the avatar. Without a
    // recovery time constant nothing is regained.
    static std::uint8_t actAfterRecoveryNum(UserAvatar* avatar, long elapsed);

    // Changes whenever what readAvatarData() answers may have: a write, the
    // file replaced or removed, another writable directory, the password
    // forgotten. Stamps the file as readAvatarData() does.
    static std::uint64_t getAvatarDataVersion();

    // Forgets the password kept in memory (the account changed).
    static void clearPass();

private:
    AvatarData() = delete;
};
