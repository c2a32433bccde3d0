#pragma once

// Other players' statuses: each get_other_status answer, cut to its six
// keys, is kept in "OSDa.plist" under sysFiles/ (a plist file, keyed by the
// requested avatar id in decimal), and a screen's getStatus builds an
// OtherStatusAll from that entry once per run. Every cache query reads the
// whole file again; there is no copy of it in memory.
//
// Objects are keyed by the avatar id of their status record; a status built
// from an entry whose record names another avatar is stored under that one.
// When writing the file fails, setStatus keeps the status it was given as an
// object under the requested id, so the screen that just downloaded it can
// still show it; isExistsStatus stays false, so the next view downloads again.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class OtherStatusAll;

class OtherStatusManager final {
public:
    static constexpr const char* kFile = "OSDa.plist";

    static OtherStatusManager* getInstance();
    // Drops the stored map; with a singleton also every object, then the
    // singleton itself.
    static void delInstance();

    OtherStatusManager(const OtherStatusManager&) = delete;
    OtherStatusManager& operator=(const OtherStatusManager&) = delete;

    // The whole stored map (empty without a file), or the entry of the id
    // (empty when it has none).
    VariantMap readFile() const;
    VariantMap readFile(std::uint32_t avatarId) const;
    // Replaces the entry of the id and writes the whole map back; false when
    // it could not be written.
    bool writeFile(std::uint32_t avatarId, const VariantMap& map) const;
    bool delFile() const;
    bool delFile(std::uint32_t avatarId) const;
    bool isExistsFileData(std::uint32_t avatarId) const;
    bool isExistsStatus(std::uint32_t avatarId) const;

    // writeFile, and on a failed write the object kept in memory (above).
    bool setStatus(std::uint32_t avatarId, const VariantMap& map);
    // The object of the id: built from the stored entry on the first call,
    // later calls re-apply the entry's owned equipment to it. Null when
    // neither the objects nor the file know the id.
    OtherStatusAll* getStatus(std::uint32_t avatarId);
    // Every object released and the stored map dropped.
    void delStatus();
    // The object and its entry; false (nothing done) unless isExistsStatus.
    bool delStatus(std::uint32_t avatarId);

private:
    OtherStatusManager() = default;

    std::map<std::uint32_t, engine::RefPtr<OtherStatusAll>> m_objects;
};
