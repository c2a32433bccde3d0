/*
 * Reports one finished tour by its mask and takes in the server's answer. The answer is stored
 * first, then the event is posted and the callback run, so listeners to either find the new
 * progress in place.
 */
#include "tutorial/tours/TutorialEachUpdate.h"

#include "core/ServerResponse.h"
#include "core/SharedEvents.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <limits>

bool TutorialEachUpdate::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap TutorialEachUpdate::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Both accepted forms of bit 31, 0x80000000 and 0xFFFFFFFF80000000, go out as -2147483648.
    params["each_id"] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_updateEachId));
    return params;
}

bool TutorialEachUpdate::checkConnect()
{
    // Masks come from the general record as 64-bit values: a 32-bit word, or
    // one with bit 31 sign-extended.
    const auto mask = static_cast<std::int64_t>(m_updateEachId);
    // 0xFFFFFFFF80000000 reads as -2147483648 and passes; 0x100000000 is one above the upper bound
    // and is refused.
    const bool fits = mask >= std::numeric_limits<std::int32_t>::min()
        && mask <= std::numeric_limits<std::uint32_t>::max();
    return fits && ConnectBase::checkConnect();
}

void TutorialEachUpdate::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
    SharedEvents::kTutorialEachUpdateEvent.post();
    // A copy, since the callback may set another one while it runs.
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}
