#pragma once

// The account transfer's two requests as mix-ins of the transfer screens,
// each identifying as nobody (own and avatar id 0):
// - MigrationCheckConnect ("migration/check_migration.php") checks the
//   transfer id and password, sending the miss record with them. A refusal
//   first sets the server clock from its "server_time" and, when its
//   "reset_flg" is not 0, drops the miss record.
// - MigrationConnect ("migration/set_migration.php") moves the account here:
//   on success with an own id it clears the resource cache (another
//   player's files) and schedules its repair, stores the own id, a user
//   agent made from it and avatar id 0, and forgets the avatar's transfer
//   password; it reports success once those ids are on the disk (-1 when
//   they could not be written). A success with own id 0 (or none) reports
//   success and changes nothing; one whose own id is no id fails with -1.
//   Only a moved account clears the cache: the wipe takes the whole
//   writable directory (the avatar's database, chat logs, changes not yet
//   sent), which a failure or an unmoved account must keep.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

class Connect;

class MigrationCheckConnect {
public:
    static constexpr const char* kPath = "migration/check_migration.php";

    MigrationCheckConnect() = default;
    MigrationCheckConnect(const MigrationCheckConnect&) = delete;
    MigrationCheckConnect& operator=(const MigrationCheckConnect&) = delete;
    virtual ~MigrationCheckConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void migrationCheckConnect(std::uint32_t id, const std::string& pass);
    void callbackMigrationCheckConnect(Connect* client);

private:
    std::shared_ptr<MigrationCheckConnect*> m_self { std::make_shared<MigrationCheckConnect*>(this) };
};

class MigrationConnect {
public:
    static constexpr const char* kPath = "migration/set_migration.php";

    MigrationConnect() = default;
    MigrationConnect(const MigrationConnect&) = delete;
    MigrationConnect& operator=(const MigrationConnect&) = delete;
    virtual ~MigrationConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void migrationConnect(std::uint32_t id, const std::string& pass);
    void callbackMigrationConnect(Connect* client);

private:
    std::shared_ptr<MigrationConnect*> m_self { std::make_shared<MigrationConnect*>(this) };
};
