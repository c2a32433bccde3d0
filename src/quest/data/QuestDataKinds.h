#pragma once

// The data sets of the quest kinds that have their own tables: main quests
// (with the last difficulty and area the player chose), guild and guild
// battle quests (with the room name), partner and partner battle quests and
// regular-event quests.
//
// Threads: main thread only.

#include "quest/data/BaseQuestData.h"

#include <cstdint>
#include <string>

class QuestData final : public BaseQuestData {
public:
    static constexpr const char* kLastDifficultyFile = "QLDDa.plist";
    static constexpr const char* kLastAreaFile = "QLVADa.plist";

    static QuestData* create();

    // The current avatar's stored difficulty; normal when none or 0 is stored.
    static std::uint8_t getLastSelectDifficulty();
    static void lastSelectDifficulty(std::uint8_t difficulty);
    // The area to open the map on: the stored one while it still belongs to
    // the stored world, else the newest area (only its area and world ids).
    static AreaModel getLastAreaViewData();
    static void writeLastAreaView(std::uint32_t worldId, std::uint32_t areaId);

private:
    QuestData() = default;
    const char* getDumpKind() const override { return "QuestData"; }
};

class GuildQuestData final : public BaseQuestData {
public:
    static GuildQuestData* create();
    const std::string& getRoomName() const { return m_roomName; }
    void setRoomName(const std::string& name) { m_roomName = name; }

private:
    GuildQuestData() = default;
    std::string m_roomName;
};

class GuildBattleQuestData final : public BaseQuestData {
public:
    static GuildBattleQuestData* create();
    const std::string& getRoomName() const { return m_roomName; }
    void setRoomName(const std::string& name) { m_roomName = name; }

private:
    GuildBattleQuestData() = default;
    std::string m_roomName;
};

class PartnerQuestData final : public BaseQuestData {
public:
    static PartnerQuestData* create();

private:
    PartnerQuestData() = default;
};

class PartnerBattleQuestData final : public BaseQuestData {
public:
    static PartnerBattleQuestData* create();

private:
    PartnerBattleQuestData() = default;
};

class RegularEventQuestData final : public BaseQuestData {
public:
    static RegularEventQuestData* create();

private:
    RegularEventQuestData() = default;
};

// The per-avatar last choices: a map whose one entry, under the avatar id,
// holds decimal texts.
class QuestLastChoice final {
public:
    static VariantMap read(const std::string& file);
    static void write(const std::string& file, const VariantMap& entry);
    static std::uint32_t readNumber(const std::string& file, const char* key);

private:
    QuestLastChoice() = delete;
};
