#pragma once

// The small badges of guild lists and panels: a stance (its icon and
// label over the stance base), the guild chat's publicity and the
// recruitment. Each is a new node for the caller to place; every label is
// white with an outline of 1 and half the font's line height.
//
// Threads: main thread only.

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}
class DrumRollMenu;

class GuildUi final {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kStanceBase = "Parts/Telescopic/ListStanceBase.png";

    static engine::Node* createStanceUi(std::uint8_t kind, std::uint8_t value);
    // Blue "チャット公開中" when published, else red "チャット非公開".
    static engine::Node* createChatReleaseUi(const engine::Size& size, bool published);
    // Purple, with the text of the recruitment type; none for another type.
    static engine::Node* createRecruitmentUi(const engine::Size& size, std::uint8_t recruitmentType);

    // The stance kind's picker of the given size: one column (id 1) of the
    // kind's labels, the none entry left out when asked, `shown` preselected
    // (the first label when the column lacks it); none when it cannot be made.
    static DrumRollMenu* createStancePicker(
        const engine::Size& size, std::uint8_t kind, bool withoutNone, const std::string& shown);

private:
    GuildUi() = delete;
};
