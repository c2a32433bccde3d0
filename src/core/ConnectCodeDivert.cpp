/*
 * Consumes one particular answer code: the request is cleaned up first and the action runs last,
 * from a local copy.
 */
#include "core/ConnectCodeDivert.h"

#include "core/ConnectBase.h"

#include "engine/RefPtr.h"

bool ConnectCodeDivert::divert(
    ConnectBase& request, std::int16_t code, std::int16_t diverted, const std::function<void()>& action)
{
    if (diverted == 0 || code != diverted)
        return false;
    request.removeWaitLayer();
    // The action may outlive the request's place in the tree.
    const std::function<void()> run = action;
    // Leaving the parent may drop the last other reference, so this one holds the request until
    // the return.
    const engine::RefPtr<ConnectBase> keep(&request);
    if (request.getEndRemoveFlg() && request.getParent())
        request.removeFromParent();
    if (run)
        run();
    return true;
}
