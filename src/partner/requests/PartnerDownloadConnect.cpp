#include "partner/requests/PartnerDownloadConnect.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "quest/data/QuestDataKinds.h"

#include "engine/RefPtr.h"

PartnerDownloadConnect* PartnerDownloadConnect::create()
{
    auto* request = new PartnerDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PartnerDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerDownloadConnect::onConnectSuccess(VariantMap& answer) { writeAnswer(answer); }

void PartnerDownloadConnect::writeAnswer(const VariantMap& answer)
{
    const auto section = [&answer](const char* key) { return ServerResponse::getMap(answer, key); };
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    UserPartner::delInstance();
    PartnerNotEntryInviteData::delInstance();
    PartnerNotEntryRequestData::delInstance();

    UserPartner::getInstance()->setData(section(UserPartner::kAnswerKey));
    if (UserPartner::getInstance()->isEntryPartner()) {
        PartnerMainData::getInstance()->setAllData(section("partner_data"));
    } else {
        PartnerNotEntryInviteData::getInstance()->setAllData(section("partner_invite_data"));
        PartnerNotEntryRequestData::getInstance()->setAllData(section("partner_request_data"));
    }
    if (const engine::RefPtr<PartnerQuestData> quests(PartnerQuestData::create()); quests)
        quests->writeQuestData(avatarId, section("partner_quest_data"));
    if (const engine::RefPtr<PartnerBattleQuestData> quests(PartnerBattleQuestData::create()); quests)
        quests->writeQuestData(avatarId, section("partner_battle_quest_data"));
    PartnerBattleData::writeSettingData(section("partner_battle_data"));
    PartnerBattleRuleData::getInstance()->setAllData(section("partner_battle_quest_rule_data"));
    UserPartnerTrade::getInstance()->setAllData(section(UserPartnerTrade::kAnswerKey));
    PartnerTradeMasterData::writeData(section("partner_trade_master_data"));
}
