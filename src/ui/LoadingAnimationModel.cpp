/*
 * Packs the server's dated animation list into fixed-size records and later scans them for the one
 * to play. saveConfigs and genLoadingAnimationPath must agree on the offsets 0, 4 and 12, so a
 * change of layout has to be made in both and in kRecordSize. They share only the file: nothing is
 * cached, and each path lookup reads it again.
 */
#include "ui/LoadingAnimationModel.h"

#include "core/DateTime.h"
#include "core/File.h"
#include "core/ServerResponse.h"

#include "engine/FileUtils.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

void logProblem(const std::string& text)
{
    std::fprintf(stderr, "[LoadingAnimationModel] %s\n", text.c_str());
}

// Decimal digits only, within the unsigned 32-bit range.
std::optional<std::uint32_t> parseEpoch(std::string_view text)
{
    // Ten digits are enough for 4294967295 and can't overflow the 64-bit sum. The range check
    // after the loop turns away larger values of the same length, such as 4294967296.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    // Lowest byte first, whatever the host's byte order: 258 in 4 bytes becomes 02 01 00 00.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t getLittleEndian(const std::uint8_t* in, int bytes)
{
    std::uint64_t value = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one: 02 01 00 00
    // gives 258 again.
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | in[i];
    }
    return value;
}

} // namespace

std::string LoadingAnimationModel::genConfigsFilePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kConfigsFileName;
}

bool LoadingAnimationModel::saveConfigs(const VariantVector& configs)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const VariantMap* found = configs[i].getMapIf();
        // An entry that is not a map counts as an empty one, so it meets the same defaults and
        // period check as the others.
        const VariantMap config = found != nullptr ? *found : VariantMap {};
        const auto began = parseEpoch(ServerResponse::getString(config, "began_at", ""));
        const auto ended = parseEpoch(ServerResponse::getString(config, "ended_at", ""));
        // Written with a period of 0 it would become the always-active record.
        if (!began || !ended) {
            logProblem("entry " + std::to_string(i) + " left out: its period is not decimal epoch seconds");
            continue;
        }
        // An entry without an id is still written, with id 0.
        putLittleEndian(bytes, static_cast<std::uint32_t>(ServerResponse::getIVal(config, "asset_id", 0)), 4);
        putLittleEndian(bytes, *began, 8);
        putLittleEndian(bytes, *ended, 8);
    }
    return engine::FileUtils::getInstance()->writeDataToFile(bytes, genConfigsFilePath());
}

std::string LoadingAnimationModel::genLoadingAnimationPath()
{
    // Record by record: the search stops at the first active one, so the
    // file's length never matters.
    std::ifstream in(genConfigsFilePath(), std::ios::binary);
    std::uint8_t record[kRecordSize];
    // A file that can't be opened fails the first read, so it needs no check of its own and ends
    // at the standard animation.
    while (in.read(reinterpret_cast<char*>(record), kRecordSize)) {
        // The date check takes the lower 32 bits as signed times, so
        // 0xFFFFFFFF on both ends is the unlimited (-1, -1).
        const auto began = static_cast<std::int32_t>(static_cast<std::uint32_t>(getLittleEndian(record + 4, 8)));
        const auto ended = static_cast<std::int32_t>(static_cast<std::uint32_t>(getLittleEndian(record + 12, 8)));
        if (DateTime::checkDate(began, ended)) {
            // Kept unsigned so that a large id doesn't print with a minus sign; id 12 gives
            // "animation/loading/12/12.sam".
            const std::string id = std::to_string(static_cast<std::uint32_t>(getLittleEndian(record, 4)));
            const std::string candidate = "animation/loading/" + id + "/" + id + ".sam";
            return File::fileExistsLocal(candidate) ? candidate : kStandardAnimationPath;
        }
    }
    return kStandardAnimationPath;
}
