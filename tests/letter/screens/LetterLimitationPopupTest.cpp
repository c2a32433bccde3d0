// The free-text age limit notice: the release date in Japan time, the
// explanation by mode, the live backdrop's tap effect off while it shows.

#include "story/screens/StoryScreenTestEnv.h"

#include "letter/screens/LetterLimitationPopup.h"

#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/MyScene.h"

#include "engine/Label.h"
#include "engine/MissingResourceLog.h"
#include "engine/RefPtr.h"

#include <ctime>

namespace {

// std::tm counts years from 1900 and months from 0, so 2026 and 5 become 126 and 4. The braces
// zero the minutes and seconds, which puts the result on the full hour.
std::int64_t utc(int year, int month, int day, int hour)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    return DeviceClock::utcSeconds(fields);
}

bool hasTapEffect(MyScene* scene)
{
    return scene->getTapEffect() != nullptr;
}

class LetterLimitationPopupTest : public storyscreen::StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        // The limit is fixed at 15 here, so the expected dates below do not depend on another
        // definition set: a birth in 2012 gives 2027.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_USER_AGE_LIMIT_CHAT", 15 } });
        // install hands back the clock it replaces. TearDown puts that one back before m_clock is
        // destroyed with the fixture.
        m_old = DeviceClock::install(&m_clock);
    }
    void TearDown() override
    {
        DeviceClock::install(m_old);
        DefineUtil::delInstance();
        UserData::getInstance()->setData(VariantMap {});
        StoryScreenTest::TearDown();
    }
    // The birthday as the login sets it, the age as of the clock's local day.
    static void login(const std::string& birthday)
    {
        UserData::getInstance()->setData(VariantMap { { "birthday", birthday } });
    }

    ManualDeviceClock m_clock;
    const DeviceClock* m_old { nullptr };
};

TEST_F(LetterLimitationPopupTest, theDateIsTheBirthdayOfTheYearTheLimitAgeIsReached)
{
    struct Case {
        // An empty, shortened or non-numeric birthday is expected to give an empty date, not a
        // guessed one.
        const char* birthday;
        std::int64_t now;
        const char* date;
    };
    // Noon UTC: the same calendar day in Japan.
    const Case cases[] = {
        { "2012-05-10", utc(2026, 5, 20, 3), "2027年05月10日 00:00〜" },
        { "2012-05-25", utc(2026, 5, 20, 3), "2027年05月25日 00:00〜" },
        { "2012-01-03", utc(2026, 12, 31, 3), "2027年01月03日 00:00〜" },
        { "", utc(2026, 5, 20, 3), "" },
        { "2012-5", utc(2026, 5, 20, 3), "" },
        { "2012-x-3", utc(2026, 5, 20, 3), "" },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.birthday);
        m_clock.setNow(item.now);
        login(item.birthday);
        EXPECT_EQ(LetterLimitationPopup::calcReleaseDate(*UserData::getInstance()), item.date);
    }
}

TEST_F(LetterLimitationPopupTest, theModeSetsTheExplanationAndTheBackdropStaysLiveBeneath)
{
    EXPECT_NE(LetterLimitationPopup::getModeText(0), LetterLimitationPopup::getModeText(1));
    EXPECT_EQ(LetterLimitationPopup::getModeText(1), LetterLimitationPopup::getModeText(2));
    EXPECT_EQ(LetterLimitationPopup::getModeText(3), "");
    EXPECT_NE(LetterLimitationPopup::getModeText(0).find("手紙作成時"), std::string::npos);

    // Names logged by earlier tests would fail the check at the end, so the log is emptied before
    // the first scene is built.
    engine::MissingResourceLog::getInstance()->clear();
    const engine::RefPtr<MyScene> backdrop(MyScene::create());
    director()->replaceScene(backdrop.get());
    step(2);
    MyScene* scene = LetterLimitationPopup::scene(backdrop.get(), LetterLimitationPopup::Editor);
    ASSERT_NE(scene, nullptr);
    auto* popup = dynamic_cast<LetterLimitationPopup*>(scene->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getModeLabel()->getString(), LetterLimitationPopup::getModeText(1));
    // Building the popup scene leaves the backdrop's effect alone; it goes off once the scene is
    // pushed and has run.
    EXPECT_TRUE(hasTapEffect(backdrop.get()));
    // Pushed, not replaced: the backdrop stays on the stack, and closing must return to that same
    // object with its effect back on.
    director()->pushScene(scene);
    step(2);
    EXPECT_FALSE(hasTapEffect(backdrop.get()));
    popup->callbackClose(nullptr);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), backdrop.get());
    EXPECT_TRUE(hasTapEffect(backdrop.get()));
    EXPECT_TRUE(engine::MissingResourceLog::getInstance()->getNames().empty());
}

} // namespace
