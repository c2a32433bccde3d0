#pragma once

// What the battle view collects at the end for the result request: this
// client's entry, the room, the grade, its own result (0 draw, 1 won, 2 lost,
// 3 none) and every entry of the battle.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class GuardianBattleResultDownloadModel : public engine::Node {
public:
    struct EntryRecord {
        std::int8_t playerFlg { 0 };
        std::int8_t groupId { 0 };
        std::int32_t ownId { 0 };
        std::int32_t avatarId { 0 };
        std::int32_t guardianUid { 0 };
        std::int32_t guardianLv { 0 };
    };
    struct GuardianBattleResultDownloadArgs {
        std::int8_t entryId { 0 };
        std::string roomName;
        std::int8_t grade { 0 };
        std::int8_t resultFlg { 3 };
        std::map<std::int8_t, EntryRecord> entries;
    };

    static GuardianBattleResultDownloadModel* create(const GuardianBattleResultDownloadArgs& args);
    GuardianBattleResultDownloadArgs getArgs() const { return m_args; }

protected:
    GuardianBattleResultDownloadModel() = default;
    const char* getDumpKind() const override { return "GuardianBattleResultDownloadModel"; }

private:
    GuardianBattleResultDownloadArgs m_args;
};
