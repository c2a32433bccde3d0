#pragma once

// So far the least of the rank-based unlock record: the last answer's
// "user_unlock_system" (the login's user step, the battle result) as sent,
// replaced whole. The unlock record of the features it gates replaces it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kUserUnlockSystemKey[] = "user_unlock_system";
using UserUnlockSystem = AnswerSectionStore<kUserUnlockSystemKey>;
