#pragma once

// An avatar's look as a plain value: one part id per slot (0 = empty; the
// skin slot holds a small skin number), the flag that hides both head
// accessories, and the uids of the owned items behind the look, keyed by
// their position in the server's "u_id_list". Copied freely between screens,
// rigs, thumbnails and downloads; a default record has nothing set.

#include <cstdint>
#include <map>
#include <utility>

// The part slots and the flag, in slot order.
struct AvatarAppearanceSlots {
    std::uint32_t hair_front = 0;
    std::uint32_t hair_back = 0;
    std::uint32_t hair_color = 0;
    std::uint32_t eyebrow = 0;
    std::uint32_t eye = 0;
    std::uint32_t mouth = 0;
    std::uint8_t skin = 0;
    std::uint32_t weapon = 0;
    std::uint32_t clothes = 0;
    std::uint32_t shoes = 0;
    std::uint32_t body_acc = 0;
    std::uint32_t body_acc_second = 0;
    std::uint32_t skin_acc = 0;
    std::uint32_t skin_acc_second = 0;
    std::uint32_t face_acc = 0;
    std::uint32_t face_acc_second = 0;
    std::uint32_t head_acc = 0;
    std::uint32_t head_acc_second = 0;
    bool head_acc_off = false;

    bool operator==(const AvatarAppearanceSlots&) const = default;
};

struct AvatarAppearanceData : AvatarAppearanceSlots {
    using PartUidMap = std::map<std::uint8_t, std::uint32_t>;

    PartUidMap part_uid_list;

    AvatarAppearanceData() = default;
    AvatarAppearanceData(const AvatarAppearanceData&) = default;
    AvatarAppearanceData& operator=(const AvatarAppearanceData&) = default;
    AvatarAppearanceData(AvatarAppearanceData&& other) noexcept { *this = std::move(other); }
    // The moved-from record is left with an empty uid map, not an unspecified one.
    AvatarAppearanceData& operator=(AvatarAppearanceData&& other) noexcept
    {
        if (this == &other)
            return *this;
        static_cast<AvatarAppearanceSlots&>(*this) = other;
        part_uid_list = std::move(other.part_uid_list);
        other.part_uid_list.clear();
        return *this;
    }

    bool operator==(const AvatarAppearanceData&) const = default;
};
