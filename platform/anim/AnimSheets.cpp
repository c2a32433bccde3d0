#include "anim/AnimSheets.h"

namespace anim::sheets {

// The sprite-frame cache is not on this branch yet: no sheet loads.
bool loadSheet(const std::string& fullPath)
{
    (void)fullPath;
    return false;
}

void unloadSheet(const std::string& fullPath) { (void)fullPath; }

bool hasFrame(const std::string& name)
{
    (void)name;
    return false;
}

void keepTexture(engine::Texture2D* texture, const std::string& key)
{
    (void)texture;
    (void)key;
}

} // namespace anim::sheets
