/*
 * Posts a player's stances and takes a success answer to the store, then to the mixing object if
 * it still lives. Refused and unsent requests share one path, which reports the code and schedules
 * the retry popup; its yes enters send again with the same request.
 */
#include "guild/data/UserStanceConnect.h"

#include "core/ServerRequest.h"
#include "login/data/LoginRequest.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

void UserStanceConnect::send(const Request& request, const std::weak_ptr<UserStanceConnect*>& weak)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    for (const auto& [key, value] : request.params)
        params[key] = value;
    const auto failed = [request, weak](std::int16_t code) {
        if (const auto alive = weak.lock(); alive && *alive)
            (*alive)->onErrorUpdate(code);
        offerRetry(request, code);
    };
    const auto done = [request, weak, failed](Connect* client) {
        VariantMap answer;
        if (!LoginRequest::readSuccess(client, answer, failed))
            return;
        // Comes before the liveness test, so the answer is kept even when the sender is gone.
        request.store(answer);
        if (const auto alive = weak.lock(); alive && *alive)
            (*alive)->onFinishedUpdate();
    };
    if (!LoginRequest::post(request.path, params, done))
        failed(LoginRequest::kCodeNotSent);
}

void UserStanceConnect::offerRetry(const Request& request, std::int16_t code)
{
    // The screen that sent is usually gone (it sends as it leaves), so the
    // question comes on the next frame over whatever runs then.
    static char target;
    engine::Director::getInstance()->getScheduler()->schedule(
        [request, code](float) {
            // The retry passes an empty weak pointer: lock yields null, so neither callback runs,
            // while the store still does.
            if (MyScene* popup = PopupError::scene(code, [request] { send(request, {}); }, [] {}))
                engine::Director::getInstance()->pushScene(popup);
        },
        &target, 0, 0, 0, false, request.retryKey);
}
