#pragma once

// Installs the writers of the guild's records (core/AnswerFieldRegistry): the
// player's guild, its battle tallies and data, the battle's ranking, the
// guild's page, the invitations and the join requests (the guild's when the
// player is a member, the player's own otherwise).

#include <string_view>

class GuildAnswerFields final {
public:
    static constexpr std::string_view kGuild = "guild_data";
    static constexpr std::string_view kBattle = "guild_battle_data";
    static constexpr std::string_view kRequests = "guild_request_data";
    static constexpr std::string_view kInviteCnt = "guild_invite_cnt";

    static void install();

private:
    GuildAnswerFields() = delete;
};
