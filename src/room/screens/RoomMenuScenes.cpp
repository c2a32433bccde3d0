/*
 * Keeps one shared set of screen builders, which install() replaces whole and get() reads.
 */
#include "room/screens/RoomMenuScenes.h"

namespace {

RoomMenuScenes& scenes()
{
    static RoomMenuScenes instance;
    return instance;
}

} // namespace

void RoomMenuScenes::install(RoomMenuScenes installed) { scenes() = std::move(installed); }

const RoomMenuScenes& RoomMenuScenes::get() { return scenes(); }
