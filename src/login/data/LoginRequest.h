#pragma once

// The road every request mix-in of the login takes: the POST through the
// single request client, and the reading of its answer through the common
// return-code reaction. A mix-in reaches itself from the completion through
// its life token, so a screen gone before the answer gets no hook.
//
// Threads: main thread only.

#include "core/Connect.h"
#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class LoginRequest final {
public:
    // The code of a request that was not sent, or of a success answer that
    // lacks what the step needs.
    static constexpr std::int16_t kCodeNotSent = -1;

    enum class Outcome : std::uint8_t {
        Handled, // the common reaction has shown its screen or popup
        Success,
        Refused, // any other code: the failure hook gets it
    };

    // False, with nothing sent, when the client refuses the request or is
    // still sending another (which goes on undisturbed). The first form
    // identifies with the ids and user agent of UserData.
    static bool post(const std::string& path, const VariantMap& params, Connect::Callback callback);
    static bool post(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
        const std::string& path, const VariantMap& params, Connect::Callback callback);

    // The received answer; code is the one to report when Refused.
    static Outcome read(Connect* client, VariantMap& answer, std::int16_t& code);
    // True for a success answer; a refused one goes to the failure hook with
    // its code, a handled one nowhere.
    static bool readSuccess(Connect* client, VariantMap& answer, const std::function<void(std::int16_t)>& onRefused);

    // An id of the answer: a whole number of 0 .. 2^32 - 1, as a number or a
    // decimal text; false for anything else (a negative, a fraction, a word).
    static bool readId(const VariantMap& answer, std::string_view key, std::uint32_t& id);

    // A completion that calls the handler while the mix-in lives.
    template <class T> static Connect::Callback bind(const std::shared_ptr<T*>& self, void (T::*handler)(Connect*))
    {
        std::weak_ptr<T*> weak = self;
        return [weak, handler](Connect* client) {
            const std::shared_ptr<T*> alive = weak.lock();
            if (alive && *alive)
                ((*alive)->*handler)(client);
        };
    }

    // Calls finished, while the mix-in lives, once the player data's ids are
    // on the disk (UserData::whenWritten), or failed(kCodeNotSent) when they
    // could not be written. The request's waiting screen stands meanwhile.
    template <class T>
    static void goOnWhenWritten(
        const std::shared_ptr<T*>& self, void (T::*finished)(), void (T::*failed)(const std::int16_t&))
    {
        std::weak_ptr<T*> weak = self;
        whenIdsWritten([weak, finished, failed](bool written) {
            const std::shared_ptr<T*> alive = weak.lock();
            if (!alive || !*alive)
                return;
            if (written)
                ((*alive)->*finished)();
            else
                ((*alive)->*failed)(kCodeNotSent);
        });
    }

private:
    LoginRequest() = delete;
    static void whenIdsWritten(std::function<void(bool)> done);
    static Connect* readyClient();
};
