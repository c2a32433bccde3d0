/*
 * Connects the keys of a server answer to the friend singletons: install() registers one small
 * writer per key with AnswerFieldRegistry, and a writer passes its map or value on to the setter
 * of the record that keeps it. Section writers receive a map, value writers the raw value, which
 * writeCount() narrows to a byte. Registering stores no friend data; a writer looks up its
 * singleton only when it runs.
 */
#include "friend/data/FriendAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "friend/data/FriendApply.h"
#include "friend/data/FriendGreetData.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/FriendTradeData.h"
#include "friend/data/UserFriend.h"

#include <cstdint>

namespace {

using Context = AnswerFieldRegistry::Context;

// The answer's own outcome: anything but a number reads as 0; the record
// keeps the low 8 bits.
void writeCount(const Variant& value, void (UserFriendApply::*set)(std::uint8_t))
{
    (UserFriendApply::getInstance()->*set)(static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0)));
}

} // namespace

void FriendAnswerFields::install()
{
    using Registry = AnswerFieldRegistry;
    // A list or an outcome the answer is the whole of; only a map replaces
    // the player's own records.
    constexpr auto whole = Registry::Carried::Whole;
    // These three capture nothing and fetch the singleton on each call, so they stay valid after
    // install() returns and each can serve two keys.
    const auto friends = [](const VariantMap& list) { UserFriend::getInstance()->setList(list); };
    const auto applies = [](const VariantMap& list) { UserFriendApply::getInstance()->setList(list); };
    const auto players = [](const VariantMap& list) { FriendApply::getInstance()->setList(list); };
    Registry::setSectionWriter(kFriends, friends);
    Registry::setSectionWriter(kFriendsWhole, friends, whole);
    Registry::setSectionWriter(kApplies, applies);
    Registry::setSectionWriter(kAppliesWhole, applies, whole);
    // FriendApply rebuilds its records on every call, so the later answer wins whichever of its
    // two keys it came under.
    Registry::setSectionWriter(FriendApply::kAnswerKey, players);
    Registry::setSectionWriter(kApplyWhole, players, whole);
    // An outcome of 3 is kept as 3, one of 260 as 4.
    Registry::setValueWriter(
        kFriendCnt, [](const Variant& value, const Context&) { writeCount(value, &UserFriendApply::setFriendCnt); });
    Registry::setValueWriter(kNotFriendCnt,
        [](const Variant& value, const Context&) { writeCount(value, &UserFriendApply::setNotFriendCnt); });
    Registry::setSectionWriter(
        kGreetSettings, [](const VariantMap& messages) { FriendGreetSetting::getInstance()->setList(messages); },
        whole);
    Registry::setSectionWriter(
        kGreets, [](const VariantMap& greets) { FriendGreetData::getInstance()->setList(greets); }, whole);
    Registry::setSectionWriter(
        FriendTradeSetting::kAnswerKey,
        [](const VariantMap& period) { FriendTradeSetting::getInstance()->setList(period); }, whole);
    // The progress is the player's: only a map replaces it.
    Registry::setSectionWriter(UserFriendTrade::kAnswerKey,
        [](const VariantMap& progress) { UserFriendTrade::getInstance()->setList(progress); });
    Registry::setSectionWriter(
        FriendTradeResult::kAnswerKey,
        [](const VariantMap& result) { FriendTradeResult::getInstance()->setList(result); }, whole);
    // Goes to a file instead of a singleton: a UserTutorialFriendReward created later reads the
    // rewards back from there.
    Registry::setSectionWriter(
        kTutorialRewardsWriter,
        [](const VariantMap& rewards) { UserTutorialFriendReward::writeTutorialRewardData(rewards); }, whole);
}
