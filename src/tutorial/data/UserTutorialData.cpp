/*
 * Reads tutorial progress from the stored file and decides from it which feature tour to offer.
 * Readers go through createWithFile, which loads the file anew for each call, so an answer stored
 * by writeAnswer counts from the next question on. What the file cannot tell, such as open
 * features and the guild and partner ids, comes from the readers given to setTourSources, kept in
 * one static set.
 */
#include "tutorial/data/UserTutorialData.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <utility>

namespace {

UserTutorialData::TourSources& tourSources()
{
    static UserTutorialData::TourSources sources;
    return sources;
}

// Calling an empty std::function throws, so both forms of ask test the reader first; here a
// missing one counts as closed.
bool ask(const std::function<bool()>& reader)
{
    return reader && reader();
}

std::int64_t ask(const std::function<std::int64_t()>& reader)
{
    return reader ? reader() : 0;
}

} // namespace

UserTutorialData* UserTutorialData::create(const VariantMap& map)
{
    auto* data = new UserTutorialData();
    return engine::autoreleaseIfInitialised(data, data->init(map));
}

UserTutorialData* UserTutorialData::createWithFile()
{
    return create(readData());
}

bool UserTutorialData::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    // The server keeps the tours in one 32-bit word. Held as that word,
    // not sign-extended: with bit 31 set, sign extension would invent 32
    // more done tours, and every mask above bit 31 would read as done.
    m_eachData = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "tutorial_each_flg", 0));
    m_beginFlg = ServerResponse::getIVal(map, "tutorial_begin_flg", 0);
    m_beginShortcut = ServerResponse::getIVal(map, "tutorial_begin_shortcut", 0) != 0;
    return true;
}

VariantMap UserTutorialData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}

bool UserTutorialData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

bool UserTutorialData::writeAnswer(const VariantMap& answer)
{
    // Null when the answer has no such map; the && then skips the write and the result is false.
    const VariantMap* progress = ServerResponse::findMap(answer, kAnswerKey);
    return progress && writeData(*progress);
}

bool UserTutorialData::getEachFlg(std::int64_t id) const
{
    // One shared bit is enough: with m_eachData 4, the masks 4 and 6 are both done and 2 is not.
    return (id & m_eachData) != 0;
}

bool UserTutorialData::getEachFlgFromFile(std::int64_t id)
{
    const engine::RefPtr<UserTutorialData> data(createWithFile());
    return data && data->getEachFlg(id);
}

void UserTutorialData::setTourSources(TourSources sources)
{
    // Replaces the whole set at once: a reader left empty in the new set answers 0 even if an
    // earlier call had filled it.
    tourSources() = std::move(sources);
}

unsigned UserTutorialData::getTutorialKind()
{
    const engine::RefPtr<UserTutorialData> data(createWithFile());
    const Define define = DefineUtil::getDefine();
    // Compares steps by order, so a begin flag equal to the end step or beyond it counts as
    // finished.
    if (!data || data->getBeginFlg() < define.DEF_TUTORIAL_BEGIN_END)
        return kKindNone;
    const TourSources& sources = tourSources();
    // The checks run in order of priority and the first match returns. The done bit is tested
    // before the reader, so a finished tour does not ask its feature.
    if (!data->getEachFlg(define.DEF_TUTORIAL_EACH_EQUIP_FOPPERY12) && ask(sources.fopperyOpen))
        return kKindFoppery;
    // The guild has two tours, for players outside and inside one, and either being done ends the
    // offer. With both undone and the guild open, id 0 gives kKindGuild, while id 25 moves on to
    // the partner check.
    if (!data->getEachFlg(define.DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4) && !data->getEachFlg(define.DEF_TUTORIAL_EACH_GUILD_ENTRY5)
        && ask(sources.guildOpen) && ask(sources.guildId) == 0)
        return kKindGuild;
    if (!data->getEachFlg(define.DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6)
        && !data->getEachFlg(define.DEF_TUTORIAL_EACH_PARTNER_ENTRY7) && ask(sources.partnerOpen)
        && ask(sources.partnerId) == 0)
        return kKindPartner;
    if (!data->getEachFlg(define.DEF_TUTORIAL_EACH_GUARDIAN_BATTLE) && ask(sources.guardianOpen))
        return kKindGuardianBattle;
    return kKindNone;
}
