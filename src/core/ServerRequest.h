#pragma once

// The common flag members that start every request's parameter map. Every
// flag map holds all five members, each the integer 0 or 1:
//   0x01 "last_login_update_flg"         update the last-login time
//   0x02 "not_ver_chk"                   skip the application version check
//   0x04 "not_mainte_chk"                skip the maintenance check
//   0x08 "boost_stock_rcver_update_flg"  update the boost stock recovery
//   0x16 "letter_inbox_cnt_check_flg"    send back the unread-letter count;
//        set by any of the bits 0x02, 0x04 or 0x10 (the server's mask is
//        0x16, so "not_ver_chk" alone also asks for the count)

#include "core/Variant.h"

#include <cstdint>
#include <string>

class ServerRequest final {
public:
    static constexpr std::uint32_t kFlgLastLoginUpdate = 0x01;
    static constexpr std::uint32_t kFlgNotVersionCheck = 0x02;
    static constexpr std::uint32_t kFlgNotMainteCheck = 0x04;
    static constexpr std::uint32_t kFlgBoostStockRecoverUpdate = 0x08;
    static constexpr std::uint32_t kFlgLetterInboxCntCheckMask = 0x16;

    static VariantMap getRequestFlg(std::uint32_t flags);
    // The presets: 0x08, 0x01 and 31 (every flag).
    static VariantMap getRequestFlgUsual();
    static VariantMap getRequestFlgLoginUpdate();
    static VariantMap getRequestFlgAppliUpdate();
    // 128 random bits in hex, for a request that must act once: made when the
    // request is created and sent with every resend, it lets the server tell
    // a resend of an answer it lost from a second request.
    static std::string newRequestKey();

    static void setRequestLoginUpdate(VariantMap& map, std::int32_t value);
    static void setRequestVersionCheck(VariantMap& map, std::int32_t value);
    static void setRequestMainteCheck(VariantMap& map, std::int32_t value);
    static void setRequestBoostUpdate(VariantMap& map, std::int32_t value);
    static void setRequestLetterInboxCntCheck(VariantMap& map, std::int32_t value);

private:
    ServerRequest() = delete;
};
