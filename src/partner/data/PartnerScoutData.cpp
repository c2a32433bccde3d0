/*
 * Holds the data of a partner scout: the investments, both members' guardians, the log of a
 * finished scout and the lines an NPC speaks. Lists whose map keys are slot numbers are placed by
 * key, not by the order in which the map is walked. The guardian data finds the player's side by
 * comparing ids with UserData, while the logs go by the avatar id on a guardian. For the NPC, the
 * texts and the judge values arrive through separate setters, and getTopNpcText needs both; it
 * also remembers the last kind of line so as not to repeat it.
 */
#include "partner/data/PartnerScoutData.h"

#include "guild/data/GuildAnswerRead.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "reward/data/RewardOperation.h"
#include "engine/Random.h"
#include "guardian/data/MyUserGuardianManager.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// A slot number: plain decimal digits only.
std::optional<std::size_t> slotOf(std::string_view key)
{
    std::size_t slot = 0;
    if (key.empty() || key.front() == '+')
        return std::nullopt;
    // The slot is unsigned, so a minus sign fails here, as does a number too large for the type.
    // "12" gives 12, while "1a" stops before its end and gives none. Leading zeros pass, so "01"
    // and "1" name the same slot.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), slot);
    if (error != std::errc() || end != key.data() + key.size())
        return std::nullopt;
    return slot;
}

void refreshOwnGuardians(const VariantMap& list)
{
    // The handle makes sure the shared list exists.
    if (ShareMyUserGuardianManager* handle = ShareMyUserGuardianManager::create())
        if (MyUserGuardianManager* manager = handle->getManager())
            manager->setData(list);
}

std::vector<std::string> textsOf(const VariantMap& list)
{
    std::vector<std::string> texts;
    for (const auto& [key, entry] : ServerResponse::getMap(list))
        texts.push_back(ServerResponse::getString(ServerResponse::getMap(entry), "text", ""));
    return texts;
}

} // namespace

void PartnerScoutData::setData(const VariantMap& map)
{
    m_data = Data {};
    m_data.area_id = guildByte(map, "area_id");
    m_data.request_investment = ServerResponse::getIVal(map, "request_investment", 0);
    m_data.invite_investment = ServerResponse::getIVal(map, "invite_investment", 0);
    m_data.investment_max = ServerResponse::getIVal(map, "investment_max", 0);
}

std::int64_t PartnerScoutData::getTotalInvestment() const
{
    // The first operand is widened so that the sum is made in 64 bits: two investments of
    // 2000000000 give 4000000000, which 32 bits cannot hold.
    return std::int64_t { m_data.request_investment } + m_data.invite_investment;
}

std::int64_t PartnerScoutData::getGoalInvestment() const
{
    // Becomes negative once the total passes the maximum: 1000 with 1200 invested gives -200.
    return std::int64_t { m_data.investment_max } - getTotalInvestment();
}

PartnerScoutGuardians PartnerScoutGuardianData::readGuardians(const VariantMap& list)
{
    // There are as many slots as entries. With the keys "0", "2" and "5" the list has three slots:
    // 0 and 2 are filled, 5 is out of range and dropped, and slot 1 gets an empty guardian below.
    PartnerScoutGuardians guardians(list.size());
    for (const auto& [key, entry] : list) {
        const std::optional<std::size_t> slot = slotOf(key);
        if (!slot || *slot >= guardians.size())
            continue;
        UserGuardian* guardian = UserGuardian::create();
        if (!guardian)
            continue;
        guardian->setData(ServerResponse::getMap(entry));
        guardians[*slot] = guardian;
    }
    // A slot no entry named stays an empty guardian rather than a null one.
    for (auto& guardian : guardians)
        if (!guardian)
            guardian = UserGuardian::create();
    // A slot is still null only if UserGuardian::create() gave null for it.
    return guardians;
}

