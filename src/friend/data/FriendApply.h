#pragma once

// So far the least of the friend-request candidates: the players met in a
// battle (or found) with their request state, as the last answer's
// "apply_data" sent them, replaced whole. The friend feature's list and its
// request step replace it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kFriendApplyKey[] = "apply_data";
using FriendApply = AnswerSectionStore<kFriendApplyKey>;
