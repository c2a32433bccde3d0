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

// A list or an outcome the answer is the whole of: a list is keyed by its
// indexes, anything but a map or list reads as empty.
void setWriter(std::string_view field, void (*write)(const VariantMap& section))
{
    AnswerFieldRegistry::setValueWriter(
        field, [write](const Variant& section, const Context&) { write(ServerResponse::getMap(section)); });
}

// Only a map replaces the record.
void setMapWriter(std::string_view field, void (*write)(const VariantMap& section))
{
    AnswerFieldRegistry::setWriter(field, [write](const VariantMap& section, const Context&) { write(section); });
}

} // namespace

void FriendAnswerFields::install()
{
    const auto friends = [](const VariantMap& list) { UserFriend::getInstance()->setList(list); };
    const auto applies = [](const VariantMap& list) { UserFriendApply::getInstance()->setList(list); };
    const auto players = [](const VariantMap& list) { FriendApply::getInstance()->setList(list); };
    setMapWriter(kFriends, friends);
    setWriter(kFriendsWhole, friends);
    setMapWriter(kApplies, applies);
    setWriter(kAppliesWhole, applies);
    setMapWriter(FriendApply::kAnswerKey, players);
    setWriter(kApplyWhole, players);
    AnswerFieldRegistry::setValueWriter(
        kFriendCnt, [](const Variant& value, const Context&) { writeCount(value, &UserFriendApply::setFriendCnt); });
    AnswerFieldRegistry::setValueWriter(kNotFriendCnt,
        [](const Variant& value, const Context&) { writeCount(value, &UserFriendApply::setNotFriendCnt); });
    setWriter(kGreetSettings, [](const VariantMap& messages) { FriendGreetSetting::getInstance()->setList(messages); });
    setWriter(kGreets, [](const VariantMap& greets) { FriendGreetData::getInstance()->setList(greets); });
    setWriter(FriendTradeSetting::kAnswerKey,
        [](const VariantMap& period) { FriendTradeSetting::getInstance()->setList(period); });
    // The progress is the player's: only a map replaces it.
    setMapWriter(UserFriendTrade::kAnswerKey,
        [](const VariantMap& progress) { UserFriendTrade::getInstance()->setList(progress); });
    setWriter(FriendTradeResult::kAnswerKey,
        [](const VariantMap& result) { FriendTradeResult::getInstance()->setList(result); });
    setWriter(kTutorialRewardsWriter,
        [](const VariantMap& rewards) { UserTutorialFriendReward::writeTutorialRewardData(rewards); });
}
