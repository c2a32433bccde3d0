#include "avatar/AvatarAnimLobby.h"

AvatarAnimLobby* AvatarAnimLobby::create(float scale)
{
    auto* rig = new AvatarAnimLobby();
    return engine::autoreleaseIfInitialised(rig, rig->init(0, scale));
}

bool AvatarAnimLobby::init(AnimKind kind, float scale)
{
    if (!AvatarAnim::init(kind, scale))
        return false;
    // No part layer uses these sizes, so later looks leave the effects alone.
    std::vector<ReplaceData> effects = { { effectSuffixes("_86x11", 1, 1).front(), "Flash/General/Shadow.png" } };
    for (const ReplaceData& entry : numberedImages(effectSuffixes("_400x400", 1, 15), "Flash/General/Loginont/"))
        effects.push_back(entry);
    replaceSprite(effects, true);
    setCombolabel("combo_awkward", { "awkward", "awkward_repeat" });
    setCombolabel("combo_pose", { "dance2", "dance2_repeat" });
    setCombolabel("combo_sit", { "sit", "sit_repeat" });
    return true;
}
