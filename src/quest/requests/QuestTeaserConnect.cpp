#include "quest/requests/QuestTeaserConnect.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"

bool QuestTeaserFriendConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

std::string QuestTeaserFriendConnect::joinAvatarIds(const std::vector<std::uint32_t>& ids)
{
    return Str::joinNumbers(ids, ",");
}

VariantMap QuestTeaserFriendConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["friend_avatar_id_data"] = joinAvatarIds(m_friendAvatarIds);
    params["message"] = m_message;
    params["img_post_data"] = m_imgPostData;
    return params;
}

void QuestTeaserFriendConnect::onConnectSuccess(VariantMap&) { removeWaitLayer(); }

void QuestTeaserGuildConnect::onConnectSuccess(VariantMap& answer)
{
    if (const VariantMap* guild = ServerResponse::findMap(answer, "user_guild"))
        UserGuild::getInstance()->setData(*guild);
    removeWaitLayer();
}

void QuestTeaserPartnerConnect::onConnectSuccess(VariantMap& answer)
{
    if (const VariantMap* partner = ServerResponse::findMap(answer, "user_partner"))
        UserPartner::getInstance()->setData(*partner);
    UserPartner::getInstance()->setPushFlg(
        static_cast<std::uint8_t>(ServerResponse::getIVal(answer, "push_flg", 0) & 0xff));
    removeWaitLayer();
}
