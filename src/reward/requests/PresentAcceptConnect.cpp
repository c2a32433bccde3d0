/*
 * Asks the server for one present or for a whole box, and works out from the answer what the
 * player received. The set of asked uids links the two halves: makePostData takes it from the
 * local box while the presents are still there, and onConnectSuccess checks it against the box and
 * log that come back. Building the post data must therefore come before handling the answer, or
 * the comparison runs on an empty or older set.
 */
#include "reward/requests/PresentAcceptConnect.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "reward/data/PresentData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/requests/PresentDownloadConnect.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <string>

namespace {

// Rows that are no maps are skipped, and a map without "u_id" adds 0, which the log loop rejects
// before looking here.
std::set<std::uint32_t> uidsOf(const VariantMap& rows)
{
    std::set<std::uint32_t> uids;
    for (const auto& [key, row] : rows) {
        if (const VariantMap* map = row.getMapIf())
            uids.insert(static_cast<std::uint32_t>(ServerResponse::getIVal(*map, "u_id", 0)));
    }
    return uids;
}

} // namespace

PresentAcceptConnect* PresentAcceptConnect::create()
{
    auto* request = new PresentAcceptConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PresentAcceptConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

std::set<std::uint32_t> PresentAcceptConnect::askedPresents() const
{
    const Define define = DefineUtil::getDefine();
    if (m_acceptFlg == define.DEF_PRESENT_BOX_ACCEPT_ONE_FLG)
        return { m_presentUid };
    std::set<std::uint32_t> asked;
    engine::RefPtr<PresentDataManagerBase> manager(m_presentKind == define.DEF_PRESENT_KIND_PARTNER_BOX
            ? static_cast<PresentDataManagerBase*>(PartnerPresentDataManager::create())
            : static_cast<PresentDataManagerBase*>(PresentDataManager::create()));
    if (!manager)
        return asked;
    for (const PresentDataBase* present : manager->getPresentData()->getUiDDescPresentData()) {
        const std::uint8_t category = present->getRewardModel().reward_id;
        // The except flags are bits tested one by one. With the guardian bit alone set, a guardian
        // present is left out while an equipment present stays in.
        const bool excepted = ((m_exceptFlg & define.DEF_PRESENT_BOX_EXCEPT_EQUIPMENT_FLG) != 0
                                  && category == define.DEF_REWARD_KIND_EQUIPMENT)
            || ((m_exceptFlg & define.DEF_PRESENT_BOX_EXCEPT_GUARDIAN_FLG) != 0
                && category == define.DEF_REWARD_KIND_GUARDIAN);
        if (!excepted)
            asked.insert(present->getUId());
    }
    return asked;
}

VariantMap PresentAcceptConnect::makePostData()
{
    // Taken now, because writeBox replaces the box's tables when the answer comes, and the
    // received presents would be missing from a later look.
    m_asked = askedPresents();
    VariantMap params = ConnectBase::makePostData();
    params["present_kind"] = std::to_string(m_presentKind);
    params["present_uid"] = std::to_string(m_presentUid);
    params["accept_flg"] = std::to_string(m_acceptFlg);
    params["except_flg"] = std::to_string(m_exceptFlg);
    return params;
}

void PresentAcceptConnect::onConnectSuccess(VariantMap& answer)
{
    PresentDownloadConnect::writeBox(m_presentKind, answer);
    VariantMap result = ServerResponse::getMap(answer, "result_present_data");
    const VariantMap* box = ServerResponse::findMap(answer, "user_present");
    const VariantMap* logs = ServerResponse::findMap(answer, "user_present_logs");
    if (box && logs) {
        const std::set<std::uint32_t> left = uidsOf(*box);
        VariantMap received;
        bool allGot = true;
        for (const auto& [key, row] : *logs) {
            const VariantMap* map = row.getMapIf();
            const auto uid = map ? static_cast<std::uint32_t>(ServerResponse::getIVal(*map, "u_id", 0)) : 0;
            // With 5 and 7 asked, 7 still in the box and 5, 7 and 9 in the log, just 5 counts: 7
            // has not left the box and 9 was not asked for.
            if (uid == 0 || m_asked.count(uid) == 0 || left.count(uid) != 0)
                continue;
            Variant reward;
            // A reward that cannot be read still takes a place, as an empty map, so the count
            // stays right.
            if (!RapidJsonEx::parseJson(ServerResponse::getString(*map, "reward_data_json", std::string()), reward)
                || !reward.isMap())
                reward = VariantMap {};
            received[std::to_string(received.size())] = reward;
        }
        for (const std::uint32_t uid : m_asked)
            allGot = allGot && left.count(uid) == 0;
        const std::int32_t named = ServerResponse::getIVal(result, "get_num", 0);
        // A get_num of 0, or a missing one, gives way to the rebuilt result when two rows were
        // received; a get_num of 2 keeps the server's own.
        if (!received.empty() && named < static_cast<std::int32_t>(received.size())) {
            const auto count = static_cast<std::int32_t>(received.size());
            result = VariantMap { { "reward_data", received }, { "get_num", count }, { "all_get_flg", allGot ? 1 : 0 } };
        }
    }
    PresentDataManagerBase::writeResultPresentData(result);
}
