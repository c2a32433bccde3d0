/*
 * Turns the server's voice maps into records and files them in a two-level map, first by sex, then
 * by voice id. The list is created on first use and holds a reference to each record. setList()
 * adds to what is there, so only delInstance() empties it.
 */
#include "avatar/data/AvatarVoice.h"

#include "core/ServerResponse.h"

#include <memory>

AvatarVoice* AvatarVoice::create(const VariantMap& map)
{
    auto* voice = new AvatarVoice();
    return engine::autoreleaseIfInitialised(voice, voice->init(map));
}

bool AvatarVoice::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    m_voiceId = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "voice_id", 0));
    m_voiceFileId = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "voice_file_id", 0));
    m_name = ServerResponse::getString(map, "name", "");
    // Cut to 8 bits, and the result picks the group in the list: 257 would be filed under sex 1.
    m_sexId = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "sex_id", 0));
    return true;
}

namespace {
std::unique_ptr<AvatarVoiceList>& instance()
{
    static std::unique_ptr<AvatarVoiceList> list;
    return list;
}
} // namespace

AvatarVoiceList* AvatarVoiceList::getInstance()
{
    if (!instance())
        instance().reset(new AvatarVoiceList());
    return instance().get();
}

// Releases the list's references to its voices. A pointer from an earlier getInstance() is dead
// after this; the next call starts an empty list.
void AvatarVoiceList::delInstance()
{
    instance().reset();
}

void AvatarVoiceList::setList(const VariantMap& list)
{
    for (const auto& [key, value] : list) {
        const VariantMap* entry = value.getMapIf();
        if (entry == nullptr)
            continue; // a broken entry is no voice
        AvatarVoice* voice = AvatarVoice::create(*entry);
        // Filing the voice makes the list a co-owner, so it outlives the autorelease pool. The
        // sex's group is created by its first voice.
        if (voice != nullptr)
            m_voices[voice->getSexId()][voice->getVoiceId()] = voice;
    }
}

bool AvatarVoiceList::isExistsList() const
{
    for (const auto& [sex, voices] : m_voices) {
        if (!voices.empty())
            return true;
    }
    return false;
}

AvatarVoiceList::BySex AvatarVoiceList::getList(const std::vector<std::uint32_t>& voiceIds) const
{
    BySex result { { 1, {} }, { 2, {} } };
    for (const std::uint8_t sex : { 1, 2 }) {
        const auto voices = m_voices.find(sex);
        if (voices == m_voices.end())
            continue;
        // Ids that are unknown or repeated add nothing: for 5, 5 and 9, with only 5 held under sex
        // 1, the result is one voice under 1 and an empty group under 2.
        for (const std::uint32_t id : voiceIds) {
            const auto found = voices->second.find(id);
            if (found != voices->second.end())
                result[sex][id] = found->second;
        }
    }
    return result;
}

std::uint32_t AvatarVoiceList::getVoiceFileId(std::uint32_t voiceId) const
{
    for (const auto& [sex, voices] : m_voices) {
        const auto found = voices.find(voiceId);
        if (found != voices.end())
            return found->second->getVoiceFileId();
    }
    return 0;
}
