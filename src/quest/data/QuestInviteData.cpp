/*
 * Keeps the host's last participation condition as three decimal texts and reads each back on its
 * own, so one unusable rank falls back to 0 without spoiling the other values.
 */
#include "quest/data/QuestInviteData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <limits>
#include <string>

namespace {

std::uint16_t readRank(const VariantMap& stored, const char* key)
{
    const std::int32_t value = ServerResponse::getIVal(stored, key, 0);
    // Tested before the cast, which keeps only the low 16 bits: 65537 would come back as rank 1,
    // and -1 as 65535.
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max())
        return 0;
    return static_cast<std::uint16_t>(value);
}

} // namespace

QuestInviteModel QuestInviteData::readQuestInviteParticipationConditions()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFileName, true);
    QuestInviteModel model;
    model.min_rank = readRank(stored, "min_rank");
    model.max_rank = readRank(stored, "max_rank");
    // Any number but 0 counts as on; the writer below stores just 1 or 0.
    model.enable = ServerResponse::getIVal(stored, "enable", 0) != 0;
    return model;
}

bool QuestInviteData::writeQuestInviteParticipationConditions(const QuestInviteModel& model)
{
    return FileAsync::getInstance()->writeValueMap(kFileName,
        VariantMap { { "min_rank", std::to_string(model.min_rank) }, { "max_rank", std::to_string(model.max_rank) },
            { "enable", std::string(model.enable ? "1" : "0") } },
        true);
}
