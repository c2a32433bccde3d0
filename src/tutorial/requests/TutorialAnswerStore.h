#pragma once

// The step downloads' way with an answer's members: a member that is
// missing, or is not a map, leaves its store as it was.
//
// Threads: main thread only.

#include "core/ServerResponse.h"

#include <string_view>

template <typename Store> void storeAnswerMap(const VariantMap& answer, std::string_view key, Store store)
{
    if (const VariantMap* member = ServerResponse::findMap(answer, key))
        store(*member);
}
