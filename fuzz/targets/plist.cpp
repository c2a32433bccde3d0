// Property lists as the game reads its records and sheets (FileUtils), and
// the round trip of what it read: written back and read again, a value must
// come back equal, or the record would change under the player.

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/FileUtils.h"

#include <string>
#include <type_traits>

namespace {

template <typename Container> void roundTrip(const Container& read, const std::string& path)
{
    auto* files = engine::FileUtils::getInstance();
    if (read.empty() || !files->writeToFile(read, path))
        return;
    Container again;
    if constexpr (std::is_same_v<Container, engine::ValueMap>)
        again = files->getValueMapFromFile(path);
    else
        again = files->getValueVectorFromFile(path);
    if (!(engine::Value(again) == engine::Value(read)))
        fuzzFinding("a property list read back unlike what was written");
}

} // namespace

VELMORA_FUZZ_TARGET(plist)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string dir = FuzzEnvironment::writable() + "plist/";
    const std::string input = dir + "input.plist";
    if (!fuzzWriteFile(input, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    files->purgeCachedEntries();
    roundTrip(files->getValueMapFromFile(input), dir + "map.plist");
    roundTrip(files->getValueVectorFromFile(input), dir + "vector.plist");
    return 0;
}
