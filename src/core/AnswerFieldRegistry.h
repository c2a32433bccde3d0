#pragma once

// The handlers of the common update fields that any answer may carry. The
// client declares the fields and the order they are applied in; each feature
// installs the handler of its fields at start-up (startup/), so the client
// writes into no feature's store itself.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <array>
#include <functional>
#include <span>
#include <string_view>

class AnswerFieldRegistry final {
public:
    // Gets the map that holds the field (the answer, or its
    // "appli_update_data"); true stops the fields after it.
    using Handler = std::function<bool(const VariantMap& holder)>;

    // The answer's fields in order. "dev_flg" before them and
    // "appli_update_data" after them are the client's own.
    static constexpr std::array<std::string_view, 5> kAnswerFields { "compel_dl_ver", "mission_clear_cnt",
        "login_bonus", "letter_inbox_unread_cnt", "present_cnt" };
    // The fields of "appli_update_data" in order.
    static constexpr std::array<std::string_view, 5> kAppliUpdateFields { "appli_update_equipment",
        "appli_update_guardian", "appli_update_avatar", "appli_update_chat", "appli_update_item" };

    // Replaces the field's handler; an empty one removes it. False, with
    // nothing installed, for a field not declared above.
    static bool setHandler(std::string_view field, Handler handler);
    static bool hasHandler(std::string_view field);

    // Runs, in the list's order, the handler of each field that the holder
    // carries; true when one of them stopped the rest.
    static bool apply(std::span<const std::string_view> fields, const VariantMap& holder);

private:
    AnswerFieldRegistry() = delete;
};