void PartnerScoutGuardianData::setData(const VariantMap& map)
{
    releaseAll();
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    // Reads one side into the members passed by reference, so request and invite are handled
    // alike.
    const auto side = [&](const char* ownKey, const char* avatarKey, const char* listKey, std::uint32_t& ownId,
                          std::uint32_t& sideAvatarId, PartnerScoutGuardians& guardians) {
        ownId = guildWord(map, ownKey);
        sideAvatarId = guildWord(map, avatarKey);
        const VariantMap list = ServerResponse::getMap(map, listKey);
        guardians = readGuardians(list);
        // When this side is the player's, the shared list of own guardians is refreshed from the
        // same rows. The test against 0 keeps a missing avatar id, which also reads 0, from
        // matching a player whose avatar id is not set.
        if (sideAvatarId == avatarId && avatarId != 0)
            refreshOwnGuardians(list);
    };
    side("request_own_id", "request_avatar_id", "request_guardian_data", m_requestOwnId, m_requestAvatarId, m_request);
    side("invite_own_id", "invite_avatar_id", "invite_guardian_data", m_inviteOwnId, m_inviteAvatarId, m_invite);
}

void PartnerScoutGuardianData::releaseAll()
{
    m_request.clear();
    m_invite.clear();
}

bool PartnerScoutGuardianData::isRequestMember() const
{
    const UserData* user = UserData::getInstance();
    return user->getOwnId() == m_requestOwnId && user->getAvatarId() == m_requestAvatarId;
}

PartnerScoutGuardians PartnerScoutGuardianData::getGuardianKindData(std::uint8_t kind) const
{
    const bool own = kind == Own;
    // Comparing the two booleans covers four cases: the requester asking for Own and the invited
    // player asking for the partner both get m_request; the other two get m_invite.
    return isRequestMember() == own ? m_request : m_invite;
}

void PartnerScoutLogsData::setAllData(const VariantMap& map)
{
    releaseAll();
    m_data.area_id = guildByte(map, "area_id");
    m_data.request_guardian_data
        = PartnerScoutGuardianData::readGuardians(ServerResponse::getMap(map, "request_guardian_data"));
    m_data.invite_guardian_data
        = PartnerScoutGuardianData::readGuardians(ServerResponse::getMap(map, "invite_guardian_data"));
    const std::string motivations = ServerResponse::getString(map, "change_motivation_id_data", "");
    // A view into motivations, which must outlive the loop. "3:1:4" is taken apart as 3, 1 and 4;
    // the last part has no colon, so the whole rest is used and the loop ends. A colon at the very
    // end adds no further id.
    std::string_view rest = motivations;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string part(rest.substr(0, colon));
        m_data.change_motivation_id_data.push_back(
            static_cast<std::uint8_t>(ServerResponse::getIVal(Variant(part), 0)));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    m_data.cooperation_flg = guildByte(map, "cooperation_flg");
    const VariantMap rewards = ServerResponse::getMap(map, "reward_data");
    m_data.reward_data.resize(rewards.size());
    // Marks which slots an entry really filled, since a default RewardModel in the list would not
    // show that. With the keys "0", "2" and "7", slots 0 and 2 are filled and 7 is dropped, so two
    // rewards remain, in slot order.
    std::vector<bool> filled(rewards.size(), false);
    for (const auto& [key, entry] : rewards) {
        const std::optional<std::size_t> slot = slotOf(key);
        if (!slot || *slot >= rewards.size())
            continue;
        m_data.reward_data[*slot] = RewardOperation::getRewardModel(ServerResponse::getMap(entry));
        filled[*slot] = true;
    }
    // A reward no key named is left out rather than shown as an empty one.
    std::vector<RewardModel> kept;
    for (std::size_t at = 0; at < filled.size(); ++at)
        if (filled[at])
            kept.push_back(m_data.reward_data[at]);
    m_data.reward_data = std::move(kept);
}

PartnerScoutGuardians PartnerScoutLogsData::getMyGuardianData() const
{
    for (const auto& guardian : m_data.request_guardian_data) {
        // A null guardian or one with id 0 does not tell whose side this is, so the first other
        // one decides. If the request side has none, the result is empty.
        if (!guardian || guardian->getGuardianId() == 0)
            continue;
        return guardian->getAvatarId() == UserData::getInstance()->getAvatarId() ? m_data.request_guardian_data
                                                                                 : m_data.invite_guardian_data;
    }
    return {};
}

void PartnerScoutLogsData::releaseAll() { m_data = Data {}; }

