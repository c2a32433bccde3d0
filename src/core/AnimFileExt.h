#pragma once

// Loading and unloading an animation file together with the frame list of
// its sprite sheet, which lies beside it under the same base name with the
// extension ".plist", so that callers never load the sheet themselves.
//
// Threads: main thread only.

#include "anim/AnimData.h"

#include <memory>
#include <string>

// Adds the frame list's frames to the sprite-frame cache when the list
// exists (through the search paths), then loads the file with the animation
// runtime: its description, or null when it cannot be loaded.
std::shared_ptr<const anim::AnimData> LoadAnimFileExt(const std::string& path);
// Removes the frame list's frames when the list exists, then unloads the file.
void UnloadAnimFileExt(const std::string& path);
