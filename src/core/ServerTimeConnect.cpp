/*
 * Turns a refresh event into one time request and feeds a successful answer to the server clock;
 * the event's listener ignores whether the request was sent.
 */
#include "core/ServerTimeConnect.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"

void ServerTimeConnect::addEventListener()
{
    auto* listener = engine::EventListenerCustom::create(kRefreshEvent.name(), [](engine::EventCustom*) { requestServerTime(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, kListenerPriority);
}

bool ServerTimeConnect::requestServerTime()
{
    Connect* connect = Connect::getInstance();
    // Tested before init, so that a client still busy is left untouched.
    if (connect->getStatus() != Connect::ConnectStatus::Idle) {
        return false;
    }
    connect->init();
    return connect->connectPost(kPath, VariantMap(), [](Connect* client) {
        const VariantMap answer = client->getJsonValueMap();
        // A malformed answer is an empty map: its code reads -1, and the clock keeps its earlier
        // base.
        if (ServerResponse::checkReturnCode(answer) == kSuccessCode) {
            ServerTime::getInstance()->setServerTime(ServerResponse::getIVal(answer, "server_time", 0));
        }
    });
}
