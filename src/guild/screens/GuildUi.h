#pragma once

// The small badges of guild lists and panels: a stance (its icon and
// label over the stance base), the guild chat's publicity and the
// recruitment. Each is a new node for the caller to place; every label is
// white with an outline of 1 and half the font's line height.
//
// Threads: main thread only.

#include "guild/data/StanceName.h"

#include "engine/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class DrumRollMenu;
class SelectTabLayer;
class TouchNode;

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

    // The rows of the three stances players choose, in screen order.
    struct StanceRow {
        const char* caption;
        std::uint8_t kind;
    };
    static constexpr StanceRow kPlayerStanceRows[] = {
        { "バトル", StanceName::Battle },
        { "チャット", StanceName::Chat },
        { "設備", StanceName::Equipment },
    };

    static constexpr const char* kPickerName = "stance_picker";
    static constexpr int kStanceLabelTag = 1;
    // Such a picker of the screen's size over the screen (z 100, named
    // kPickerName), unless one is open there: a pick runs onPicked with its
    // position and text, then the picker goes; a cancel removes it.
    using OnPicked = std::function<void(std::int32_t position, const std::string& text)>;
    static DrumRollMenu* openStancePicker(
        engine::Node* screen, std::uint8_t kind, bool withoutNone, const std::string& shown, OnPicked onPicked);
    static DrumRollMenu* getStancePicker(const engine::Node* screen);
    // A stance row: a light brown base of that width, 40 high, centred at
    // the point, the caption at its left and, 6 from its right end, a green
    // button (110 by 34) with the label (tag kStanceLabelTag) and "▼" whose
    // tap runs onTap. Answers the button (none when the base cannot be made).
    static engine::Node* addStanceRow(engine::Node* parent, const engine::Vec2& centre, float width,
        const std::string& caption, const std::string& label, std::function<void()> onTap);
    static void setStanceRowLabel(engine::Node* button, const std::string& label);

    // Two yellow buttons (115 by 40) of which one is chosen: each centred at
    // its x and the y, its caption right of the middle and the check image
    // (tag kChoiceCheckTag) at its left; a tap on either runs onTap.
    static constexpr int kChoiceCheckTag = 1;
    struct ChoicePair {
        std::array<engine::Node*, 2> buttons {};
        std::array<TouchNode*, 2> touches {};
    };
    static ChoicePair addChoicePair(engine::Node* parent, const std::array<float, 2>& xs, float y,
        const std::array<std::string, 2>& captions, const std::function<void()>& onTap);
    // The chosen button ticked and deaf to taps, the other unticked and open.
    static void showChoice(const ChoicePair& pair, std::size_t chosen);

    // The kinds' tab bar of a list screen, 2 points under the header, the
    // first tab selected, added at z 2; a tap runs onTab with the tab's id.
    struct KindTab {
        std::int32_t id { 0 };
        std::string title;
    };
    static SelectTabLayer* addKindTabs(engine::Node* screen, float headerHeight, const std::vector<KindTab>& tabs,
        const std::function<void(std::int32_t)>& onTab);
    // The tab of the id selected, the others selectable, and the bar rebuilt;
    // an id of no tab leaves every state as it was.
    static void selectKindTab(SelectTabLayer* tabs, std::int32_t id);

private:
    GuildUi() = delete;
};
