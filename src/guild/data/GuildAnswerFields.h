#pragma once

// Installs the writers of the guild's records (core/AnswerFieldRegistry): the
// player's guild, its tallies, exchange counters and battle data, the
// battle's ranking and rewards, the guild's page, facilities, supports and
// exchange, the log, the invitations, join requests and searches.
//
// A key that means another record in some answers has writers of their own,
// named "<key>:<meaning>": the invitations and requests are the master's
// lists in the master's answers, the player's own in an outsider's, and
// either in the guild download (by the role its guild record gives) or in
// the login and a battle's result (by membership).

#include <string_view>

class GuildAnswerFields final {
public:
    static constexpr std::string_view kGuild = "guild_data";
    static constexpr std::string_view kBattle = "guild_battle_data";
    static constexpr std::string_view kBattleSetting = "guild_battle_setting_data";
    static constexpr std::string_view kBattleRewardStates = "user_guild_battle_reward_data";
    static constexpr std::string_view kInviteCnt = "guild_invite_cnt";
    static constexpr std::string_view kEquipment = "guild_equipment_data";
    static constexpr std::string_view kEquipmentImages = "guild_equipment_image_data";
    static constexpr std::string_view kEquipmentExp = "guild_equipment_exp_data";
    static constexpr std::string_view kTradeCounts = "user_guild_trade_data";
    static constexpr std::string_view kTradeMaster = "guild_trade_master_data";
    static constexpr std::string_view kSupports = "guild_support_data";
    static constexpr std::string_view kSupportMaster = "guild_support_master_data";
    static constexpr std::string_view kLogInfo = "guild_info";
    static constexpr std::string_view kLogThanks = "guild_thank";
    static constexpr std::string_view kThanksAnswered = "user_guild_thank";
    static constexpr std::string_view kNice = "nice_data";
    static constexpr std::string_view kName = "guild_name";
    static constexpr std::string_view kComment = "guild_comment";
    static constexpr std::string_view kRecruitmentType = "recruitment_type";
    static constexpr std::string_view kChatFlg = "chat_flg";
    static constexpr std::string_view kInviteErrors = "error_index_data";
    static constexpr std::string_view kInviteFlg = "invite_flg";

    // The stances: the guild's in the master's setting, the player's wishes
    // in the player's own.
    static constexpr std::string_view kBattleStance = "battle_stance_id";
    static constexpr std::string_view kChatStance = "chat_stance_id";
    static constexpr std::string_view kEquipmentStance = "equipment_stance_id";
    static constexpr std::string_view kRecruitmentStance = "recruitment_stance_id";
    static constexpr std::string_view kGuildBattleStance = "battle_stance_id:guild";
    static constexpr std::string_view kGuildChatStance = "chat_stance_id:guild";
    static constexpr std::string_view kGuildEquipmentStance = "equipment_stance_id:guild";

    // The log's pages: the page an answer holds and their count, each log its own.
    static constexpr std::string_view kNextPage = "next_page";
    static constexpr std::string_view kPageMax = "page_max";
    static constexpr std::string_view kInfoNextPage = "next_page:guild_info";
    static constexpr std::string_view kInfoPageMax = "page_max:guild_info";
    static constexpr std::string_view kThanksNextPage = "next_page:guild_thank";
    static constexpr std::string_view kThanksPageMax = "page_max:guild_thank";

    // A page of the guild battle's rankings: its kind first, the rows of that kind.
    static constexpr std::string_view kRankingType = "ranking_type";
    static constexpr std::string_view kRankingRows = "ranking_data";
    static constexpr std::string_view kRankingTypeWriter = "ranking_type:guild_battle";
    static constexpr std::string_view kRankingRowsWriter = "ranking_data:guild_battle";
    static constexpr std::string_view kRankingNextPage = "next_page:guild_battle_ranking";
    static constexpr std::string_view kRankingPageMax = "page_max:guild_battle_ranking";

    // By role in the download, by membership otherwise.
    static constexpr std::string_view kInvites = "guild_invite_data";
    static constexpr std::string_view kRequests = "guild_request_data";
    static constexpr std::string_view kDownloadRequests = "guild_request_data:download";
    static constexpr std::string_view kMasterInvites = "guild_invite_data:master";
    static constexpr std::string_view kMasterRequests = "guild_request_data:master";
    static constexpr std::string_view kOwnInvites = "guild_invite_data:own";
    static constexpr std::string_view kOwnRequests = "guild_request_data:own";

    static constexpr std::string_view kReward = "reward_data";
    static constexpr std::string_view kBattleRewardTable = "reward_data:guild_battle";
    static constexpr std::string_view kBattleRewardResult = "reward_data:guild_battle_result";
    static constexpr std::string_view kTradeReward = "reward_data:guild_trade";

    static constexpr std::string_view kSearch = "search_data";
    static constexpr std::string_view kGuildSearch = "search_data:guilds";
    static constexpr std::string_view kPlayerIdSearch = "search_data:player_id";
    static constexpr std::string_view kPlayerStanceSearch = "search_data:player_stance";
    // A join request's answer tells the searched guild's recruitment.
    static constexpr std::string_view kSearchRecruitmentType = "recruitment_type:search";

    static void install();

private:
    GuildAnswerFields() = delete;
};
