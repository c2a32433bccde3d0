#pragma once

// So far the least of the warehouse slots: the last answer's
// "equipment_repository" (the login's equipment step, the battle result,
// the warehouse requests) as sent, replaced whole. The equipment feature's
// slot records replace it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kUserEquipmentRepositoryKey[] = "equipment_repository";
using UserEquipmentRepository = AnswerSectionStore<kUserEquipmentRepositoryKey>;
