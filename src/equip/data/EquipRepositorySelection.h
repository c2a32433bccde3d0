#pragma once

// The items chosen on a warehouse list, in the order they were chosen (an
// item's number is its place, from 1), and the room they may fill: the
// items already on the side they go to (stored in the slot, or owned)
// against its capacity. At most ten are chosen at once.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <vector>

class EquipRepositorySelection final {
public:
    static constexpr std::size_t kMax = 10;

    void setRoom(std::int32_t already, std::int32_t capacity);
    std::int32_t getAlready() const { return m_already; }
    std::int32_t getCapacity() const { return m_capacity; }

    // The item's number, 0 when not chosen.
    std::uint8_t searchPush(std::uint32_t uid) const;
    // Appends an item not yet chosen; false when it was, or when ten are.
    bool push(std::uint32_t uid);
    // Takes the item out; the later ones move up.
    void deletePush(std::uint32_t uid);
    void reset() { m_uids.clear(); }
    // Keeps the items for which drop answers false.
    void dropIf(const std::function<bool(std::uint32_t)>& drop);

    const std::vector<std::uint32_t>& getList() const { return m_uids; }
    std::size_t size() const { return m_uids.size(); }

    // No further item can be chosen: ten are, or they fill the room.
    bool isFull() const;
    // The move may be asked for: something is chosen and it fits.
    bool canMove() const;
    // The grey button says the side is full.
    bool showsFull() const;
    // A thumbnail takes taps when its item is chosen (to take it out again)
    // or when it is usable and the selection not full.
    bool isTappable(std::uint32_t uid, bool usable) const;

    // Whether an owned item may go into the warehouse: the main weapon and
    // the main clothes stay worn, and so do outfit parts in the outfit.
    static bool isDepositable(std::uint8_t wornSlot, std::uint8_t mainSlot, std::int32_t equipKind,
        std::int32_t accessoryKind, bool inOutfit, bool isEquipmentKind);

private:
    std::vector<std::uint32_t> m_uids;
    std::int32_t m_already { 0 };
    std::int32_t m_capacity { 0 };
};
