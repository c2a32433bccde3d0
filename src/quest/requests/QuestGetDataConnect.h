#pragma once

// "battle/get_quest_data.php": the player's quests of one kind afresh, after
// a period end. The answer's "user_quest_data" replaces the kind's quests of
// the avatar in use; an answer without it (or with no map there) stores
// nothing, since an empty download would empty the kind's table.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class QuestGetDataConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "battle/get_quest_data.php";

    ENGINE_CREATE_FUNC(QuestGetDataConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getQuestKind() const { return m_questKind; }
    void setQuestKind(std::uint8_t kind) { m_questKind = kind; }
    std::uint32_t getQuestId() const { return m_questId; }
    void setQuestId(std::uint32_t id) { m_questId = id; }

private:
    QuestGetDataConnect() = default;
    const char* getDumpKind() const override { return "QuestGetDataConnect"; }

    std::uint8_t m_questKind { 0 };
    std::uint32_t m_questId { 0 };
};
