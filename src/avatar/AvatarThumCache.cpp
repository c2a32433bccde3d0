#include "avatar/AvatarThumCache.h"

namespace {
AvatarThumCache* s_avatarThumCache = nullptr;
}

AvatarThumCache* AvatarThumCache::getInstance()
{
    if (!s_avatarThumCache)
        s_avatarThumCache = new AvatarThumCache();
    return s_avatarThumCache;
}

void AvatarThumCache::delInstance()
{
    delete s_avatarThumCache;
    s_avatarThumCache = nullptr;
}

bool AvatarThumCache::hasInstance()
{
    return s_avatarThumCache != nullptr;
}
