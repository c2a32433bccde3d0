#pragma once

// The road of the desired-stance mix-ins of a player in no guild or pair: a
// screen sends its stances as it leaves and does not wait. The POST goes
// through the single request client; a success answer goes to the store,
// which writes it into the player's state whoever asked; the mixing object
// hears of it (onFinishedUpdate, or onErrorUpdate with -1 for a request not
// sent, else the refused code) only while it lives. A change that was not
// sent or was refused is not dropped unseen: the error popup comes over the
// scene that runs by then and its yes sends the same parameters again. The
// common reaction to special codes reports nothing.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class UserStanceConnect {
public:
    UserStanceConnect() = default;
    UserStanceConnect(const UserStanceConnect&) = delete;
    UserStanceConnect& operator=(const UserStanceConnect&) = delete;
    virtual ~UserStanceConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

protected:
    struct Request {
        std::string path;
        // The stances, each in decimal; the common fields are added.
        VariantMap params;
        void (*store)(const VariantMap& answer);
        // The scheduler key of the error popup still to come.
        const char* retryKey;
    };
    void sendStance(Request request) { send(std::move(request), m_self); }

private:
    static void send(const Request& request, const std::weak_ptr<UserStanceConnect*>& weak);
    static void offerRetry(const Request& request, std::int16_t code);

    std::shared_ptr<UserStanceConnect*> m_self { std::make_shared<UserStanceConnect*>(this) };
};
