#include "friend/data/FriendAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "friend/data/FriendApply.h"
#include "friend/data/UserFriend.h"

void FriendAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(
        kFriends, [](const VariantMap& friends, const Context&) { UserFriend::getInstance()->setList(friends); });
    AnswerFieldRegistry::setWriter(
        kApplies, [](const VariantMap& applies, const Context&) { UserFriendApply::getInstance()->setList(applies); });
    AnswerFieldRegistry::setWriter(FriendApply::kAnswerKey,
        [](const VariantMap& players, const Context&) { FriendApply::getInstance()->setList(players); });
}
