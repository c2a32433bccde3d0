#pragma once

// The settings step's entries: the birth date as the pickers' texts (year,
// two-digit month and day) and whether the birthday is public; owned by the
// tutorial's model, so that what the player enters survives moving between
// the entry and its confirmation. Also the date rules the settings screens
// show: the years offered, a day kept inside its month, the age on a date.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class TutorialSettingModel final : public engine::Node {
public:
    static constexpr int kFirstYear = 1900;

    ENGINE_CREATE_FUNC(TutorialSettingModel)

    // 1990-01-01, private.
    bool init() override;

    virtual const std::string& getBirthYear() const { return m_birthYear; }
    virtual void setBirthYear(std::string year) { m_birthYear = std::move(year); }
    virtual const std::string& getBirthMonth() const { return m_birthMonth; }
    virtual void setBirthMonth(std::string month) { m_birthMonth = std::move(month); }
    virtual const std::string& getBirthDay() const { return m_birthDay; }
    virtual void setBirthDay(std::string day) { m_birthDay = std::move(day); }
    virtual bool getBirthViewFlg() const { return m_birthViewFlg; }
    virtual void setBirthViewFlg(bool flag) { m_birthViewFlg = flag; }

    // After a year or month change: a day beyond the month's last becomes
    // that last day ("%02d"). True when the day changed.
    bool clampDay();

    // The year picker's entries: kFirstYear up to the current year.
    static std::vector<int> yearChoices(int currentYear);
    // Whole years from the birth date to the given date; a birth date after
    // it gives 0. Texts that are no numbers read as 0.
    static int ageOn(const std::string& year, const std::string& month, const std::string& day, int nowYear,
        int nowMonth, int nowDay);
    int ageOn(int nowYear, int nowMonth, int nowDay) const
    {
        return ageOn(m_birthYear, m_birthMonth, m_birthDay, nowYear, nowMonth, nowDay);
    }
    // The confirmation's two lines for an age.
    static const char* adultLine(int age) { return age <= 19 ? "20歳未満：制限あり" : "20歳以上：制限なし"; }
    static const char* childLine(int age) { return age <= 12 ? "13歳未満：制限あり" : "13歳以上：制限なし"; }

private:
    TutorialSettingModel() = default;
    const char* getDumpKind() const override { return "TutorialSettingModel"; }

    std::string m_birthYear;
    std::string m_birthMonth;
    std::string m_birthDay;
    bool m_birthViewFlg { false };
};
