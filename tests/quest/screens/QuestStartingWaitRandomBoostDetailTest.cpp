/*
 * Presses, releases and cancels touches on a target area and checks that a popup with the possible
 * random boosts stands on the target's layer just as long as the press lasts. SetUp points the
 * resource root and search paths at the package, fills the defines and builds the detail for a
 * guild quest. The popup's texts are then read from its node tree. Settings, defines and search
 * paths are shared by the whole process, so TearDown puts them back or empties them.
 */
#include "ui/UiTest.h"
#include "support/TempDir.h"

#include "quest/screens/QuestStartingWaitRandomBoostDetail.h"

#include "data/Define.h"
#include "settings/Settings.h"
#include "ui/ScrollViewLabel.h"

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Goes both into the defines and into the quest's kind; the two must agree for the quest to count
// as a guild quest.
constexpr int kGuild = 32;

class QuestStartingWaitRandomBoostDetailTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Read before it is overwritten, since TearDown needs the old value to restore it.
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(
            settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images" });
        // Paths found under the earlier search paths are cached and would otherwise still be used.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_GUILD", kGuild },
            { "DEF_RANDOM_BOOST_EFFECT_GOLD", 1 }, { "DEF_RANDOM_BOOST_EFFECT_EXP", 2 },
            { "DEF_RANDOM_BOOST_EFFECT_FRIEND_COIN", 3 }, { "DEF_RANDOM_BOOST_EFFECT_DROP", 4 },
            { "DEF_RANDOM_BOOST_EFFECT_GUILD_COIN", 5 }, { "DEF_RANDOM_BOOST_EFFECT_PARTNER_COIN", 6 } });

        engine::Scene* scene = runScene();
        layer = engine::Node::create();
        scene->addChild(layer);
        target = engine::Node::create();
        // Centred on (100, 100), the area reaches from 70 to 130 in x and 85 to 115 in y, so the
        // touch at (300, 500) misses it.
        target->setContentSize({ 60, 30 });
        target->setAnchorPoint({ 0.5f, 0.5f });
        target->setPosition(100, 100);
        layer->addChild(target);
        QuestModel quest;
        quest.quest_kind = kGuild;
        detail = QuestStartingWaitRandomBoostDetail::create(target, quest);
        ASSERT_TRUE(detail);
    }

    void TearDown() override
    {
        // The reference is dropped while the scene and the defines still exist; as a member it
        // would otherwise last until the fixture is destroyed.
        detail = nullptr;
        UiTest::TearDown();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // The texts of the frame's list, top first.
    static std::vector<std::string> lines(engine::Node* popup)
    {
        std::vector<engine::Label*> labels;
        engine::Node* frame = popup->getChildByTag(1)->getChildByTag(2);
        for (engine::Node* child : frame->getChildren())
            if (auto* list = dynamic_cast<ScrollViewLabel*>(child))
                for (engine::Node* label : list->getContainer()->getChildren())
                    if (auto* text = dynamic_cast<engine::Label*>(label))
                        labels.push_back(text);
        // Y grows upwards, so the larger value comes first.
        std::stable_sort(labels.begin(), labels.end(),
            [](const engine::Label* a, const engine::Label* b) { return a->getPositionY() > b->getPositionY(); });
        std::vector<std::string> out;
        for (const engine::Label* label : labels)
            out.push_back(label->getString());
        return out;
    }

    engine::Node* layer { nullptr };
    engine::Node* target { nullptr };
    engine::RefPtr<QuestStartingWaitRandomBoostDetail> detail;

private:
    std::string m_oldRoot;
};

TEST_F(QuestStartingWaitRandomBoostDetailTest, APressShowsTheCandidatesUntilItEnds)
{
    touchBegan(1, { 100, 100 });
    engine::Node* popup = detail->getShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), layer) << "on the screen's layer, not the scene";
    EXPECT_EQ(popup->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(160, 284));
    EXPECT_EQ(popup->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    // Four of the six defined effects appear for a guild quest; friend coins and partner coins are
    // left out.
    EXPECT_EQ(lines(popup),
        (std::vector<std::string> { "・経験値2倍", "・ドロップ率2倍", "・ゴールド2倍", "・ギルドコイン2倍" }));
    EXPECT_FLOAT_EQ(target->getScale(), 1.0f) << "the area does not scale";

    touchEnded(1, { 100, 100 });
    EXPECT_EQ(detail->getShownPopup(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "only the target is left";

    // Released without a popup, or cancelled: nothing is left behind.
    detail->removeBase();
    // A cancelled touch must clear the popup just as a release does.
    touchBegan(2, { 100, 100 });
    touchCancelled(2, { 100, 100 });
    EXPECT_EQ(detail->getShownPopup(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    // A touch elsewhere shows nothing.
    touchBegan(3, { 300, 500 });
    EXPECT_EQ(detail->getShownPopup(), nullptr);
    touchEnded(3, { 300, 500 });
}

} // namespace
