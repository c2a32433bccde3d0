#pragma once

// The common road of the battle download mix-ins: the HTTP client reset,
// the parameters posted, and the answer's code sorted into the common
// reaction (maintenance, version up, ban, the reconnect popup: nothing more
// is called), success or an error code. A client that refuses the request
// gives the error kCodeFailed at once.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BattleRequestPost final {
public:
    using Success = std::function<void(const VariantMap& answer)>;
    using Failure = std::function<void(std::int16_t code)>;

    static constexpr std::int16_t kCodeFailed = -1;

    // Neither callback runs once `alive` has expired (the mix-in is gone).
    static void post(const std::string& path, const VariantMap& params, std::weak_ptr<void> alive,
        Success onSuccess, Failure onFailure);
    // The success road of an answer: 1 success, 0 the common reaction took
    // place, -1 an error whose code is put in `code`.
    static int sortAnswer(const VariantMap& answer, std::int16_t& code);

private:
    BattleRequestPost() = delete;
};
