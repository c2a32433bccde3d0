// The end-of-main-quest notice: pushed over the running screen with its four
// lines, and "閉じる" pops it.

#include "quest/screens/QuestMapTestEnv.h"

#include "quest/screens/MainQuestDedEndPopup.h"

#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quest_map_test;

// Pushes the notice as a scene over the one already running, walks its node tree depth first to
// gather the text of every label, and closes it through its callback. The depth of the scene stack
// tells the outcome: 2 while the notice is up, 1 once it has gone.
void collectTexts(engine::Node* node, std::vector<std::string>* texts)
{
    if (auto* label = dynamic_cast<engine::Label*>(node))
        texts->push_back(label->getString());
    for (engine::Node* child : node->getChildren())
        collectTexts(child, texts);
}

using MainQuestDedEndPopupTest = QuestMapTestEnv;

TEST_F(MainQuestDedEndPopupTest, ShowsItsFourLinesOverTheScreenAndClosesOnce)
{
    MyScene* scene = MainQuestDedEndPopup::scene();
    ASSERT_NE(scene, nullptr);
    director()->pushScene(scene);
    step(2);
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    MainQuestDedEndPopup* popup = nullptr;
    // After the push the running scene is the notice's own; the popup is picked from its children
    // by type.
    for (engine::Node* child : director()->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<MainQuestDedEndPopup*>(child))
            popup = found;
    }
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> texts;
    collectTexts(popup, &texts);
    for (const char* line : MainQuestDedEndPopup::kLines)
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "閉じる"), texts.end());
    // The callback does not need a sender, so null will do.
    popup->callBackPopScene(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

} // namespace
