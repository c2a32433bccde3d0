#include "ui/LoadingIcon.h"

LoadingIcon* LoadingIcon::create()
{
    auto* icon = new LoadingIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init());
}

bool LoadingIcon::init()
{
    // A missing file still gives an icon: the waiting node keeps its place holder.
    AnimBase::init(kFile, 1.0f);
    playMotion("start", true, AnimCallback {}, AnimCallback {});
    return true;
}