void PartnerScoutNpcData::setNpcTextData(const VariantMap& map)
{
    // Cleared first because the code below appends; a second call would otherwise mix old and new
    // texts.
    m_area.clear();
    m_scout.clear();
    m_cooperation.clear();
    m_result.clear();
    const auto byId = [&map](const char* key, std::map<std::uint8_t, std::vector<std::string>>& texts) {
        for (const auto& [at, entry] : ServerResponse::getMap(map, key)) {
            const VariantMap fields = ServerResponse::getMap(entry);
            // Entries with the same id collect under one key, and draw() later picks one of them.
            texts[guildByte(fields, "id")].push_back(ServerResponse::getString(fields, "text", ""));
        }
    };
    byId("area", m_area);
    byId("cooperation", m_cooperation);
    for (const auto& [at, entry] : ServerResponse::getMap(map, "scout")) {
        const VariantMap fields = ServerResponse::getMap(entry);
        // The order matters here: getTopNpcText takes the first range that fits.
        m_scout.push_back({ static_cast<std::uint16_t>(ServerResponse::getIVal(fields, "min", 0)),
            static_cast<std::uint16_t>(ServerResponse::getIVal(fields, "max", 0)),
            ServerResponse::getString(fields, "text", "") });
    }
    m_result = textsOf(ServerResponse::getMap(map, "result"));
}

void PartnerScoutNpcData::setNpcJudgeData(const VariantMap& map)
{
    // -1 equals none of the kinds 0 to 2, so after new judge data the first line may be of any
    // kind.
    m_lastKind = -1;
    m_judge = JudgeData {};
    m_judge.area_id = guildByte(map, "area_id");
    m_judge.riddle_rate = static_cast<std::uint16_t>(ServerResponse::getIVal(map, "riddle_rate", 0));
    m_judge.scout_rate = static_cast<std::uint16_t>(ServerResponse::getIVal(map, "scout_rate", 0));
    m_judge.cooperation_flg = guildByte(map, "cooperation_flg");
}

engine::Random& PartnerScoutNpcData::random() const { return m_random ? *m_random : engine::Random::shared(); }

std::string PartnerScoutNpcData::draw(const std::vector<std::string>& texts) const
{
    // Must come before the draw, whose upper bound would be -1 for an empty list.
    if (texts.empty())
        return {};
    return texts[static_cast<std::size_t>(random().uniformInt(0, static_cast<std::int32_t>(texts.size()) - 1))];
}

std::string PartnerScoutNpcData::getTopNpcText()
{
    // Starting from the last kind makes the loop draw at least once, and it draws again until the
    // kind differs. The same kind therefore never comes twice in a row between two calls of
    // setNpcJudgeData, even if the last one gave an empty text.
    std::int32_t kind = m_lastKind;
    while (kind == m_lastKind)
        kind = random().uniformInt(0, 2);
    m_lastKind = kind;
    if (kind == 1) {
        // Both ends belong to the range. With ranges 0 to 49 and 50 to 100, a scout_rate of 50
        // takes the second text; a rate outside all ranges gives an empty one.
        for (const ScoutData& scout : m_scout)
            if (scout.min <= m_judge.scout_rate && m_judge.scout_rate <= scout.max)
                return scout.text;
        return {};
    }
    // A key without texts gives an empty list, which draw() turns into an empty text.
    const auto listOf = [](const std::map<std::uint8_t, std::vector<std::string>>& texts, std::uint8_t key) {
        const auto found = texts.find(key);
        return found == texts.end() ? std::vector<std::string>() : found->second;
    };
    if (kind == 2)
        return draw(listOf(m_cooperation, m_judge.cooperation_flg != 0 ? 1 : 0));
    std::uint8_t key = m_judge.area_id;
    // From a riddle_rate of 100 on, one draw in ten switches to the riddle texts. Below 100 the
    // second test is not reached and uses up no random number, which matters when m_random has to
    // give a repeatable sequence.
    if (m_judge.riddle_rate >= 100 && random().uniformInt(1, 10) == 1)
        key = kRiddleAreaId;
    return draw(listOf(m_area, key));
}

// Keeps no memory of the last text, so the same one may come twice in a row.
std::string PartnerScoutNpcData::getResultNpcText() { return draw(m_result); }
