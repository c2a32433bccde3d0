#pragma once

// One raid help request as a card: the ribbon of the requester's relation,
// the requester's round thumbnail with the battle's state under it, the
// name plate with the rank, the boss's level, HP and gauge, the players
// joined, the challenge countdown while the battle is not over, and, with a
// callback, the one button whose picture says what a tap does. A tap passes
// the request's state and the join fee, both read at the tap.
//
// Threads: main thread only.

#include "event/data/UserSpecialEventRaidHelpRequestData.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

class SpecialEventHelpRequestListView final {
public:
    static constexpr const char* kRibbonName = "ribbon";
    static constexpr const char* kCaptionName = "caption";
    static constexpr const char* kButtonName = "button";
    static constexpr const char* kCountdownName = "countdown";
    static constexpr const char* kHpName = "hp";
    static constexpr const char* kColumnRuleName = "column_rule";

    using Callback = std::function<void(std::uint8_t state, std::uint8_t fee)>;

    // The card node; null without a request.
    static engine::Node* create(
        UserSpecialEventRaidHelpRequestDataBase* request, const engine::Size& size, const Callback& callback);

    // The ribbon of the request (null for none): the own request, then
    // partner, guild, and a friend not also asked as anyone else.
    static const char* ribbonImage(const UserSpecialEventRaidHelpRequestDataBase& request);
    // The state's caption (null for NONE and unknown states) and button.
    static const char* captionImage(std::uint8_t state);
    static const char* buttonImage(std::uint8_t state);
    static bool showsCountdown(std::uint8_t state);

private:
    SpecialEventHelpRequestListView() = delete;
};
