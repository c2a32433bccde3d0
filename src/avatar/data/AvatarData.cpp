#include "avatar/data/AvatarData.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/ValueMapStore.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RecordFileWriter.h"
#include "engine/RefPtr.h"

#include <memory>
#include <mutex>
#include <string>

#include <sys/stat.h>

namespace {

// The transfer password of the logged-in account, for this run only.
std::string& keptPass()
{
    static std::string pass;
    return pass;
}

VariantMap readMap(const char* name)
{
    return FileAsync::getInstance()->readValueMap(name, true);
}

bool writeMap(const char* name, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(name, map, true);
}

// The avatar's map as last read, so that the many screens that build the
// avatar model parse its file once, not at every call. A write drops it, and
// a file that changed under it (another writable directory, a flush of the
// writer thread, a removal) is read again: whole-file writes rename a new
// file into place, so its inode tells a change that its time and size may
// not. Until the writer's thread renames a write into place the file is
// unchanged, so the write's pending content is part of the stamp. Each read
// that finds other content, and each drop, counts a version, which the
// shared avatar model follows.
class KeptAvatarMap final {
public:
    VariantMap read()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        refresh();
        return m_map;
    }

    std::uint64_t version()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        refresh();
        return m_version;
    }

    void drop()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_valid = false;
        m_current = false;
        m_pending.reset();
        m_map.clear();
        ++m_version;
    }

private:
    void refresh()
    {
        const std::string path = ValueMapStore::fullPath(AvatarData::kAvatarDataFile, true);
        // Stamped before the read: a flush between the two only costs a
        // second read later, never a stale map.
        struct stat file {};
        const bool stamped = ::stat(path.c_str(), &file) == 0;
        std::shared_ptr<const std::string> pending = engine::RecordFileWriter::getInstance()->pending(path);
        if (stamped && m_valid && m_path == path && sameFile(file) && pending == m_pending)
            return;
        VariantMap map = readMap(AvatarData::kAvatarDataFile);
        m_valid = stamped;
        m_path = path;
        m_file = file;
        m_pending = std::move(pending);
        // A write landing on disk renames the file under the same content.
        if (map == m_map && m_current)
            return;
        m_map = std::move(map);
        m_current = true;
        ++m_version;
    }

    bool sameFile(const struct stat& file) const
    {
        return file.st_dev == m_file.st_dev && file.st_ino == m_file.st_ino && file.st_size == m_file.st_size
            && file.st_mtim.tv_sec == m_file.st_mtim.tv_sec && file.st_mtim.tv_nsec == m_file.st_mtim.tv_nsec;
    }

    std::mutex m_mutex;
    bool m_valid { false };
    std::string m_path;
    struct stat m_file {};
    // Held, so that another write's content cannot take its address.
    std::shared_ptr<const std::string> m_pending;
    VariantMap m_map;
    // Whether m_map is the map of m_version (a drop makes the next read a new version).
    bool m_current { false };
    std::uint64_t m_version { 0 };
};

KeptAvatarMap& keptAvatarMap()
{
    static KeptAvatarMap kept;
    return kept;
}

} // namespace

VariantMap AvatarData::readAvatarData()
{
    VariantMap map = keptAvatarMap().read();
    if (!keptPass().empty())
        map[kPassKey] = Variant(keptPass());
    return map;
}

VariantMap AvatarData::readAvatarData(std::uint32_t)
{
    return readAvatarData();
}

bool AvatarData::writeAvatarData(const VariantMap& map)
{
    VariantMap stored = map;
    keptPass() = ServerResponse::getString(map, kPassKey, std::string());
    stored.erase(kPassKey);
    keptAvatarMap().drop();
    const bool written = writeMap(kAvatarDataFile, stored);

    // The model lives until the dispatch has returned; listeners keep nothing of it.
    engine::RefPtr<UserAvatar> model(UserAvatar::create(map));
    kUpdateEvent.post(model.get());
    return written;
}

VariantMap AvatarData::readAppearance()
{
    return readMap(kAppearanceFile);
}

bool AvatarData::writeAppearance(const VariantMap& map)
{
    return writeMap(kAppearanceFile, map);
}

VariantMap AvatarData::readAppearanceFoppery()
{
    return readMap(kAppearanceFopperyFile);
}

bool AvatarData::writeAppearanceFoppery(const VariantMap& map)
{
    return writeMap(kAppearanceFopperyFile, map);
}

VariantMap AvatarData::readAvatarSlot()
{
    return readMap(kAvatarSlotFile);
}

bool AvatarData::writeAvatarSlot(const VariantMap& map)
{
    return writeMap(kAvatarSlotFile, map);
}

AvatarAppearanceData AvatarData::getAppearanceData()
{
    return AvatarAppearance::setComposeData(readAppearance(), readAppearanceFoppery(), false);
}

AvatarAppearanceData AvatarData::getAppearanceData(std::uint32_t)
{
    return getAppearanceData();
}

AvatarAppearanceData AvatarData::getAppearanceDataBattleView()
{
    return AvatarAppearance::setComposeData(readAppearance(), readAppearanceFoppery(), true);
}

AvatarAppearanceData AvatarData::getAppearanceDataBattleView(std::uint32_t)
{
    return getAppearanceDataBattleView();
}

bool AvatarData::getEmphaisFlg(std::uint32_t flags, std::uint8_t kind)
{
    if (kind == DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR || kind >= 32)
        return false;
    return (flags >> kind) & 1u;
}

std::uint8_t AvatarData::actAfterRecoveryNum(UserAvatar* avatar, long elapsed)
{
    if (!avatar)
        return 0;
    if (elapsed == 0)
        elapsed = static_cast<long>(ServerTime::getInstance()->getNow()) - avatar->getBoostStockRecoverTime();
    const std::uint8_t stock = avatar->getBoostStock();
    const Define define = DefineUtil::getDefine();
    const long period = define.DEF_BOOST_RECOVERY_TIME;
    const std::uint8_t most = define.DEF_BOOST_STOCK_MAX;
    // A define download without the period must not divide by zero.
    if (period == 0 || elapsed < period || stock >= most)
        return stock;
    const long regained = elapsed / period;
    if (stock + regained <= most)
        return static_cast<std::uint8_t>(stock + regained);
    avatar->setBoostStock(most);
    return most;
}

std::uint64_t AvatarData::getAvatarDataVersion()
{
    return keptAvatarMap().version();
}

void AvatarData::clearPass()
{
    keptPass().clear();
    // The models built with the password go too.
    keptAvatarMap().drop();
}
