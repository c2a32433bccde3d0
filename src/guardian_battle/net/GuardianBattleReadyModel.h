#pragma once

// The matching room as this client sees it: the members by slot (slot 0 is
// the room's host), the countdown, and whether this client is the room's
// host, who counts down once a second and tells the others.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class GuardianBattleReadyModel : public engine::Node {
public:
    struct EntryData {
        std::int32_t ownId { 0 };
        std::int32_t avatarId { 0 };
        std::string ownName { "None" };
        std::int32_t imgId { 0 };
        std::int8_t tribeId { 0 };
    };
    using Callback = std::function<void()>;
    using CountCallback = std::function<void(std::int8_t count)>;
    static constexpr std::int8_t kSlots = 4;
    static constexpr const char* kCountKey = "countProcess";

    static GuardianBattleReadyModel* create();

    // A "roomInfo": slot 0 from "host", slots 1 to 3 from "gest1".."gest3"
    // (cleared when missing or without an own id), the count, the host flag.
    void setEntryData(const VariantMap& map);
    void setCount(std::int8_t count);
    void setHostFlg(bool flag);
    // One second of the host's countdown: one less, never below 0, sent.
    void countProcess(float dt);

    const std::map<std::int8_t, EntryData>& getEntries() const { return m_entries; }
    std::int8_t getCount() const { return m_count; }
    bool getHostFlg() const { return m_hostFlg; }
    std::int8_t getGrade() const { return m_grade; }
    void setGrade(std::int8_t grade) { m_grade = grade; }
    void setEntriesChanged(Callback callback) { m_entriesChanged = std::move(callback); }
    void setCountChanged(CountCallback callback) { m_countChanged = std::move(callback); }
    void setCountEmit(CountCallback callback) { m_countEmit = std::move(callback); }

protected:
    GuardianBattleReadyModel() = default;
    const char* getDumpKind() const override { return "GuardianBattleReadyModel"; }

private:
    std::map<std::int8_t, EntryData> m_entries;
    std::int8_t m_count { 0 };
    bool m_hostFlg { false };
    std::int8_t m_grade { 0 };
    Callback m_entriesChanged;
    CountCallback m_countChanged;
    CountCallback m_countEmit;
};
