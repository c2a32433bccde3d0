/*
 * Builds the text of the battle log and appends it to a file. The describe functions only format a
 * line and hold no state, so the caller passes the result to writeLine, which also serves
 * writeNote. The open file belongs to the writer, and after a failed write it is closed and later
 * lines are dropped without further messages.
 */
#include "guardian_battle/engine/GuardianBattleLogWriter.h"

#include "settings/Settings.h"

#include <cerrno>
#include <cstring>

namespace {

// A count time of 45 gives "t=45 ", with the space that parts it from the rest.
std::string head(std::int8_t countTime) { return "t=" + std::to_string(static_cast<int>(countTime)) + " "; }

} // namespace

std::unique_ptr<GuardianBattleLogWriter> GuardianBattleLogWriter::createFromSetting()
{
    const std::string path = settings::Settings::get(settings::Setting::BattleLogFile);
    return path.empty() ? nullptr : create(path);
}

std::unique_ptr<GuardianBattleLogWriter> GuardianBattleLogWriter::create(const std::string& path)
{
    // The constructor is private, so std::make_unique can't reach it.
    std::unique_ptr<GuardianBattleLogWriter> writer(new GuardianBattleLogWriter());
    writer->m_path = path;
    // Mode "a" keeps the lines of earlier battles and adds at the end; "e" closes the file in a
    // process started with exec.
    writer->m_file = std::fopen(path.c_str(), "ae");
    if (writer->m_file == nullptr) {
        std::fprintf(stderr, "[GuardianBattleLogWriter] cannot open the battle log %s: %s; no log for this battle\n", path.c_str(),
            std::strerror(errno));
        // The writer is destroyed here with a null m_file, which its destructor passes over.
        return nullptr;
    }
    return writer;
}

GuardianBattleLogWriter::~GuardianBattleLogWriter()
{
    if (m_file != nullptr)
        std::fclose(m_file);
}

std::string GuardianBattleLogWriter::describeSkillRun(
    std::int8_t countTime, std::int32_t unique, std::int8_t actor, std::int32_t skillSetId, const std::vector<std::int8_t>& targets)
{
    std::string line = head(countTime) + "skill run=" + std::to_string(unique) + " actor=" + std::to_string(static_cast<int>(actor))
        + " skill=" + std::to_string(skillSetId) + " targets=";
    // The comma goes before each target but the first, so targets 3 and 4 give "targets=3,4" and
    // no target leaves "targets=" with nothing after it.
    for (std::size_t index = 0; index < targets.size(); ++index)
        line += (index == 0 ? "" : ",") + std::to_string(static_cast<int>(targets[index]));
    return line;
}

std::string GuardianBattleLogWriter::describeHp(
    std::int8_t countTime, std::int8_t entryId, std::int32_t hp, std::int32_t change, std::int32_t unique)
{
    // The change is written with its own sign, so a loss of 120 reads "change=-120".
    return head(countTime) + "hp entry=" + std::to_string(static_cast<int>(entryId)) + " hp=" + std::to_string(hp)
        + " change=" + std::to_string(change) + " run=" + std::to_string(unique);
}

std::string GuardianBattleLogWriter::describeTagSkill(std::int8_t countTime, std::int32_t groupId, std::int32_t unique)
{
    return head(countTime) + "tag skill group=" + std::to_string(groupId) + " run=" + std::to_string(unique);
}

std::string GuardianBattleLogWriter::describeResult(std::int8_t countTime, std::int32_t flg)
{
    return head(countTime) + "result flg=" + std::to_string(flg);
}

void GuardianBattleLogWriter::writeLine(const std::string& line)
{
    if (m_file == nullptr)
        return;
    // Flushed at once: a killed process keeps what it applied.
    if (std::fputs(line.c_str(), m_file) < 0 || std::fputc('\n', m_file) == EOF || std::fflush(m_file) != 0) {
        std::fprintf(stderr, "[GuardianBattleLogWriter] cannot write the battle log %s: %s; the log stops here\n", m_path.c_str(),
            std::strerror(errno));
        std::fclose(m_file);
        // Null makes later writeLine calls return at once and keeps the destructor from closing
        // the file a second time.
        m_file = nullptr;
    }
}

void GuardianBattleLogWriter::writeNote(const std::string& text) { writeLine("# " + text); }
