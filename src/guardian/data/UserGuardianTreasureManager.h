#pragma once

// The avatar's expedition slots (1 to 3) as the server last sent them under
// "user_guardian_treasure" and the client stored them in
// "du_GUTRUSTA.plist": which guardian is away, on which expedition, until
// when. Remaining times follow from the server clock alone; an expedition
// has ended exactly when its remaining time is 0.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class UserGuardianTreasure : public engine::Node {
public:
    // Never fails: a missing key reads 0 or empty.
    static UserGuardianTreasure* create(const VariantMap& map);
    using engine::Node::init;
    virtual bool init(const VariantMap& map);

    // End time − server time now, never below 0.
    std::int32_t getRestTime() const;
    // The shortcut units of unitMinutes each that end the expedition now,
    // the last one begun counting whole; 0 once it has ended. A unit of 0
    // (a broken constant) counts as one minute rather than dividing by 0.
    std::uint32_t getNecessaryShortCutNum(std::uint32_t unitMinutes) const;
    // The remaining time as "%02d:%02d:%02d".
    std::string getRestTimeBuf() const;

    virtual std::uint8_t getSlot() const { return m_slot; }
    virtual void setSlot(std::uint8_t slot) { m_slot = slot; }
    virtual std::uint32_t getGuardianUId() const { return m_guardianUId; }
    virtual void setGuardianUId(std::uint32_t uid) { m_guardianUId = uid; }
    virtual const std::string& getGuaridanTreasureName() const { return m_treasureName; }
    virtual void setGuaridanTreasureName(const std::string& name) { m_treasureName = name; }
    virtual std::int32_t getEndTime() const { return m_endTime; }
    virtual void setEndTime(std::int32_t time) { m_endTime = time; }
    virtual std::int32_t getStartTime() const { return m_startTime; }
    virtual void setStartTime(std::int32_t time) { m_startTime = time; }

protected:
    UserGuardianTreasure() = default;

private:
    std::uint8_t m_slot { 0 };
    std::uint32_t m_guardianUId { 0 };
    std::string m_treasureName;
    std::int32_t m_endTime { 0 };
    std::int32_t m_startTime { 0 };
};

class UserGuardianTreasureManager : public engine::Node {
public:
    static constexpr const char* kFileName = "du_GUTRUSTA.plist";

    using SlotList = std::map<std::int8_t, UserGuardianTreasure*>;

    // The stored slots; all free when nothing is stored.
    static UserGuardianTreasureManager* createWidthFileData();
    static UserGuardianTreasureManager* create(const VariantMap& map);
    // Stores the server's "user_guardian_treasure" map as it came.
    static bool writeFile(const VariantMap& map);

    using engine::Node::init;
    virtual bool init(const VariantMap& map);
    // Each entry's record under the slot number it holds (not its key),
    // replacing one already there.
    void setData(const VariantMap& map);
    // Null for a free slot.
    UserGuardianTreasure* getSlot(std::uint8_t slot) const;
    // Reads the slot again from the stored file; free when the file no
    // longer holds it.
    void reloadSlot(std::uint8_t slot);
    // The occupied slots whose expedition has ended.
    std::uint32_t getFinishedSlotNum() const;

    virtual SlotList getUserGuardianTreasureList() const { return m_list; }
    virtual void setUserGuardianTreasureList(const SlotList& list) { m_list = list; }

protected:
    UserGuardianTreasureManager() = default;

private:
    void dropSlot(std::int8_t slot);

    SlotList m_list;
};
