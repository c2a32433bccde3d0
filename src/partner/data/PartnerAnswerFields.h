#pragma once

// Installs the writers of the partner's records (core/AnswerFieldRegistry):
// the pair, the player's partner state and push flag, the invitations, the
// requests sent, and the partner battle's data and rankings.

#include <string_view>

class PartnerAnswerFields final {
public:
    static constexpr std::string_view kPair = "partner_data";
    static constexpr std::string_view kInviteCnt = "partner_invite_cnt";
    static constexpr std::string_view kRequests = "partner_request_data";
    static constexpr std::string_view kBattle = "partner_battle_data";
    // Whether the server also pushed the quest invitation to the partner.
    static constexpr std::string_view kPushFlg = "push_flg";

    static void install();

private:
    PartnerAnswerFields() = delete;
};
