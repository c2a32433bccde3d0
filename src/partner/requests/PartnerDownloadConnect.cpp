/*
 * Fetches the whole partner state and refills the records from one answer, in an order where the
 * state written first picks the lists read after it.
 */
#include "partner/requests/PartnerDownloadConnect.h"

#include "partner/data/PartnerNotEntryData.h"

#include "data/UserData.h"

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

void PartnerDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    const AnswerFieldRegistry::Context context { UserData::getInstance()->getAvatarId() };
    UserPartner::delInstance();
    PartnerNotEntryInviteData::delInstance();
    PartnerNotEntryRequestData::delInstance();

    AnswerFieldRegistry::write(kStateFields, answer, context);
    // Asks the record that the kStateFields write has just refilled; asked before that write, it
    // would choose the list without this answer's state.
    if (UserPartner::getInstance()->isEntryPartner())
        AnswerFieldRegistry::write(kPairFields, answer, context);
    else
        AnswerFieldRegistry::write(kNotEntryFields, answer, context);
    AnswerFieldRegistry::write(kAnswerFields, answer, context);
}
