/*
 * Plays the party's side of the wire for a battle without one: the four kinds of send all copy the
 * payload, stamp it with the current time key and queue it for the channel, whatever receiver they
 * name. The channel therefore handles the message in a frame step, as it would one from a socket.
 * Only the revive leaves the device, as an API post whose answer chooses between the two steps
 * given to it.
 */
#include "battle/engine/BattleConnectSingle.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/UserData.h"

BattleConnectSingle* BattleConnectSingle::create(BattleRoom* room)
{
    auto* connection = new BattleConnectSingle();
    return engine::autoreleaseIfInitialised(connection, connection->init(room));
}

void BattleConnectSingle::connect(engine::Node* parent)
{
    BattleConnectBase::connect(parent);
    // The callable may hold this as it is, because the queue that keeps it belongs to the
    // connection.
    setCallbackQueue(getTimeKey(), [this] { callbackOnConnect(); });
}

void BattleConnectSingle::setEmitEventCallback(const VariantMap& payload)
{
    VariantMap message = payload;
    UserData* user = UserData::getInstance();
    // Filled in only where absent, so a message sent in another avatar's name keeps that avatar.
    if (!message.contains("own_id"))
        message["own_id"] = std::to_string(static_cast<std::int32_t>(user->getOwnId()));
    if (!message.contains("avatar_id"))
        message["avatar_id"] = std::to_string(static_cast<std::int32_t>(user->getAvatarId()));
    const std::string timeKey = getTimeKey();
    // The stamp and the queue key have to be the same text: at 2.5 seconds both are "25000". Sends
    // made in one frame share the key and keep their order.
    message["bc2"] = timeKey;
    queueReceive(timeKey, message);
}

void BattleConnectSingle::emitAll(const std::string& /*emitMethod*/, const VariantMap& payload)
{
    setEmitEventCallback(payload);
}

void BattleConnectSingle::emitBroadcast(const std::string& /*emitMethod*/, const VariantMap& payload)
{
    setEmitEventCallback(payload);
}

void BattleConnectSingle::emitIndividual(
    const std::string& /*emitMethod*/, const VariantMap& payload, std::uint32_t /*avatarId*/)
{
    setEmitEventCallback(payload);
}

void BattleConnectSingle::emitEvent(const std::string& /*emitMethod*/, const VariantMap& payload)
{
    setEmitEventCallback(payload);
}

void BattleConnectSingle::connectConsumeRevive(
    std::uint32_t itemId, const ReviveStep& reviveStep, const ReviveStep& onRefused)
{
    Connect* client = Connect::getInstance();
    client->init();
    const std::weak_ptr<BattleConnectSingle> self = m_self;
    const bool sent = client->connectPost(kConsumeRevivePath, getConsumeItemArgs(itemId),
        [self, reviveStep, onRefused](Connect* answered) {
            // The answer may come after the connection has gone; then neither step runs.
            if (self.expired())
                return;
            // An answer with an error code spent nothing: no revive.
            bool spent = false;
            if (answered->getStatus() == Connect::ConnectStatus::Received) {
                const VariantMap answer = answered->getJsonValueMap();
                // A missing code reads as -1 and an empty answer is refused outright.
                spent = !answer.empty()
                    && ServerResponse::getIVal(answer, "code", -1)
                        == DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS;
            }
            const ReviveStep& next = spent ? reviveStep : onRefused;
            if (next)
                next();
        });
    if (!sent && onRefused)
        onRefused();
}
