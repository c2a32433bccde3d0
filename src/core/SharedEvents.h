#pragma once

// Events whose poster and listeners sit on floors that cannot include each
// other (the ground's footer hears the quest's records and the tutorial's
// requests), so they are declared here, where every floor can see them.
//
// Threads: constants only; post on the main thread.

#include "core/TypedEvent.h"

namespace SharedEvents {

// A room invitation was stored: the footer's quest balloon, then the quest
// screen's.
inline constexpr TypedEvent<void> kFooterRoomInviteEvent { "footerRoomInviteAction" };
inline constexpr TypedEvent<void> kQuestRoomInviteEvent { "questRoomInviteAction" };
// The invitation was taken up: both balloons go.
inline constexpr TypedEvent<void> kFooterRoomInviteDeleteEvent { "footerRoomInviteActionDelete" };
inline constexpr TypedEvent<void> kQuestRoomInviteDeleteEvent { "questRoomInviteActionDelete" };

// The footer's first, as the invitation itself is announced.
inline void postRoomInviteDeleted()
{
    kFooterRoomInviteDeleteEvent.post();
    kQuestRoomInviteDeleteEvent.post();
}

// A tutorial flag was set: the cautions that wait on one look again.
inline constexpr TypedEvent<void> kTutorialEachUpdateEvent { "UpdateTutorialEachData" };

// The waiting room's quest has started: screens opened over the room close.
inline constexpr TypedEvent<void> kQuestStartedEvent { "questStarted" };

} // namespace SharedEvents
