#pragma once

// What the quest requests that name one quest share: its kind and id,
// sent as "quest_kind" and "quest_id" in decimal.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class QuestIdConnect : public ConnectBase {
public:
    VariantMap makePostData() override;

    std::uint8_t getQuestKind() const { return m_questKind; }
    void setQuestKind(std::uint8_t kind) { m_questKind = kind; }
    std::uint32_t getQuestId() const { return m_questId; }
    void setQuestId(std::uint32_t id) { m_questId = id; }

protected:
    QuestIdConnect() = default;
    bool initWithPath(const char* path);

private:
    std::uint8_t m_questKind { 0 };
    std::uint32_t m_questId { 0 };
};
