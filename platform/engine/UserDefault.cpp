/*
 * Keeps the settings as one map in memory and writes the whole map out on each change. The public
 * getters and setters take m_mutex and then work through the methods ending in Locked, which
 * expect it held and load the file on first use. A write that cannot be handed over leaves m_dirty
 * set, and flush makes it again. RecordFileWriter answers for writes handed over but not yet on
 * the disk, so loading, flushing and deleting the instance ask it about the path.
 */
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/RecordFileWriter.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

UserDefault* s_userDefault = nullptr;
std::mutex s_instanceMutex; // workers may ask for the instance too

bool isStorableKey(const std::string& key)
{
    // The writer refuses keys that would not read back; ask it.
    ValueMap probe;
    // The value is a plain bool, so that only the key can make the writer refuse.
    probe.emplace(key, Value(true));
    return plist::toXml(Value(std::move(probe))).has_value();
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (!s_userDefault)
        s_userDefault = new UserDefault();
    return s_userDefault;
}

void UserDefault::delInstance()
{
    // flush takes m_mutex inside this lock, so code that holds m_mutex must not call getInstance:
    // the two orders could deadlock.
    std::lock_guard lock(s_instanceMutex);
    // A flush that failed on the writer's thread gets one more try.
    for (int attempt = 0; s_userDefault && attempt < 2; ++attempt) {
        // When flush fails, wait is skipped and the next round tries again; when wait fails, the
        // next flush sees it and writes anew.
        if (s_userDefault->flush() && RecordFileWriter::getInstance()->wait(s_userDefault->m_path))
            break;
    }
    delete s_userDefault;
    s_userDefault = nullptr;
}

void UserDefault::loadLocked()
{
    if (m_loaded)
        return;
    // Set before reading, so that a missing file counts as loaded too and is not looked for on
    // every get.
    m_loaded = true;
    auto* files = FileUtils::getInstance();
    m_path = files->getWritablePath() + kFileName;
    // Read at this very path, not through the search paths; a write of it
    // that is still being flushed is what it holds.
    if (auto pending = RecordFileWriter::getInstance()->pending(m_path)) {
        m_values = plist::parseMap(*pending);
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    m_values = plist::parseMap(xml);
}

// The pointer leads into m_values, so it may be used only while the caller still holds m_mutex and
// before the entry is erased.
const Value* UserDefault::findLocked(const std::string& key)
{
    loadLocked();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// True means the write was accepted, not that the disk has it; a later failure shows only through
// the record writer.
bool UserDefault::writeLocked()
{
    m_dirty = !FileUtils::getInstance()->writeToFile(m_values, m_path);
    return !m_dirty;
}

void UserDefault::setLocked(const std::string& key, Value value)
{
    if (!isStorableKey(key))
        return;
    // The load must come before the insert: it assigns m_values whole and would wipe out the new
    // entry, and the write would then lose the stored ones.
    loadLocked();
    m_values.insert_or_assign(key, std::move(value));
    writeLocked();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = findLocked(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = findLocked(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = findLocked(key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = findLocked(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = findLocked(key);
    return v ? v->asString() : defaultValue;
}

std::vector<std::uint8_t> UserDefault::getDataForKey(
    const std::string& key, const std::vector<std::uint8_t>& defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = findLocked(key);
    if (!v)
        return defaultValue;
    // Data is kept as a string with one char per byte. A value of another kind gives the bytes of
    // its text, so the integer 12 reads as 0x31, 0x32.
    auto bytes = v->asString();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    std::lock_guard lock(m_mutex);
    setLocked(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    std::lock_guard lock(m_mutex);
    setLocked(key, Value(value));
}

// For 0.1f the value kept is the double 0.1, not the float's exact 0.10000000149011612.
void UserDefault::setFloatForKey(const std::string& key, float value)
{
    std::lock_guard lock(m_mutex);
    // Stored as the double of the float's shortest text, which is what the
    // file reads back as; getFloatForKey then answers the same float.
    setLocked(key, Value(Value(value).asString()).asDouble());
}

void UserDefault::setDoubleForKey(const std::string& key, double value)
{
    std::lock_guard lock(m_mutex);
    setLocked(key, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    std::lock_guard lock(m_mutex);
    setLocked(key, Value(value));
}

void UserDefault::setDataForKey(const std::string& key, const std::vector<std::uint8_t>& value)
{
    std::lock_guard lock(m_mutex);
    setLocked(key, Value(std::string(value.begin(), value.end())));
}

bool UserDefault::hasKey(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    return findLocked(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    // Deleting a key that is not there changes nothing, so it costs no write.
    if (m_values.erase(key) > 0)
        writeLocked();
}

bool UserDefault::flush()
{
    std::lock_guard lock(m_mutex);
    // Every change loads the store first, so without a load there is nothing to write.
    if (!m_loaded)
        return true;
    // A write that failed after it was handed over is made again.
    auto* records = RecordFileWriter::getInstance();
    // A write still pending counts as on its way. With none pending, wait tells how the last one
    // ended, and a failure falls through to the write below.
    if (!m_dirty && (records->pending(m_path) || records->wait(m_path)))
        return true;
    return writeLocked();
}

void UserDefault::whenWritten(std::function<void(bool written)> done)
{
    // flush has released m_mutex by the time done runs, so done may use this store again without
    // locking itself out.
    if (!flush()) {
        done(false);
        return;
    }
    RecordFileWriter::getInstance()->whenWritten(getFilePath(), std::move(done));
}

// Loads the store because that is what sets m_path. It takes m_mutex, which is not recursive, so
// the Locked methods must use m_path directly.
std::string UserDefault::getFilePath()
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    return m_path;
}

} // namespace engine
