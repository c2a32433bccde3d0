#pragma once

// The requests of a partnered player about the pair:
// - PartnerNameChangeConnect ("partner/entry/change_name.php"): "tag_name"
//   JSON-escaped (the server undoes that one level, as for the searched
//   name); the answer's "tag_name" (empty when missing) replaces the pair's
//   name; the partner codes push the partner notice of the pair-name kind
//   over the check popup;
// - PartnerBreakupConnect ("partner/entry/breakup.php"): the common fields
//   only; the server asks for the breakup or withdraws a pending one by the
//   pair's state; the answer's "partner_data" becomes the pair record;
// - PartnerLogConnect ("partner/entry/download_info.php"): "now_page" and
//   "page_flg" in decimal; the answer's "next_page", "page_max" and
//   "partner_info" become the log page;
// - PartnerUserStanceConnect ("partner/not_entry/user_stance_conf.php"):
//   "invite_flg", "battle_stance_id", "chat_stance_id" in decimal; the
//   answer's three values (0 when missing) replace those of the player's
//   partner state, without a notification;
// - UserPartnerPushSettingConnect ("user/user_partner_push_setting.php"):
//   "partner_push_state" and "partner_chat_recieve_cycle" in decimal; the
//   answer's "user_setting" becomes the device's settings record (an answer
//   without it leaves the record).
// A failure leaves every record as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "guild/data/UserStanceConnect.h"
#include "partner/data/PartnerAnswerFields.h"

#include <array>
#include <cstdint>
#include <string>

class PartnerNameChangeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/change_name.php";
    // The pair's name as the server took it, "" when the answer lacks it.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(PartnerAnswerFields::kTagName).by(PartnerAnswerFields::kTagNameWriter).orEmpty()
    };
    static PartnerNameChangeConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getTagName() const { return m_tagName; }
    void setTagName(const std::string& name) { m_tagName = name; }

private:
    PartnerNameChangeConnect() = default;
    const char* getDumpKind() const override { return "PartnerNameChangeConnect"; }
    std::string m_tagName;
};

class PartnerBreakupConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/breakup.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(PartnerAnswerFields::kPair).by(PartnerAnswerFields::kPairWhole).orEmpty()
    };
    static PartnerBreakupConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override { return !m_url.empty(); }

private:
    PartnerBreakupConnect() = default;
    const char* getDumpKind() const override { return "PartnerBreakupConnect"; }
};

class PartnerLogConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/download_info.php";
    // The page, the page count (0 when missing) and the page's entries.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(PartnerAnswerFields::kLogPage).by(PartnerAnswerFields::kLogPageWriter).orEmpty(),
        AnswerFieldRegistry::Field(PartnerAnswerFields::kLogPageMax)
            .by(PartnerAnswerFields::kLogPageMaxWriter)
            .orEmpty(),
        AnswerFieldRegistry::Field(PartnerAnswerFields::kLog).orEmpty()
    };
    static PartnerLogConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override { return !m_url.empty(); }

    std::uint32_t getNowPage() const { return m_nowPage; }
    void setNowPage(std::uint32_t page) { m_nowPage = page; }
    std::uint8_t getPageFlg() const { return m_pageFlg; }
    void setPageFlg(std::uint8_t flag) { m_pageFlg = flag; }

private:
    PartnerLogConnect() = default;
    const char* getDumpKind() const override { return "PartnerLogConnect"; }
    std::uint32_t m_nowPage { 1 };
    std::uint8_t m_pageFlg { 0 };
};

// A mix-in of the desired-stance screen, sent, told and offered again as
// every desired-stance change is (guild/data/UserStanceConnect).
class PartnerUserStanceConnect : public UserStanceConnect {
public:
    static constexpr const char* kPath = "partner/not_entry/user_stance_conf.php";
    // The scheduler key of the error popup still to come.
    static constexpr const char* kRetryKey = "partner_stance_retry";
    // The answer's three values (0 when missing) into the partner state,
    // whoever asked.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(PartnerAnswerFields::kInviteFlg).by(PartnerAnswerFields::kInviteFlgWriter).orEmpty(),
        AnswerFieldRegistry::Field(PartnerAnswerFields::kBattleStance)
            .by(PartnerAnswerFields::kBattleStanceWriter)
            .orEmpty(),
        AnswerFieldRegistry::Field(PartnerAnswerFields::kChatStance)
            .by(PartnerAnswerFields::kChatStanceWriter)
            .orEmpty()
    };

    void startUpdateStance(std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId);
};

class UserPartnerPushSettingConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "user/user_partner_push_setting.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { DataAnswerFields::kSetting };
    static UserPartnerPushSettingConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getPartnerPushState() const { return m_pushState; }
    void setPartnerPushState(std::uint32_t state) { m_pushState = state; }
    std::uint32_t getPartnerChatRecieveCycle() const { return m_cycle; }
    void setPartnerChatRecieveCycle(std::uint32_t cycle) { m_cycle = cycle; }

private:
    UserPartnerPushSettingConnect() = default;
    const char* getDumpKind() const override { return "UserPartnerPushSettingConnect"; }
    std::uint32_t m_pushState { 0 };
    std::uint32_t m_cycle { 0 };
};
