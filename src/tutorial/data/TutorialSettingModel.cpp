/*
 * Keeps the birth date as the pickers' texts and turns them into numbers at the moment a rule
 * needs them. clampDay corrects the member texts after a year or month change, while yearChoices
 * and the static ageOn compute from their arguments alone.
 */
#include "tutorial/data/TutorialSettingModel.h"

#include "core/DateTime.h"

#include <charconv>
#include <cstdio>

namespace {

int number(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "08" gives 8, while "", "12a" and a value too large for int
    // give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

bool TutorialSettingModel::init()
{
    if (!engine::Node::init())
        return false;
    m_birthYear = "1990";
    m_birthMonth = "01";
    m_birthDay = "01";
    m_birthViewFlg = false;
    return true;
}

bool TutorialSettingModel::clampDay()
{
    const int month = number(m_birthMonth);
    if (month < 1 || month > 12)
        return false;
    const int last = DateTime::getLastDay(number(m_birthYear), month);
    if (number(m_birthDay) <= last)
        return false;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", last);
    m_birthDay = text;
    return true;
}

std::vector<int> TutorialSettingModel::yearChoices(int currentYear)
{
    std::vector<int> years;
    for (int year = kFirstYear; year <= currentYear; ++year)
        years.push_back(year);
    return years;
}

int TutorialSettingModel::ageOn(const std::string& year, const std::string& month, const std::string& day,
    int nowYear, int nowMonth, int nowDay)
{
    const int birthMonth = number(month);
    int age = nowYear - number(year);
    // Born 2000-05-10, on 2020-05-09: 20 less 1 is 19; a day later the birthday counts and 20
    // stays.
    if (nowMonth < birthMonth || (nowMonth == birthMonth && nowDay < number(day)))
        --age;
    return age < 0 ? 0 : age;
}
