#include "avatar/AvatarAnimLobby.h"

AvatarAnimLobby* AvatarAnimLobby::create(float scale)
{
    auto* rig = new AvatarAnimLobby();
    return engine::autoreleaseIfInitialised(rig, rig->init(0, scale));
}
