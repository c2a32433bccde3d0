#pragma once

// The least of the gacha's side screens that the top, its list and the
// price check lead to, until they are built in full: the exchange page (a
// page of the top with its title only), the contents and rates
// screens (a titled screen whose back button pops it); and the way to the
// shortfall notices of recycle points, tickets and event chips.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class GachaData;

class GachaRecyclePage final : public engine::Layer {
public:
    static GachaRecyclePage* create(const engine::Size& size);

protected:
    const char* getDumpKind() const override { return "GachaRecyclePage"; }

private:
    GachaRecyclePage() = default;
    using engine::Layer::init;
    bool init(const engine::Size& size);
};

class GachaSideScreens final {
public:
    // The contents of the gacha: an event box's list, else its featured items.
    static void pushContents(const GachaData& gacha);
    static void pushRates(const GachaData& gacha);
    static void pushBoxReset(const GachaData& gacha);
    // Recycle points or tickets (ticket true), with what the player holds.
    static void pushPointShortfall(bool ticket, std::int64_t held);
    static void pushChipShortfall();

private:
    GachaSideScreens() = delete;
};
