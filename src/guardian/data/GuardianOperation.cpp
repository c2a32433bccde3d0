/*
 * Translates condition, grade and personality ids into picture paths and texts, and a number into
 * a feeding factor. The three grade lookups share one helper, which builds the grade table from
 * the constants and hands back a copy of the matching row; each lookup then takes one column of
 * it. No state is kept between calls.
 */
#include "guardian/data/GuardianOperation.h"

#include "core/Str.h"
#include "data/Define.h"

#include <cstdlib>
#include <optional>

namespace {

struct Grade {
    std::uint8_t id;
    const char* image;
    const char* letter;
    // An owned string, unlike the two literals above, because it is put together from the level
    // constants at run time.
    std::string range;
};

// C, B, A, S: the first of equal ids wins.
std::optional<Grade> findGrade(std::uint8_t gradeId)
{
    const Define define = DefineUtil::getDefine();
    const std::string wave = "\xE3\x80\x9C"; // U+301C
    // Each grade begins one level above the top of the grade before it, and the last has no upper
    // end. With tops of 10, 20 and 30 for C, B and A, grade B reads from Lv11 to 20 and S reads
    // Lv31 followed by the wave alone.
    const Grade grades[] = {
        { define.DEF_GUARDIAN_GRADE_C_ID, "Parts/Guardian/Battle/GradeC.png", "C",
            "Lv1" + wave + std::to_string(define.DEF_GUARDIAN_GRADE_C_LV) },
        { define.DEF_GUARDIAN_GRADE_B_ID, "Parts/Guardian/Battle/GradeB.png", "B",
            "Lv" + std::to_string(define.DEF_GUARDIAN_GRADE_C_LV + 1) + wave + std::to_string(define.DEF_GUARDIAN_GRADE_B_LV) },
        { define.DEF_GUARDIAN_GRADE_A_ID, "Parts/Guardian/Battle/GradeA.png", "A",
            "Lv" + std::to_string(define.DEF_GUARDIAN_GRADE_B_LV + 1) + wave + std::to_string(define.DEF_GUARDIAN_GRADE_A_LV) },
        { define.DEF_GUARDIAN_GRADE_S_ID, "Parts/Guardian/Battle/GradeS.png", "S",
            "Lv" + std::to_string(define.DEF_GUARDIAN_GRADE_A_LV + 1) + wave },
    };
    for (const Grade& grade : grades) {
        if (grade.id == gradeId)
            return grade;
    }
    return std::nullopt;
}

} // namespace

std::string GuardianOperation::getConditionIconFileName(std::int8_t conditionId)
{
    // The ids do not follow a scale from end to end: 1 is the best and 4 is bad, while 0 and 5
    // share the worst picture.
    switch (conditionId) {
    case 0:
    case 5:
        return "Parts/General/ConditionIconVeryBad.png";
    case 1:
        return "Parts/General/ConditionIconVeryGood.png";
    case 2:
        return "Parts/General/ConditionIconGood.png";
    case 3:
        return "Parts/General/ConditionIconNormal.png";
    case 4:
        return "Parts/General/ConditionIconBad.png";
    default:
        return "";
    }
}

std::string GuardianOperation::getGradeImagePath(std::uint8_t gradeId)
{
    const std::optional<Grade> grade = findGrade(gradeId);
    return grade ? grade->image : "";
}

std::string GuardianOperation::getGradeString(std::uint8_t gradeId)
{
    const std::optional<Grade> grade = findGrade(gradeId);
    return grade ? grade->letter : "";
}

std::string GuardianOperation::getGradeRangeString(std::uint8_t gradeId)
{
    const std::optional<Grade> grade = findGrade(gradeId);
    return grade ? grade->range : "";
}

std::string GuardianOperation::getParsonalityName(std::uint8_t personalityId)
{
    const Define define = DefineUtil::getDefine();
    switch (personalityId) {
    case 1:
        return define.DEF_NAME_GUARDIAN_PARSONALITY1;
    case 2:
        return define.DEF_NAME_GUARDIAN_PARSONALITY2;
    case 3:
        return define.DEF_NAME_GUARDIAN_PARSONALITY3;
    case 4:
        return define.DEF_NAME_GUARDIAN_PARSONALITY4;
    case 5:
        return define.DEF_NAME_GUARDIAN_PARSONALITY5;
    default:
        return "";
    }
}

float GuardianOperation::getFoodAdvantage(std::int32_t n)
{
    // Entries are tried in the order of the text, so larger thresholds have to stand first. With
    // "10:1.5,5:1.2" an n of 7 fails 10, passes 5 and gives 1.2; with the two entries swapped, an
    // n of 12 would stop at 5 and also give 1.2.
    for (const std::string& entry : Str::split(DefineUtil::getDefine().DEF_GUARDIAN_FOOD_ADVANTAGE, ",")) {
        const std::size_t colon = entry.find(':');
        // An entry without a colon is passed over. A threshold that is not a number reads as 0 and
        // so matches an n of 0 or more.
        if (colon != std::string::npos && std::strtoll(entry.substr(0, colon).c_str(), nullptr, 10) <= n)
            return std::strtof(entry.substr(colon + 1).c_str(), nullptr);
    }
    return 1.0f;
}
