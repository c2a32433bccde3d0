/*
 * Turns a reward kind into a fetch request and, once that has finished, into a master page.
 * Features hand in their functions through the setters, which share one static record; makeFetch()
 * and makePage() pick from it by kind. A kind or piece that is not there gives null, which callers
 * must expect. Whatever record the page draws from is pushed on the caller's keep list.
 */
#include "reward/screens/ItemDetailMasterPages.h"

#include "reward/screens/ItemDetailPart.h"

#include "core/RetainStack.h"
#include "data/Define.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/requests/GuardianBaseGetConnect.h"

namespace {

struct Installed {
    ItemDetailMasterPages::EquipmentFetch equipmentFetch;
    ItemDetailMasterPages::EquipmentPage equipmentPage;
    ItemDetailMasterPages::GuardianPage guardianPage;
};

Installed& installed()
{
    // Built on the first call, so a feature may install its pieces at any point of start-up.
    static Installed pieces;
    return pieces;
}

constexpr const char* kRecordKey = "master_record";

} // namespace

void ItemDetailMasterPages::setEquipment(EquipmentFetch fetch, EquipmentPage page)
{
    // Both pieces are replaced together; an empty function counts as not installed.
    installed().equipmentFetch = std::move(fetch);
    installed().equipmentPage = std::move(page);
}

void ItemDetailMasterPages::setGuardianPage(GuardianPage page) { installed().guardianPage = std::move(page); }

bool ItemDetailMasterPages::isKnownKind(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    return kind == d.DEF_REWARD_KIND_EQUIPMENT || kind == d.DEF_REWARD_KIND_GUARDIAN;
}

ConnectBase* ItemDetailMasterPages::makeFetch(std::uint8_t kind, std::uint32_t id, std::uint16_t level)
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_REWARD_KIND_GUARDIAN) {
        GuardianBaseGetConnect* fetch = GuardianBaseGetConnect::create();
        if (fetch) {
            fetch->setPostId(static_cast<std::int32_t>(id));
            fetch->setPostLv(level);
        }
        return fetch;
    }
    // With no equipment fetch installed this falls through to null, the same answer as for an
    // unknown kind.
    if (kind == d.DEF_REWARD_KIND_EQUIPMENT && installed().equipmentFetch)
        return installed().equipmentFetch(id, level);
    return nullptr;
}

ItemDetailPart* ItemDetailMasterPages::makePage(
    std::uint8_t kind, std::uint32_t detailId, ConnectBase* finished, RetainStack* keep)
{
    if (!finished)
        return nullptr;
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_REWARD_KIND_GUARDIAN) {
        // A request of another type casts to null and ends as no page.
        auto* fetch = dynamic_cast<GuardianBaseGetConnect*>(finished);
        BaseGuardian* guardian = fetch ? fetch->getRetGuardianBase() : nullptr;
        // An answer without a record fills an empty one: nothing to show.
        if (!guardian || guardian->getGuardianId() == 0 || !installed().guardianPage)
            return nullptr;
        if (keep)
            keep->push(guardian, kRecordKey);
        return installed().guardianPage(detailId, guardian);
    }
    // Unlike the guardian branch, the push waits for a page, so a failed page leaves nothing on
    // the list.
    if (kind == d.DEF_REWARD_KIND_EQUIPMENT && installed().equipmentPage) {
        ItemDetailPart* page = installed().equipmentPage(detailId, finished);
        // The equipment page borrows the record the request holds.
        if (page && keep)
            keep->push(finished, kRecordKey);
        return page;
    }
    return nullptr;
}
