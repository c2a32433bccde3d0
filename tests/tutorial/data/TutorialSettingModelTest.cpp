// The settings step's date rules: the age on a date, the day kept inside its
// month, the years offered.

#include "tutorial/data/TutorialSettingModel.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialSettingModelTest, TheAgeCountsWholeYearsAndTheLinesFollowIt)
{
    // The birth date is in texts, as the model keeps it, and today's date in numbers.
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        int nowYear, nowMonth, nowDay;
        int age;
    };
    const Case cases[] = {
        { "2004", "05", "20", 2024, 5, 19, 19 },
        { "2004", "05", "20", 2024, 5, 20, 20 },
        { "2004", "05", "20", 2024, 4, 30, 19 },
        { "2004", "05", "20", 2024, 6, 1, 20 },
        { "2011", "12", "31", 2024, 12, 30, 12 },
        { "2011", "12", "31", 2024, 12, 31, 13 },
        { "1900", "01", "01", 2024, 1, 1, 124 },
        // A birth date after today (a clock set back) is no age, not a wrapped one.
        { "2030", "01", "01", 2024, 5, 19, 0 },
        { "2024", "06", "01", 2024, 5, 19, 0 },
        // Texts that are no numbers read as 0.
        { "x", "05", "20", 2024, 5, 19, 2023 },
    };
    for (const Case& c : cases) {
        // The age is the difference of the years, less one while this year's birthday is still
        // ahead: 2024 - 2004 = 20, but 19 on 19 May. The month counts before the day, so 30 April
        // also gives 19 although 30 is above 20. The year "x" reads as 0, and 2024 - 0 - 1 = 2023.
        EXPECT_EQ(TutorialSettingModel::ageOn(c.year, c.month, c.day, c.nowYear, c.nowMonth, c.nowDay), c.age)
            << c.year << "-" << c.month << "-" << c.day << " on " << c.nowYear << "-" << c.nowMonth << "-" << c.nowDay;
    }
    // Each pair stands on both sides of its limit: 19 and 20 for the adult line, 12 and 13 for the
    // child line.
    EXPECT_STREQ(TutorialSettingModel::adultLine(19), "20歳未満：制限あり");
    EXPECT_STREQ(TutorialSettingModel::adultLine(20), "20歳以上：制限なし");
    EXPECT_STREQ(TutorialSettingModel::childLine(12), "13歳未満：制限あり");
    EXPECT_STREQ(TutorialSettingModel::childLine(13), "13歳以上：制限なし");
}

TEST(TutorialSettingModelTest, ADayBeyondItsMonthBecomesTheMonthsLastDay)
{
    engine::RefPtr<TutorialSettingModel> model(TutorialSettingModel::create());
    // A new model starts at 1 January 1990, with month and day padded to two digits.
    EXPECT_EQ(model->getBirthYear() + model->getBirthMonth() + model->getBirthDay(), "19900101");
    EXPECT_FALSE(model->getBirthViewFlg());
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char* kept;
    };
    // 1900 is no leap year, being divisible by 100 but not by 400, while 2000 is one. Months "13"
    // and "x" have no last day to go by, so the day stays as it was. A day that fits keeps its
    // padding: "05" stays "05".
    const Case cases[] = {
        { "2024", "02", "31", "29" }, { "2023", "02", "31", "28" }, { "1900", "02", "29", "28" },
        { "2000", "02", "30", "29" }, { "2024", "04", "31", "30" }, { "2024", "01", "31", "31" },
        { "2024", "02", "05", "05" }, { "2024", "13", "31", "31" }, { "2024", "x", "31", "31" },
    };
    for (const Case& c : cases) {
        model->setBirthYear(c.year);
        model->setBirthMonth(c.month);
        model->setBirthDay(c.day);
        // The last day depends on the year and the month, so the day is clamped after all three
        // are set.
        model->clampDay();
        EXPECT_EQ(model->getBirthDay(), c.kept) << c.year << "-" << c.month << "-" << c.day;
    }
    const std::vector<int> years = TutorialSettingModel::yearChoices(2024);
    // Both ends are offered: 2024 - 1900 + 1 = 125.
    ASSERT_EQ(years.size(), 125u);
    EXPECT_EQ(years.front(), 1900);
    EXPECT_EQ(years.back(), 2024);
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace
