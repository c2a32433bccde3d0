#pragma once

// The player's own partner state ("user_partner"): the pair, the partner
// coins, the desired stances and invitation wish, when the last pair ended
// (which starts a waiting period before searching again) and when the last
// quest invitation to the partner went out; beside it, whether that
// invitation also reached the partner as a push notification.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "core/Variant.h"

#include <cstdint>
#include <string>

class UserPartner final {
public:
    struct Data {
        std::uint32_t partner_id { 0 }; // 0: no partner
        std::uint32_t now_pc { 0 };
        std::uint8_t invite_flg { 0 };
        std::uint8_t battle_stance_id { 0 };
        std::uint8_t chat_stance_id { 0 };
        // Unix seconds; 0 = never left a pair.
        std::int32_t leave_date { 0 };
        // Unix seconds.
        std::int32_t teaser_recovery_date { 0 };
    };

    static UserPartner* getInstance();
    static void delInstance();

    static constexpr const char* kAnswerKey = "user_partner";
    // Carries a Data* as its user data; the header's partner coin counter,
    // the footer and open partner screens listen.
    static constexpr TypedEvent<Data> kUpdateEvent { "updateModelUserPartnerData" };

    // Replaces the whole record from a "user_partner" map (missing or
    // malformed keys read 0) and posts kUpdateEvent. The push flag stays.
    void setData(const VariantMap& map);
    // Replaces the record; posts nothing.
    void setData(const Data& data) { m_data = data; }
    Data getData() const { return m_data; }
    std::uint8_t getPushFlg() const { return m_pushFlg; }
    void setPushFlg(std::uint8_t flag) { m_pushFlg = flag; }

    bool isEntryPartner() const { return m_data.partner_id != 0; }
    // Seconds left of the waiting period after a pair ended, by the server
    // clock; never negative.
    std::int32_t getRemainPenaltyTime() const;
    // Searching and requests are open once the waiting period is over.
    bool isRunFormOrSearch() const { return getRemainPenaltyTime() <= 0; }
    // "%d時間%d分" from an hour on, "%d秒" below a minute, else "%d分".
    std::string getRemainPenaltyTimeString() const;

private:
    UserPartner() = default;
    Data m_data;
    std::uint8_t m_pushFlg { 0 };
};
