#pragma once

// The battle log of one client: the decisions the host made that this client
// applied, one line each in the order applied, appended to the file of the
// BattleLogFile setting (the co-op battle's log takes the same file), so
// that two clients of one room can be compared line by line. Each line
// starts with the count time the host last gave ("t=<seconds left>"):
//   t=<n> skill run=<id> actor=<entry> skill=<set id> targets=<entry,...>
//   t=<n> hp entry=<entry> hp=<hp> change=<hp - hp before> run=<id>
//   t=<n> tag skill group=<id> run=<id>
//   t=<n> result flg=<flag>
// Lines starting with "# " are this client's own notes (the start, taking
// the host's part, local play) and hold what differs between clients.
//
// Each line is flushed as written, so a killed process leaves every line
// written up to then. A file that cannot be opened or written gives one
// error line on stderr and no (further) log; the battle goes on either way.
//
// Threads: main thread only.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class GuardianBattleLogWriter final {
public:
    // Null when the setting is empty or the file cannot be opened.
    static std::unique_ptr<GuardianBattleLogWriter> createFromSetting();
    static std::unique_ptr<GuardianBattleLogWriter> create(const std::string& path);
    ~GuardianBattleLogWriter();

    static std::string describeSkillRun(
        std::int8_t countTime, std::int32_t unique, std::int8_t actor, std::int32_t skillSetId, const std::vector<std::int8_t>& targets);
    static std::string describeHp(std::int8_t countTime, std::int8_t entryId, std::int32_t hp, std::int32_t change, std::int32_t unique);
    static std::string describeTagSkill(std::int8_t countTime, std::int32_t groupId, std::int32_t unique);
    static std::string describeResult(std::int8_t countTime, std::int32_t flg);

    void writeLine(const std::string& line);
    // "# " and the text.
    void writeNote(const std::string& text);
    bool isOpen() const { return m_file != nullptr; }

private:
    GuardianBattleLogWriter() = default;

    std::FILE* m_file { nullptr };
    std::string m_path;
};
