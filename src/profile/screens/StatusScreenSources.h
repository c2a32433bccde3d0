#pragma once

// What the status screens open of other features: the guardian's and the
// equipment item's detail views, the friend request popup and the shop's
// stone shortage notice. Each is installed at start-up by its feature; an
// empty one opens nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class MyScene;
class UserEquipment;
class UserGuardian;

struct StatusScreenSources {
    // The detail of a guardian or an item; own when it belongs to the
    // player's current avatar.
    std::function<MyScene*(UserGuardian* guardian, bool own)> guardianDetail;
    std::function<MyScene*(UserEquipment* item, bool own)> itemDetail;
    // The paged details of the items, each with the parts kind its page
    // shows, opened at the page of the index.
    std::function<MyScene*(const std::vector<std::pair<UserEquipment*, std::uint8_t>>& items, std::size_t start,
        bool own)>
        itemDetails;
    // The friend request popup of a scene kind, over the candidates the
    // friend status request found.
    std::function<MyScene*(std::uint8_t kind)> friendApply;
    // The shop's notice of too few stones for a price, with its way to buy more.
    std::function<MyScene*(std::uint32_t needPoint)> stoneShortage;

    static void install(StatusScreenSources sources);
    static const StatusScreenSources& get();
};
