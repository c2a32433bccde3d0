#pragma once

// The quest that the co-op battle tour forces on the quest and stage
// selection: the server's "tutorial_setting_data" map, stored as received in
// "QTDa.plist" (a row of the avatar's database), holds it under
// "forcing_data" → "quest_id" (0 when missing).
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>

class QuestTutorialData : public engine::Node {
public:
    static constexpr const char* kFileName = "QTDa.plist";

    ENGINE_CREATE_FUNC(QuestTutorialData)

    // Reads the stored map.
    bool init() override;

    static VariantMap readTutorialData();
    // Stores a copy of the map, replacing the stored one whole; false while
    // the avatar's database cannot take it.
    static bool writeTutorialData(const VariantMap& map);

    virtual std::int32_t getQuestId() const { return m_questId; }

protected:
    QuestTutorialData() = default;
    const char* getDumpKind() const override { return "QuestTutorialData"; }

private:
    std::int32_t m_questId { 0 };
};
