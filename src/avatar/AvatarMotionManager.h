#pragma once

// The motion table: which animation file (a numeric id) a rig loads for a
// weapon kind and a motion kind. The server sends the master at every login;
// it lives in the avatar's local database as "avatar_motion_master"
// (u_id, weapon_kind, motion_kind, name; all integers), created by the
// server's table definitions. Without the table nothing is written and every
// lookup gives 0.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>

class AvatarMotionManager final {
public:
    static constexpr const char* kTableName = "avatar_motion_master";

    static AvatarMotionManager* getInstance();
    static void delInstance();

    // The table is fetched at every login.
    bool isUpdateMaster() const { return true; }
    const char* getMasterName() const { return kTableName; }
    // Replaces the rows with the master's (each value a map; the keys are not
    // used). A row whose four values are not integers is skipped; a master
    // with no usable row leaves the table as it was, so that a broken answer
    // cannot leave every rig without its file. The delete and the insert
    // commit together or not at all.
    void updateMaster(const VariantMap& rows);
    // The file id, 0 when there is none.
    int getFileId(std::uint8_t weaponKind, std::uint8_t motionKind) const;
    int getTableCount() const;

    AvatarMotionManager(const AvatarMotionManager&) = delete;
    AvatarMotionManager& operator=(const AvatarMotionManager&) = delete;

private:
    AvatarMotionManager() = default;
    ~AvatarMotionManager() = default;
};
