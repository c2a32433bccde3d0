#pragma once

// One chat message as the server sends it ("log_data" entries, "msg_data"):
// the record every chat balloon is drawn from.

#include "core/Variant.h"

#include <cstdint>
#include <string>

struct ChatLogData {
    std::uint32_t u_id { 0 };
    std::uint32_t own_id { 0 };
    std::uint32_t avatar_id { 0 };
    // "#n" already turned into line feeds.
    std::string message;
    std::uint32_t stamp_id { 0 };
    std::uint32_t stamp_img_id { 0 };
    bool system_flg { false };
    bool delete_flg { false };
    std::string write_date;
    VariantMap img_post_data;
    bool bonus { false };
    // Written by the own avatar, as known when the entry was parsed.
    bool my_message_flg { false };
};
