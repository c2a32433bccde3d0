/*
 * Forwards each operation to the static value-map store through one lazily created node. The node
 * holds no file state, so deleting it loses no stored data and the next getInstance builds
 * another.
 */
#include "data/FileAsync.h"

#include "data/ValueMapStore.h"

#include <utility>

FileAsync* FileAsync::_instance = nullptr;

FileAsync* FileAsync::getInstance()
{
    if (_instance == nullptr) {
        auto* instance = new FileAsync();
        // On failure _instance stays null, so the next call tries again.
        if (!instance->init()) {
            instance->release();
            return nullptr;
        }
        _instance = instance; // holds the first reference
    }
    return _instance;
}

void FileAsync::delInstance()
{
    // The pointer is cleared before the release, so a second call finds null and does nothing.
    if (FileAsync* instance = std::exchange(_instance, nullptr)) {
        instance->release();
    }
}

bool FileAsync::writeValueMap(const std::string& name, const VariantMap& map, bool inSysFiles)
{
    // The write is synchronous and the map const: the store reads the
    // caller's map, no copy.
    return ValueMapStore::writeValueMap(name, map, inSysFiles);
}

VariantMap FileAsync::readValueMap(const std::string& name, bool inSysFiles)
{
    return ValueMapStore::readValueMap(name, inSysFiles);
}

bool FileAsync::fileExists(const std::string& name, bool inSysFiles)
{
    return ValueMapStore::fileExists(name, inSysFiles);
}

bool FileAsync::dropFile(const std::string& name, bool inSysFiles)
{
    // Nothing stored counts as success, so dropping a name again after a successful drop also
    // returns true.
    if (!ValueMapStore::fileExists(name, inSysFiles)) {
        return true;
    }
    return ValueMapStore::dropFile(name, inSysFiles);
}
