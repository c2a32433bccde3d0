#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Small typed settings that survive restarts ("ownId", "bgmVolume", ...), in
// one property-list dict, "UserDefault.xml" in the writable directory, read
// lazily by the first get, set or delete. Every change is written at once
// (the file replaced whole, atomically, its disk syncs on the record
// writer's thread: RecordFileWriter.h), so nothing is lost when flush is
// forgotten; a missing or malformed file reads as an empty store. Values keep
// their kind; a get of another kind converts by Value's rules ("12" reads 12
// as an integer), a missing key answers the default. A set under a key XML
// cannot carry (Plist.h) is ignored.
//
// Threads: any (the Java layer reads "ownId" from its own thread); one mutex
// guards the store. delInstance only when no other thread uses the object.
class UserDefault final {
public:
    static UserDefault* getInstance();
    // Writes any unwritten change, waits until the file holds it and drops
    // the object, so that the next getInstance reads the file again (tests
    // check persistence so).
    static void delInstance();

    static constexpr const char* kFileName = "UserDefault.xml";

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});
    std::vector<std::uint8_t> getDataForKey(const std::string& key, const std::vector<std::uint8_t>& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const std::vector<std::uint8_t>& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    // Writes the store when a change is not written yet or its write failed
    // on the record writer's thread; true when every change is in the file
    // or on its way there. Never waits for the disk.
    bool flush();

    // flush, then done(true) once every change made so far is in the file,
    // done(false) when its write failed: at once on this thread when no
    // write waits, else on the record writer's thread. For a record the game
    // goes on from only once it is on the disk.
    void whenWritten(std::function<void(bool written)> done);

    // The full path of the file this store reads and writes.
    std::string getFilePath();

private:
    UserDefault() = default;
    void loadLocked();
    void setLocked(const std::string& key, Value value);
    bool writeLocked();
    const Value* findLocked(const std::string& key);

    std::mutex m_mutex;
    bool m_loaded = false;
    bool m_dirty = false;
    std::string m_path;
    ValueMap m_values;
};

} // namespace engine
