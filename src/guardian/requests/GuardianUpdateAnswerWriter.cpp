/*
 * Takes the parts of a server answer into the local stores. Each of the three write functions
 * passes one registry field and the current avatar's id to AnswerFieldRegistry::write, while
 * removeSold matches the answer's list against the caller's ids and deletes only the rows found in
 * both.
 */
#include "guardian/requests/GuardianUpdateAnswerWriter.h"

#include "core/AnswerFieldRegistry.h"
#include "guardian/data/MyUserGuardianManager.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <string>

void GuardianUpdateAnswerWriter::writeAvatar(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        { AnswerFieldRegistry::kAvatarData }, answer, { UserData::getInstance()->getAvatarId() });
}

void GuardianUpdateAnswerWriter::writeItems(const VariantMap& answer)
{
    AnswerFieldRegistry::write({ AnswerFieldRegistry::kUserItem }, answer, { UserData::getInstance()->getAvatarId() });
}

void GuardianUpdateAnswerWriter::writeGuardians(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        { AnswerFieldRegistry::kUserGuardian }, answer, { UserData::getInstance()->getAvatarId() });
}

void GuardianUpdateAnswerWriter::removeSold(const VariantMap& answer, const std::vector<std::uint32_t>& sold)
{
    const VariantMap* list = ServerResponse::findMap(answer, "sell_list");
    if (!list)
        return;
    VariantMap gone;
    for (const auto& [key, value] : *list) {
        const std::int64_t uid = ServerResponse::getIVal(value, 0);
        // The sign is tested before the cast, as -1 would otherwise become 4294967295. The keys in
        // gone are running numbers: two matches are stored under "0" and "1".
        if (uid > 0 && std::find(sold.begin(), sold.end(), static_cast<std::uint32_t>(uid)) != sold.end())
            gone[std::to_string(gone.size())] = static_cast<std::int32_t>(uid);
    }
    if (gone.empty())
        return;
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    if (manager)
        manager->removeData(gone);
}
