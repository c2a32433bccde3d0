#include "ui/LoadingAnimationModel.h"

#include "core/DateTime.h"
#include "core/File.h"
#include "core/ServerResponse.h"

#include "engine/FileUtils.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void logProblem(const std::string& text)
{
    std::fprintf(stderr, "[LoadingAnimationModel] %s\n", text.c_str());
}

// Decimal digits only, within the unsigned 32-bit range.
std::optional<std::uint32_t> parseEpoch(std::string_view text)
{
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
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t getLittleEndian(const std::uint8_t* in, int bytes)
{
    std::uint64_t value = 0;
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
    std::size_t written = 0;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const VariantMap* config = configs[i].getMapIf();
        if (config == nullptr || !config->contains("asset_id")) {
            logProblem("entry " + std::to_string(i) + " left out: no map with \"asset_id\"");
            continue;
        }
        const auto began = parseEpoch(ServerResponse::getString(*config, "began_at", ""));
        const auto ended = parseEpoch(ServerResponse::getString(*config, "ended_at", ""));
        // Written with a period of 0 it would become the always-active record.
        if (!began || !ended) {
            logProblem("entry " + std::to_string(i) + " left out: its period is not decimal epoch seconds");
            continue;
        }
        // So that the reader's size limit never refuses a file written here.
        if (written == kMaxRecords) {
            logProblem("entries after the first " + std::to_string(kMaxRecords) + " left out");
            break;
        }
        putLittleEndian(bytes, static_cast<std::uint32_t>(ServerResponse::getIVal(*config, "asset_id", 0)), 4);
        putLittleEndian(bytes, *began, 8);
        putLittleEndian(bytes, *ended, 8);
        ++written;
    }
    return engine::FileUtils::getInstance()->writeDataToFile(bytes, genConfigsFilePath());
}

LoadingAnimationModel::ReadResult LoadingAnimationModel::readConfigs(std::vector<Config>& configs)
{
    configs.clear();
    auto* files = engine::FileUtils::getInstance();
    const std::string path = genConfigsFilePath();
    if (!files->isFileExist(path)) {
        return ReadResult::NoFile;
    }
    const std::int64_t size = files->getFileSize(path);
    if (size < 0) {
        return ReadResult::Unreadable;
    }
    if (static_cast<std::uint64_t>(size) > kMaxRecords * kRecordSize) {
        return ReadResult::TooLarge;
    }
    const engine::FileUtils::Data data = files->getDataFromFile(path);
    if (data.size() != static_cast<std::uint64_t>(size)) {
        return ReadResult::Unreadable;
    }
    // The writer never leaves a partial record: such a file was cut or
    // written by something else, so none of it is trusted.
    if (data.size() % kRecordSize != 0) {
        return ReadResult::PartialRecord;
    }
    std::vector<Config> records;
    for (std::size_t offset = 0; offset < data.size(); offset += kRecordSize) {
        const std::uint8_t* record = data.data() + offset;
        const std::uint64_t began = getLittleEndian(record + 4, 8);
        const std::uint64_t ended = getLittleEndian(record + 12, 8);
        if ((began >> 32) != 0 || (ended >> 32) != 0) {
            return ReadResult::BadField;
        }
        records.push_back({ static_cast<std::uint32_t>(getLittleEndian(record, 4)), static_cast<std::uint32_t>(began),
            static_cast<std::uint32_t>(ended) });
    }
    configs = std::move(records);
    return ReadResult::Ok;
}

const char* LoadingAnimationModel::describe(ReadResult result)
{
    switch (result) {
    case ReadResult::Ok:
        return "read";
    case ReadResult::NoFile:
        return "no schedule file";
    case ReadResult::Unreadable:
        return "the schedule file cannot be read";
    case ReadResult::TooLarge:
        return "the schedule file holds more records than are ever written";
    case ReadResult::PartialRecord:
        return "the schedule file ends inside a record";
    case ReadResult::BadField:
        return "a schedule record has a time beyond 32 bits";
    }
    return "unknown";
}

std::string LoadingAnimationModel::genLoadingAnimationPath()
{
    std::vector<Config> configs;
    const ReadResult result = readConfigs(configs);
    if (result != ReadResult::Ok) {
        if (result != ReadResult::NoFile) {
            logProblem(std::string(describe(result)) + "; the standard animation plays");
        }
        return kStandardAnimationPath;
    }
    for (const Config& config : configs) {
        // The date check takes the lower 32 bits as signed times, so
        // 0xFFFFFFFF on both ends is the unlimited (-1, -1).
        if (DateTime::checkDate(static_cast<std::int32_t>(config.beganAt), static_cast<std::int32_t>(config.endedAt))) {
            const std::string id = std::to_string(config.assetId);
            const std::string candidate = "animation/loading/" + id + "/" + id + ".sam";
            return File::fileExistsLocal(candidate) ? candidate : kStandardAnimationPath;
        }
    }
    return kStandardAnimationPath;
}
