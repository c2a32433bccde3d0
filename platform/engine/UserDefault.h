#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Small typed settings that survive restarts ("ownId", "bgmVolume", ...).
//
// Storage: one XML property list (a dict; Plist.h), "UserDefault.xml" in the
// writable directory as it is when the store is first used. The file is read
// lazily, by the first get, set or delete after getInstance. Every change is
// written to the file at once (replacing it whole, atomically), as the
// platform's own preferences do, so nothing is lost when flush is forgotten;
// flush() writes again only when an earlier write failed. A missing or
// malformed file reads as an empty store, and the next change replaces it.
//
// Values keep their kind: bool as <true/>/<false/>, int as <integer>, float
// and double as <real>, string and data as <string> (bytes that XML cannot
// carry as <data>). A get of a key stored with another kind converts by
// Value's rules (Value.h), so getIntegerForKey of the string "12" is 12; a
// get of a missing key answers the default. Keys must be text that XML can
// carry (UTF-8 without control characters other than tab and line feed, see
// Plist.h); a set under any other key is ignored.
//
// delInstance() writes any unwritten change and drops the object, so that the
// next getInstance() reads the file again (tests use that to check persistence).
//
// Threads: any thread may call the members (the Java layer reads "ownId" from
// its own thread); one mutex guards the store. getInstance may be called from
// any thread too; delInstance only when no other thread uses the object.
class UserDefault final {
public:
    static UserDefault* getInstance();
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
    // Writes the store when a change is not on disk yet; true when the file
    // holds every change.
    bool flush();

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
