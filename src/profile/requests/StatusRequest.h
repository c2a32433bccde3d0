#pragma once

// What the profile's request mix-ins share: the post of an endpoint with the
// common flags cleared and the class's parameters, and the writes of the
// avatar records an answer carries. A success answer whose kAvatarData or
// "avatar_slot_data" is no map leaves that record as it was: writing nothing
// over it would lose the avatar's stored data.
//
// Threads: main thread only.

#include "core/Connect.h"
#include "core/Variant.h"

#include <string>

class StatusRequest final {
public:
    // The common flag map with no flag set, with the parameters laid over it.
    static VariantMap makeParams(const VariantMap& params);
    // False, with nothing sent, when the request client refuses the post.
    static bool post(const std::string& path, const VariantMap& params, Connect::Callback callback);
    // kAvatarData as the current avatar's data, unless it is no map or empty.
    static void writeAvatarData(const VariantMap& answer);
    // kAvatarData, then "avatar_slot_data" as the slot list.
    static void writeAvatarDataAndSlot(const VariantMap& answer);

private:
    StatusRequest() = delete;
};
