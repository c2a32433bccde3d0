// The join-over notice: the server's limit in the message, the limit and the
// word after it in yellow, and "閉じる" pops it.

#include "ui/UiTest.h"
#include "support/TempDir.h"

#include "event/screens/SpecialEventHelpListJoinOverPopup.h"

#include "data/Define.h"
#include "settings/Settings.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"

#include <string>

namespace {

engine::Label* findLabel(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
        return label;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Label* found = findLabel(child, text))
            return found;
    }
    return nullptr;
}

class SpecialEventHelpListJoinOverPopupTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(
            settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Layouts" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX", 12 } });
        runScene();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

private:
    std::string m_oldRoot;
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
    const auto [first, end] = SpecialEventHelpListJoinOverPopup::getHighlight(12);
    ASSERT_EQ(first, 10);
    ASSERT_EQ(end, 13);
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
