/*
 * Maps each special-event quest kind to its table and file names, and builds data sets, reads and
 * writes on that one mapping. Everything that depends on a kind goes through namesOf, where an
 * empty quest table name marks a kind that is no special event. Which event is open is not known
 * here: a source set from outside is asked anew on every getOpenEvent call. The last difficulty
 * and area go through QuestLastChoice and so belong to the current avatar.
 */
#include "quest/data/SpecialEventQuestData.h"

#include "quest/data/QuestDataKinds.h"

#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

namespace {

// The members point at string literals, so the struct can be returned by value and the texts
// outlive it. A name that does not apply is an empty text, not null, which lets the getters below
// build a std::string from it without a check.
struct KindNames {
    const char* quest;
    const char* stage;
    const char* area;
    const char* file;
};

// The names of a special-event kind; all empty for any other kind.
KindNames namesOf(std::uint8_t questKind)
{
    // The codes come from the server and are not there at start-up, so they are fetched on each
    // call. As they are no compile-time constants, the kinds are compared in turn instead of in a
    // switch.
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA)
        return { "special_event_extra_quest_data", "", "", "QSEEDa.plist" };
    // The one special-event kind with stage and area tables; getLastAreaViewData answers an area
    // for this kind alone.
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return { "special_event_area_aggression_quest_data", "special_event_quest_stage_data",
            "special_event_quest_area_data", "QSEAADa.plist" };
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        return { "special_event_raid_quest_data", "", "", "QSERDa.plist" };
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        return { "special_event_difficulty_multi_quest_data", "", "", "QSEDMDa.plist" };
    return { "", "", "", "" };
}

std::function<std::optional<SpecialEventQuestData::OpenEvent>()>& openEventSource()
{
    // Built on the first call, so a source can be set during start-up whatever the order of static
    // initialisation.
    static std::function<std::optional<SpecialEventQuestData::OpenEvent>()> source;
    return source;
}

} // namespace

bool SpecialEventQuestData::isSpecialEventKind(std::uint8_t questKind)
{
    // The first character is the terminator only in an empty name, which namesOf gives to every
    // kind it does not know.
    return *namesOf(questKind).quest != '\0';
}

std::string SpecialEventQuestData::getKindQuestTableName(std::uint8_t questKind)
{
    return namesOf(questKind).quest;
}

std::string SpecialEventQuestData::getKindStageTableName(std::uint8_t questKind)
{
    return namesOf(questKind).stage;
}

std::string SpecialEventQuestData::getKindAreaTableName(std::uint8_t questKind)
{
    return namesOf(questKind).area;
}

std::string SpecialEventQuestData::getQuestKindFile(std::uint8_t questKind)
{
    return namesOf(questKind).file;
}

BaseQuestData* SpecialEventQuestData::getQuestKindToQuestData(std::uint8_t questKind)
{
    // The data set is created anew on each call; the callers below hold it in a RefPtr and test it
    // for null before use.
    return BaseQuestData::create(
        getKindQuestTableName(questKind), getKindStageTableName(questKind), getKindAreaTableName(questKind));
}

int SpecialEventQuestData::writeQuestData(std::uint8_t questKind, const VariantMap& answer)
{
    engine::RefPtr<BaseQuestData> data(getQuestKindToQuestData(questKind));
    return data ? data->writeQuestData(UserData::getInstance()->getAvatarId(), answer) : 0;
}

VariantMap SpecialEventQuestData::readQuestData(std::uint8_t questKind)
{
    const std::string file = getQuestKindFile(questKind);
    // A kind without a file name reads as an empty map, and the store is never asked for a
    // nameless file.
    return file.empty() ? VariantMap() : FileAsync::getInstance()->readValueMap(file, true);
}

std::uint8_t SpecialEventQuestData::getLastSelectDifficulty()
{
    // As with the main quests, 0 means no choice, so a stored 0 reads back as normal.
    const std::uint32_t stored = QuestLastChoice::readNumber(kLastDifficultyFile, "difficulty");
    return stored != 0 ? static_cast<std::uint8_t>(stored) : DefineUtil::getDefine().DEF_QUEST_DIFFICULTY_NORMAL;
}

void SpecialEventQuestData::lastSelectDifficulty(std::uint8_t difficulty)
{
    QuestLastChoice::write(kLastDifficultyFile, VariantMap { { "difficulty", std::to_string(difficulty) } });
}

std::string SpecialEventQuestData::lastAreaFile(std::uint32_t eventId)
{
    // The event id is part of the name, so each event remembers an area of its own: event 12 uses
    // "QSELDDa12.plist".
    return "QSELDDa" + std::to_string(eventId) + ".plist";
}

void SpecialEventQuestData::writeLastAreaView(std::uint32_t eventId, std::uint32_t areaId)
{
    QuestLastChoice::write(lastAreaFile(eventId), VariantMap { { "area_id", std::to_string(areaId) } });
}

void SpecialEventQuestData::setOpenEventSource(std::function<std::optional<OpenEvent>()> source)
{
    // Replaces any earlier source; an empty function removes it, and getOpenEvent then answers
    // that no event is open.
    openEventSource() = std::move(source);
}

std::optional<SpecialEventQuestData::OpenEvent> SpecialEventQuestData::getOpenEvent()
{
    return openEventSource() ? openEventSource()() : std::nullopt;
}

AreaModel SpecialEventQuestData::getLastAreaViewData()
{
    AreaModel area;
    const std::optional<OpenEvent> event = getOpenEvent();
    // Without an open event, or with one of another kind, the area stays the empty record, with id
    // 0.
    if (!event || event->questKind != DefineUtil::getDefine().DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return area;
    engine::RefPtr<BaseQuestData> quests(getQuestKindToQuestData(event->questKind));
    if (quests)
        area.area_id = quests->getLatestAreaData(0).area_id;
    const std::string file = lastAreaFile(event->eventId);
    // The stored area goes over the newest one set above: with newest area 7 and area 4 stored,
    // the answer is 4; without the file, or with 0 stored, it stays 7. Only the area id is filled
    // in, so the world id is 0 either way.
    if (FileAsync::getInstance()->fileExists(file, true)) {
        const std::uint32_t stored = QuestLastChoice::readNumber(file, "area_id");
        if (stored != 0)
            area.area_id = stored;
    }
    return area;
}
