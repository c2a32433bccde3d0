#include "avatar/AvatarAnimThumbnail.h"

#include "avatar/AvatarAnimPartsManager.h"
#include "avatar/data/AvatarAppear.h"

#include "core/Connect.h"
#include "data/DefinePath.h"

#include "engine/FileUtils.h"

AvatarAnimThumbnail* AvatarAnimThumbnail::create(AvatarAppear* appear)
{
    auto* rig = new AvatarAnimThumbnail();
    return engine::autoreleaseIfInitialised(rig, rig->init(appear));
}

bool AvatarAnimThumbnail::init(AvatarAppear* appear)
{
    setSpritePrefix(kName);
    const std::string relative
        = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_AVATAR_MOTION + kName + "/" + kName + ".sam";
    // The motion path is server text: it may only name a place among the
    // downloaded files.
    if (!Connect::isSafeRelativePath(relative))
        return false;
    const std::string directory = engine::FileUtils::getInstance()->getWritablePath()
        + DefinePathUtil::getDefine().DEF_PATH_REFERENCE_AVATAR_MOTION + kName + "/";
    // Before the catalogue has brought the bust there is none to draw, and
    // nothing the package lacks.
    if (!engine::FileUtils::getInstance()->isFileExist(directory + kName + ".sam"))
        return false;
    setMotionPath(directory);
    if (!AnimBase::init(directory + kName + ".sam", 1.0f, 0, nullptr))
        return false;
    setPartPattern(AvatarAnimPartsManager::getInstance()->getGeneral());
    changeAppearance(appear);
    playMotion("thum", Once, CallbackMap(), CallbackMap());
    pauseMotion();
    return true;
}
