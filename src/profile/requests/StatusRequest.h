#pragma once

// What the profile's request mix-ins share: the post of an endpoint with the
// common flags cleared and the class's parameters, and the writes of the
// avatar records an answer carries. A success answer whose kAvatarData or
// "avatar_slot_data" is no map leaves that record as it was: writing nothing
// over it would lose the avatar's stored data.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "core/Connect.h"
#include "core/Variant.h"

#include <array>
#include <string>

class StatusRequest final {
public:
    // The common flag map with no flag set, with the parameters laid over it.
    static VariantMap makeParams(const VariantMap& params);
    // False, with nothing sent, when the request client refuses the post.
    static bool post(const std::string& path, const VariantMap& params, Connect::Callback callback);
    // The record is written whole: an empty one would drop every field of
    // the avatar.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAvatarFields { AnswerFieldRegistry::filled(
        AnswerFieldRegistry::kAvatarData) };
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAvatarAndSlotFields {
        AnswerFieldRegistry::filled(AnswerFieldRegistry::kAvatarData), AvatarAnswerFields::kSlot
    };
    // kAvatarFields as the current avatar's.
    static void writeAvatarData(const VariantMap& answer);
    // kAvatarAndSlotFields as the current avatar's.
    static void writeAvatarDataAndSlot(const VariantMap& answer);

private:
    StatusRequest() = delete;
};
