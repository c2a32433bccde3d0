/*
 * Fills in the friend teaser's post data and finishes all three teasers; the guild and partner
 * ones also write their answer fields to the registry.
 */
#include "quest/requests/QuestTeaserConnect.h"

#include "core/Str.h"

bool QuestTeaserFriendConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

std::string QuestTeaserFriendConnect::joinAvatarIds(const std::vector<std::uint32_t>& ids)
{
    // Ids 7 and 12 give "7,12".
    return Str::joinNumbers(ids, ",");
}

VariantMap QuestTeaserFriendConnect::makePostData()
{
    // Starting from the base's fields keeps them in the request beside the three added here.
    VariantMap params = ConnectBase::makePostData();
    params["friend_avatar_id_data"] = joinAvatarIds(m_friendAvatarIds);
    params["message"] = m_message;
    params["img_post_data"] = m_imgPostData;
    return params;
}

void QuestTeaserFriendConnect::onConnectSuccess(VariantMap&) { removeWaitLayer(); }

void QuestTeaserGuildConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

void QuestTeaserPartnerConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}
