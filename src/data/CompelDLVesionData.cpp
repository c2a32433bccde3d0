/*
 * Keeps a 16-bit version number as decimal text in a stored value map and lets it only grow. A
 * missing or unusable value reads as kInitialVersion.
 */
#include "data/CompelDLVesionData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <cstdlib>
#include <string>

std::uint16_t CompelDLVesionData::getCompelDLVersion()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFileName, true);
    const auto found = stored.find(kVersionKey);
    if (found == stored.end())
        return kInitialVersion;
    const std::string text = ServerResponse::getString(found->second, "");
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    std::uint16_t version = kInitialVersion;
    // Text without a leading number leaves end at its start and is rejected, while "12abc" reads
    // as 12. "70000" fails the range check in readVersion.
    if (text.empty() || end == text.c_str() || !readVersion(value, version))
        return kInitialVersion;
    return version;
}

bool CompelDLVesionData::setCompelDLVersion(std::uint16_t version)
{
    // With 5 stored, setting 3 or 5 reports success and writes nothing.
    if (getCompelDLVersion() >= version)
        return true;
    VariantMap map;
    map[kVersionKey] = Variant(std::to_string(version));
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

bool CompelDLVesionData::readVersion(std::int64_t value, std::uint16_t& version)
{
    if (value < 0 || value > 0xFFFF)
        return false;
    version = static_cast<std::uint16_t>(value);
    return true;
}
