/*
 * Builds the rig of anim kind 0 by letting the base class load the animation, then swapping effect
 * placeholders for the images of effects(), the same list getImageFiles() adds to the animation's
 * own files for loading ahead.
 */
#include "avatar/AvatarAnimLobby.h"

#include "anim/AnimNode.h"

AvatarAnimLobby* AvatarAnimLobby::create(float scale)
{
    auto* rig = new AvatarAnimLobby();
    return engine::autoreleaseIfInitialised(rig, rig->init(0, scale));
}

std::vector<AnimBase::ReplaceData> AvatarAnimLobby::effects()
{
    // No part layer uses these sizes, so later looks leave the effects alone.
    std::vector<ReplaceData> effects = { { effectSuffixes("_86x11", 1, 1).front(), "Flash/General/Shadow.png" } };
    // Suffix n pairs with image n: "_400x400.png" takes "1.png" of the folder, "_400x400_2.png"
    // takes "2.png", and so on to "_400x400_15.png" with "15.png".
    for (const ReplaceData& entry : numberedImages(effectSuffixes("_400x400", 1, 15), "Flash/General/Loginont/"))
        effects.push_back(entry);
    return effects;
}

std::vector<std::string> AvatarAnimLobby::getImageFiles()
{
    std::vector<std::string> files = anim::AnimNode::getImageFiles(makeAnimFilePath(0, 0));
    for (const ReplaceData& entry : effects())
        files.push_back(entry.newName);
    return files;
}

bool AvatarAnimLobby::init(AnimKind kind, float scale)
{
    if (!AvatarAnim::init(kind, scale))
        return false;
    replaceSprite(effects(), true);
    setCombolabel("combo_awkward", { "awkward", "awkward_repeat" });
    setCombolabel("combo_pose", { "dance2", "dance2_repeat" });
    setCombolabel("combo_sit", { "sit", "sit_repeat" });
    return true;
}
