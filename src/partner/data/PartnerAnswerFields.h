#pragma once

// Installs the writers of the partner's records (core/AnswerFieldRegistry):
// the pair and its log, the player's partner state and stances, the
// invitations, the requests sent and the players found, the exchange, the
// scout, and the partner battle's settings, rules, rewards and rankings.
//
// A key another feature's answers carry too is written by a writer named
// "key:meaning" here.

#include <string_view>

class PartnerAnswerFields final {
public:
    static constexpr std::string_view kPair = "partner_data";
    static constexpr std::string_view kInviteCnt = "partner_invite_cnt";
    static constexpr std::string_view kInvites = "partner_invite_data";
    static constexpr std::string_view kRequests = "partner_request_data";
    // The partner screens' requests take the pair and the requests sent as
    // the whole of the answer's (a list, or anything but a map, reads as
    // ServerResponse::getMap reads it); elsewhere only a map replaces them.
    static constexpr std::string_view kPairWhole = "partner_data:whole";
    static constexpr std::string_view kRequestsWhole = "partner_request_data:whole";
    static constexpr std::string_view kSearch = "search_data";
    static constexpr std::string_view kSearchWriter = "search_data:partner";
    static constexpr std::string_view kTagName = "tag_name";
    static constexpr std::string_view kTagNameWriter = "tag_name:partner";
    static constexpr std::string_view kLog = "partner_info";
    static constexpr std::string_view kLogPage = "next_page";
    static constexpr std::string_view kLogPageWriter = "next_page:partner_log";
    static constexpr std::string_view kLogPageMax = "page_max";
    static constexpr std::string_view kLogPageMaxWriter = "page_max:partner_log";
    static constexpr std::string_view kInviteFlg = "invite_flg";
    static constexpr std::string_view kInviteFlgWriter = "invite_flg:partner";
    static constexpr std::string_view kBattleStance = "battle_stance_id";
    static constexpr std::string_view kBattleStanceWriter = "battle_stance_id:partner";
    static constexpr std::string_view kChatStance = "chat_stance_id";
    static constexpr std::string_view kChatStanceWriter = "chat_stance_id:partner";

    // "reward_data": what an exchange handed out, the rewards the partner
    // battle's reward download offers, or what its receipt handed out.
    static constexpr std::string_view kReward = "reward_data";
    static constexpr std::string_view kTradeRewardWriter = "reward_data:partner_trade";
    static constexpr std::string_view kBattleRewardsWriter = "reward_data:partner_battle";
    static constexpr std::string_view kBattleReceiptWriter = "reward_data:partner_battle_receipt";

    static constexpr std::string_view kTradeMaster = "partner_trade_master_data";
    static constexpr std::string_view kScoutResultFlg = "result_flg";
    static constexpr std::string_view kScoutResultFlgWriter = "result_flg:partner_scout";

    // The battle's base data; the partner download's is its settings.
    static constexpr std::string_view kBattle = "partner_battle_data";
    // Whether the server also pushed the quest invitation to the partner.
    static constexpr std::string_view kPushFlg = "push_flg";
    static constexpr std::string_view kBattleSettingWriter = "partner_battle_data:setting";
    static constexpr std::string_view kBattleRules = "partner_battle_quest_rule_data";
    static constexpr std::string_view kBattleRewardStates = "user_partner_battle_reward_data";

    static void install();

private:
    PartnerAnswerFields() = delete;
};
