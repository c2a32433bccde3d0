#pragma once

// The badge of a limited-time campaign, looping for ever; its text picture
// tells the campaign.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

class LimitedTimeBadgeAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "LimitedTimeBadge/LimitedTimeBadge.sam";
    static constexpr const char* kBadgePart = "LimitedTimeBadge/LimitedTimeBadge_120x100.png";
    static constexpr const char* kTextPart = "LimitedTimeBadge/LimitedTimeBadge_120x100_2.png";
    // Any other value keeps the file's own pictures.
    enum LimitedTimeType : std::int32_t { LimitedItem = 0, SuccessDouble = 1, EquipMoneyHalf = 2 };

    static LimitedTimeBadgeAnim* create(std::int32_t type);

    virtual bool init(std::int32_t type);

private:
    LimitedTimeBadgeAnim() = default;
    using AnimBase::init;
    const char* getDumpKind() const override { return "LimitedTimeBadgeAnim"; }
};
