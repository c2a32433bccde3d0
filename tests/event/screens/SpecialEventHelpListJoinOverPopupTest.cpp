// The join-over notice: the server's limit in the message, the limit and the
// word after it in yellow, and "閉じる" pops it.

#include "ui/PackageScreenTest.h"

#include "event/screens/SpecialEventHelpListJoinOverPopup.h"

#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <string>

namespace {

// Pushes the notice as a scene and checks its text, its letter colours and that closing returns to
// the scene below. The fixture sets the join limit to 12 through the defines, and the tests pass
// the same 12 to getMessage and getHighlight, so the three must change together.
class SpecialEventHelpListJoinOverPopupTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX", 12 } });
    }
    void TearDown() override
    {
        PackageScreenTest::TearDown();
        DefineUtil::delInstance();
    }
};

TEST_F(SpecialEventHelpListJoinOverPopupTest, ShowsTheLimitInYellowAndClosesOnce)
{
    const std::string message = SpecialEventHelpListJoinOverPopup::getMessage(12);
    EXPECT_EQ(message, "討伐中のクエストが\n12件に達しているため\n新しくクエストに参加できません");
    director()->pushScene(SpecialEventHelpListJoinOverPopup::scene());
    step(2);
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    SpecialEventHelpListJoinOverPopup* popup = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<SpecialEventHelpListJoinOverPopup*>(child))
            popup = found;
    }
    ASSERT_NE(popup, nullptr);
    engine::Label* text = findLabel(popup, message);
    ASSERT_NE(text, nullptr);
    // Letter positions, with end exclusive: the first line has nine characters and the line break
    // is number 9, so "1" is 10, "2" is 11 and "件" is 12.
    const auto [first, end] = SpecialEventHelpListJoinOverPopup::getHighlight(12);
    ASSERT_EQ(first, 10);
    ASSERT_EQ(end, 13);
    // Covers one position on either side of the range too, so a highlight that is too wide is
    // noticed. A position without a letter, as a line break may be, is skipped.
    for (int i = first - 1; i <= end; ++i) {
        engine::LabelLetter* letter = text->getLetter(i);
        if (!letter)
            continue;
        const bool yellow = letter->getColor() == NamedColor::YELLOW;
        EXPECT_EQ(yellow, i >= first && i < end) << i;
    }
    EXPECT_EQ(text->getLetter(first)->getCharacter(), U'1');
    EXPECT_EQ(text->getLetter(end - 1)->getCharacter(), U'件');
    popup->callbackClose(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

} // namespace
