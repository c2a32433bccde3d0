#pragma once

// The avatar's saved outfits as the answers' "avatar_foppery_save" carry
// them (the user download and the equipment requests that move items), kept
// whole until the outfit screens read them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kAvatarFopperySaveKey[] = "avatar_foppery_save";
using AvatarFopperySave = AnswerSectionStore<kAvatarFopperySaveKey>;
