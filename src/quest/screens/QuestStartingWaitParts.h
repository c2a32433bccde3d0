#pragma once

// The waiting room's status parts: the members' preparation panel shown
// while the readiness button is pressed, the counter of members still not
// ready, and the state icon over a member. They read the room and the
// member figures the waiting room keeps and change nothing in them; the
// waiting room creates them and tells the panel when to refresh.
//
// Threads: main thread only.

#include "room/screens/RoomAvatar.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class BattleRoom;

namespace engine {
class Scale9Sprite;
}

class QuestStartingWaitPreparationDetail final : public engine::Node {
public:
    using Members = std::map<std::uint32_t, engine::RefPtr<RoomAvatar>>;
    static constexpr int kHeadingTag = 1;
    static constexpr int kCellTagBase = 10;
    static constexpr int kNamePlateTag = 20;
    static constexpr int kReadyTextTag = 21;
    static constexpr const char* kReadyText = "Parts/Quest/WaitingRoomTextReady.png";
    static constexpr const char* kPreparationText = "Parts/Quest/WaitingRoomTextInPreparation.png";
    static constexpr const char* kHostText = "Parts/Quest/WaitingRoomTextHost.png";
    static constexpr const char* kHostIcon = "Parts/Quest/HostIconLarge.png";

    // The target becomes the press area that shows the panel. The members
    // are the waiting room's and must outlive the panel.
    static QuestStartingWaitPreparationDetail* create(
        engine::Node* target, BattleRoom* room, const Members* members, std::uint8_t cells);

    // 86 up to two cells, 138 up to four, 190 beyond.
    static float panelHeight(std::uint8_t cells);
    // Both only while the panel is shown.
    using engine::Node::update;
    void update();
    void updateTextReadyOnly();
    void createAvatarInfo();
    void createTextReadyOnly();
    // The host first, then the other entrants in entry order.
    std::vector<std::uint32_t> getEntrantAvatarIdData() const;
    engine::Scale9Sprite* getPanel() const { return m_panel; }

private:
    QuestStartingWaitPreparationDetail() = default;
    using engine::Node::init;
    bool init(engine::Node* target, BattleRoom* room, const Members* members, std::uint8_t cells);
    const char* getDumpKind() const override { return "QuestStartingWaitPreparationDetail"; }
    RoomAvatar* memberAt(const std::vector<std::uint32_t>& order, std::size_t index) const;
    void addReadyText(engine::Node* cell, bool ready);

    engine::RefPtr<BattleRoom> m_room;
    const Members* m_members { nullptr };
    std::uint8_t m_cells { 0 };
    engine::Scale9Sprite* m_panel { nullptr };
};

// How many are still not ready, or the completion picture (with its sound)
// once every entrant is.
class QuestStartingWaitPreparationIcon final : public engine::Node {
public:
    static constexpr const char* kBaseImage = "Parts/Quest/QuestCountMemberBase.png";
    static constexpr const char* kDigitsImage = "Parts/Quest/QuestCountMemberNumber.png";
    static constexpr const char* kCompletionImage = "Parts/Quest/QuestCountMemberCompletion.png";
    static constexpr const char* kCompletionSe = "Se/General/TreasureGet.ogg";

    static QuestStartingWaitPreparationIcon* create(std::uint8_t ready, std::uint8_t entrants);

private:
    QuestStartingWaitPreparationIcon() = default;
    using engine::Node::init;
    bool init(std::uint8_t ready, std::uint8_t entrants);
    const char* getDumpKind() const override { return "QuestStartingWaitPreparationIcon"; }
};

// Ready for a guest or a full party; over the host of a party still open,
// the fixed-companion or the recruitment picture, blinking.
class QuestStartingWaitStateIcon final : public engine::Node {
public:
    static constexpr const char* kReadyImage = "Parts/Quest/ReadyIcon.png";
    static constexpr const char* kFixedImage = "Parts/Quest/HelperFixedIcon.png";
    static constexpr const char* kRecruitImage = "Parts/Quest/PlayerRecruitmentIcon.png";

    static QuestStartingWaitStateIcon* create(bool host, bool full, bool companionsFixed);
    static const char* imageOf(bool host, bool full, bool companionsFixed);

private:
    QuestStartingWaitStateIcon() = default;
    using engine::Node::init;
    bool init(bool host, bool full, bool companionsFixed);
    const char* getDumpKind() const override { return "QuestStartingWaitStateIcon"; }
};
