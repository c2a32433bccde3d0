/*
 * Hands the ground's widgets callbacks that look up the current avatar when they are asked, so no
 * avatar is stored here. The header counters get two: one reads the stored avatar on demand, the
 * other takes the model that each write of the avatar data announces. The stone and thumbnail
 * sources only read on demand. They all go through the shared model of createWithNowAvatar().
 */
#include "avatar/data/AvatarScreenSources.h"

#include "avatar/AvatarThumCache.h"
#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "guardian/data/GuardianOperation.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/AppDelegate.h"
#include "ui/AvatarInfoLayer.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/Thum.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// Two holdings of 2147483647 each add up to 4294967294; a plain cast would make that -2, while
// this answers 2147483647.
std::int32_t clamped(std::uint64_t value)
{
    return static_cast<std::int32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// A counter read from the stored avatar, and from the model each of its
// writes announces.
HeaderTitle::CounterSource counter(std::function<std::uint64_t(const UserAvatar&)> read)
{
    // Both callbacks outlive this call, so each captures its own copy of the reader.
    return {
        [read] {
            // The reference keeps the shared model alive while it is read; without a model the
            // counter shows 0.
            engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
            return avatar ? clamped(read(*avatar)) : 0;
        },
        HeaderTitle::following<UserAvatar>(
            AvatarData::kUpdateEvent, [read](const UserAvatar& avatar) { return clamped(read(avatar)); }),
    };
}

} // namespace

void AvatarScreenSources::install()
{
    // The thumbnails are drawn again when the app comes back: a phone may
    // reclaim their memory in the background.
    AppDelegate::setOnEnterBackground([] { AvatarThumCache::delInstance(); });
    HeaderTitle::setCounterSource(HeaderTitle::Counter::Point, counter([](const UserAvatar& a) { return a.getPoint(); }));
    HeaderTitle::setCounterSource(HeaderTitle::Counter::Money, counter([](const UserAvatar& a) { return a.getMoney(); }));
    HeaderTitle::setCounterSource(
        HeaderTitle::Counter::RecyclePt, counter([](const UserAvatar& a) { return a.getRecyclePoint(); }));
    HeaderTitle::setCounterSource(
        HeaderTitle::Counter::FriendCoin, counter([](const UserAvatar& a) { return a.getFriendPoint(); }));

    Layout::setStoneSource([] {
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        if (!avatar)
            return Layout::StonePoints {};
        // The total comes first, then its purchased part: 300 bought and 50 given stones make the
        // pair 350 and 300.
        return Layout::StonePoints { clamped(avatar->getPoint()), clamped(avatar->getPurchasePoint()) };
    });

    Thum::AvatarSource source;
    source.rank = [] {
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        return avatar ? std::uint32_t(avatar->getRank()) : 0u;
    };
    source.slotUnlockRank = [](std::uint8_t equipKind, std::uint8_t slotId) {
        return std::uint32_t(UserUnlockSystem::getInstance()->getSlotUnlockRank(equipKind, slotId));
    };
    source.personalityName = [](std::uint8_t personality) { return GuardianOperation::getParsonalityName(personality); };
    Thum::setAvatarSource(std::move(source));

    AvatarInfoLayer::setThumSource(&AvatarThumTouch::makeInfoPanelThum);
}
