#pragma once

// The row every list of the unpartnered flows shows for another player
// ("Layouts/Partner/PartnerMainInfoLayer.csb"): name, rank, thumbnail,
// player id, total power, time since the last login, usual login hours,
// the two desired stances, the comment (cut after 50 characters when
// longer than 52) and a blue (mail) or red (no) action button.
//
// Threads: main thread only.

#include "partner/data/PartnerNotEntryData.h"

#include "engine/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

class PartnerMainInfoView final {
public:
    static constexpr const char* kLayout = "Layouts/Partner/PartnerMainInfoLayer.csb";
    static constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr const char* kFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";
    static constexpr int kButtonTag = 19;
    using Action = std::function<void(engine::Node* tapped)>;

    // The row layout's size; the lists add their margin.
    static engine::Size getMainInfoNodeCellSize();
    // The row of the list's record at index, anchored at its middle; null
    // past the list's end or without the layout.
    static engine::Node* createMainInfoTableCellView(
        const BasePartnerNotEntryData& list, std::size_t index, bool blue, const std::string& text, const Action& tap);

private:
    PartnerMainInfoView() = delete;
};
