#pragma once

// The battle's copy of the quest being played, read from the battle data
// when the battle is prepared and shared by every subject: which quest and
// stage, its flag, kind, level and difficulty, field, wave count, the music
// of normal, boss and rare waves, background, room name and base point.
// init preloads the music it names.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class BattleQuest final : public engine::Node {
public:
    static BattleQuest* create(const VariantMap& data);
    using engine::Node::init;
    bool init(const VariantMap& data);

    // The quest flag is the raid flag of the general constants.
    bool isRaid() const;
    // One of the four special-event quest kinds.
    bool isSpecialEvent() const;
    // A guild battle or a special event.
    bool isPointAggregate() const;
    // The writable directory + the battle-music path constant + id + ".ogg";
    // empty for id 0.
    std::string getNormalBgmPath() const;
    std::string getBossBgmPath() const;
    std::string getRareBgmPath() const;

    std::uint32_t getQuestId() const { return m_questId; }
    std::uint32_t getStageId() const { return m_stageId; }
    std::uint8_t getQuestFlg() const { return m_questFlg; }
    std::uint8_t getQuestKind() const { return m_questKind; }
    std::uint8_t getQuestLv() const { return m_questLv; }
    std::uint8_t getDifficulty() const { return m_difficulty; }
    std::uint8_t getFieldId() const { return m_fieldId; }
    std::uint16_t getWave() const { return m_wave; }
    std::uint32_t getBg() const { return m_bg; }
    const std::string& getRoomName() const { return m_roomName; }
    std::uint32_t getBasePoint() const { return m_basePoint; }

private:
    BattleQuest() = default;

    std::uint32_t m_questId { 0 };
    std::uint32_t m_stageId { 0 };
    std::uint8_t m_questFlg { 0 };
    std::uint8_t m_questKind { 0 };
    std::uint8_t m_questLv { 0 };
    std::uint8_t m_difficulty { 0 };
    std::uint8_t m_fieldId { 0 };
    std::uint16_t m_wave { 0 };
    std::uint32_t m_normalBgm { 0 };
    std::uint32_t m_bossBgm { 0 };
    std::uint32_t m_rareBgm { 0 };
    std::uint32_t m_bg { 0 };
    std::string m_roomName;
    std::uint32_t m_basePoint { 0 };
};
