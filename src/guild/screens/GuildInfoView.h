#pragma once

// The rows that show a guild's member, a player of the master's lists and a
// guild to outsiders, each built from a copy of its record (a list may be
// refilled while a row is on screen). Each answers the layout's root,
// anchored at its middle, or null when the layout is missing. The sizes are
// the layouts' own: the table cells of the lists that use them.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"

#include "engine/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Ref;
}

class GuildInfoView final {
public:
    static constexpr const char* kMemberLayout = "Layouts/Guild/GuildMemberInfoLayer.csb";
    static constexpr const char* kPlayerShortLayout = "Layouts/Guild/GuildMemberInfoLayer2.csb";
    static constexpr const char* kPlayerLongLayout = "Layouts/Guild/GuildMemberInfoLayer3.csb";
    static constexpr const char* kGuildInfoLayout = "Layouts/Guild/GuildMainInfoLayer.csb";
    static constexpr const char* kGuildDetailLayout = "Layouts/Guild/GuildMainDetailLayer.csb";
    static constexpr const char* kGuildDetailPlainLayout = "Layouts/Guild/GuildMainDetailLayer2.csb";
    static constexpr const char* kGuildEntryLayout = "Layouts/Guild/GuildEntryLayer.csb";
    static constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr const char* kFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";
    static constexpr const char* kCheckOn = "Telescopic/check_on.png";
    static constexpr const char* kCheckOff = "Telescopic/check_off.png";

    // A guild member: thumbnail, rank, name, coins gained, last play and,
    // for the master only, the master mark.
    static engine::Node* createMemberView(const BaseGuildMemberData::MemberData& member);
    static engine::Size getMemberViewSize();

    // A player of the invitations or join requests: thumbnail, rank, name
    // and last play on a panel that takes touches and does nothing.
    static engine::Node* createPlayerShortView(const BaseGuildEntryData::Data& player);
    static engine::Size getPlayerShortViewSize();
    // A player found for an invitation: also the comment (beyond 20
    // characters its first 20 and "……"), the three stances and the check.
    static engine::Node* createPlayerLongView(const BaseGuildEntryData::Data& player, bool marked);
    static engine::Size getPlayerLongViewSize();

    // A guild in a list: its name, level, members, master with thumbnail and
    // league plate, badges, stances and comment; a tap anywhere runs onTap.
    static engine::Node* createGuildInfoView(
        const BaseGuildNotEntryData::Data& guild, const std::function<void(engine::Ref*)>& onTap);
    static engine::Size getGuildInfoViewSize();

    using Action = std::function<void(engine::Ref*)>;
    // A guild's detail: also its coins and the levels of its four
    // facilities, with buttons to its chat and its member list; with a
    // button text, an action button carrying it (another layout without).
    static engine::Node* createGuildInfoDetailView(const BaseGuildNotEntryData::Data& guild,
        const std::string& buttonText, const Action& onAction, const Action& onChat, const Action& onMember);

    // The own guild's detail on the member home: the detail without buttons.
    static engine::Node* createGuildEntryDetailView(const GuildSummary& guild);

private:
    GuildInfoView() = delete;
};
