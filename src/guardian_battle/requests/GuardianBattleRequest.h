#pragma once

// How the guardian battle's requests reach the API: the parameters with the
// common flags, one post through Connect, and the answer's code checked. The
// success code runs onSuccess; any other code that the common checks left
// alone (a plain error, 0 too) runs onFailure with it; a post that cannot be
// sent runs onFailure (-1). Nothing runs once the owner's token is gone.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GuardianBattleRequest final {
public:
    using Success = std::function<void(const VariantMap& answer)>;
    using Failure = std::function<void(std::int16_t code)>;

    static void post(const std::string& path, const VariantMap& params, std::weak_ptr<void> owner, Success onSuccess, Failure onFailure);

private:
    GuardianBattleRequest() = delete;
};
