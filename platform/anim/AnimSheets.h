#pragma once

#include <string>

namespace engine {
class Texture2D;
}

// The runtime's bridge to the engine's sprite-frame cache (internal to
// platform/anim).
namespace anim::sheets {

// Adds the frames of the sheet (a full path) unless the cache holds them
// already; true when this call added them.
bool loadSheet(const std::string& fullPath);
// Removes the frames that the sheet added.
void unloadSheet(const std::string& fullPath);
// Whether the sprite-frame cache holds a frame of that name.
bool hasFrame(const std::string& name);
// Whether the file (a full path) decodes as an image; the texture cache
// keeps its texture.
bool isImage(const std::string& fullPath);
// Puts the texture into the texture cache under the key (replacing what the
// key held).
void keepTexture(engine::Texture2D* texture, const std::string& key);

} // namespace anim::sheets
