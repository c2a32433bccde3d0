#pragma once

// What the item detail loader needs of the equipment and guardian
// features: the request that fetches a master record and the master page
// made from it. The guardian fetch is the guardian feature's master
// request; the master pages, and the equipment fetch, are installed by
// their features. Until a piece is installed the loader keeps its
// placeholders and loading icons for that kind.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

class BaseGuardian;
class ConnectBase;
class ItemDetailPart;
class RetainStack;

class ItemDetailMasterPages final {
public:
    using EquipmentFetch = std::function<ConnectBase*(std::uint32_t id, std::uint16_t level)>;
    // The master page of the record a finished equipment fetch holds.
    using EquipmentPage = std::function<ItemDetailPart*(std::uint32_t detailId, ConnectBase* finished)>;
    using GuardianPage = std::function<ItemDetailPart*(std::uint32_t detailId, BaseGuardian* guardian)>;

    static void setEquipment(EquipmentFetch fetch, EquipmentPage page);
    static void setGuardianPage(GuardianPage page);

    // Equipment or guardian (the server's reward kinds).
    static bool isKnownKind(std::uint8_t kind);
    // A new fetch request of the kind, its inputs set; none for another kind
    // or one whose fetch is not installed.
    static ConnectBase* makeFetch(std::uint8_t kind, std::uint32_t id, std::uint16_t level);
    // The master page of a finished fetch, its record kept on the list; none
    // when the answer held no record or the page is not installed.
    static ItemDetailPart* makePage(std::uint8_t kind, std::uint32_t detailId, ConnectBase* finished, RetainStack* keep);

private:
    ItemDetailMasterPages() = delete;
};
