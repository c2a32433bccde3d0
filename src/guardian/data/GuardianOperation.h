#pragma once

// The guardian rules the screens share: condition icons, grade badges and
// texts, personality names and the feeding advantage, read from the
// server's constants (DefineUtil) on each call. An id that matches nothing
// gives "".
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class GuardianOperation final {
public:
    static std::string getConditionIconFileName(std::int8_t conditionId);
    static std::string getGradeImagePath(std::uint8_t gradeId);
    static std::string getGradeString(std::uint8_t gradeId);
    static std::string getGradeRangeString(std::uint8_t gradeId);
    static std::string getParsonalityName(std::uint8_t personalityId);
    // The first "threshold:factor" entry whose threshold is at most n; 1.0
    // when none is.
    static float getFoodAdvantage(std::int32_t n);

private:
    GuardianOperation() = delete;
};
