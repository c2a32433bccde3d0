// The regular-event list screen: the stage marks (a stage without quests
// shows none), the column of titles and banners in list order, the empty
// list, and a banner tap that opens the stage's quest list in make-room mode.

#include "quest/screens/QuestScreenTestEnv.h"

#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/screens/EventListScene.h"

#include "../data/QuestDataTestEnv.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/SceneTable.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace quest_screen_test;

// Feeds the event list screen with hand-built stages, adds it to a running scene, and reads the
// result back from its container's child nodes. Taps are made by calling the screen's own
// callbacks with the tapped node, and a builder registered for the target screen shows whether and
// how that screen was opened. A step has to follow addChild before the layout is read, and many
// steps follow a tap so the scene change can reach the builder. The special event on top comes
// from a static source shared by all layers, so the tests that set it also clear it.
QuestModel quest(std::uint32_t clears, std::uint8_t complete, std::uint8_t flag, std::uint8_t isNew)
{
    QuestModel model;
    model.clear_cnt = clears;
    model.complete_flg = complete;
    model.quest_flg = flag;
    model.new_flg = isNew;
    return model;
}

class EventListSceneTest : public quest_screen_test::QuestScreenTestEnv {
protected:
    // Builds one row for setEventListData, with every value as a string. The banner image id
    // repeats the stage id, so a single number identifies the row, its picture and the node that
    // bannerTags finds.
    static Variant stage(int stageId, int sortId, int kind)
    {
        return Variant(VariantMap { { "stage_id", std::to_string(stageId) }, { "sort_id", std::to_string(sortId) },
            { "banner_img_id", std::to_string(stageId) }, { "kind", std::to_string(kind) }, { "start_date", "0" },
            { "end_date", "0" } });
    }

    // The stage ids of the container's banners, top first.
    static std::vector<int> bannerTags(engine::Node* container)
    {
        // The height is stored negated so that a plain ascending sort puts the highest node first:
        // heights 300 and 120 become -300 and -120, and 300 leads. At equal heights the smaller
        // tag would come first.
        std::vector<std::pair<float, int>> placed;
        for (engine::Node* child : container->getChildren()) {
            // Banners carry their stage id as tag, so a positive tag picks them out from the
            // titles and other children of the container.
            if (child->getTag() > 0)
                placed.emplace_back(-child->getPositionY(), child->getTag());
        }
        std::sort(placed.begin(), placed.end());
        std::vector<int> tags;
        for (const auto& entry : placed)
            tags.push_back(entry.second);
        return tags;
    }

};

TEST_F(EventListSceneTest, TheStageStateComesFromItsQuests)
{
    struct Case {
        const char* name;
        std::vector<QuestModel> quests;
        std::uint8_t state;
    };
    // The states rank what is left to do: 2 when nothing is, which includes a stage without
    // quests, 3 when all is cleared but not all complete, 1 when an uncleared quest is new, and 0
    // when it is not. In the third case the complete flag is 0 and quest_flg 5 alone makes the
    // clear count.
    const std::vector<Case> cases {
        { "no quests", {}, 2 },
        { "all cleared and complete", { quest(1, 1, 0, 0), quest(3, 1, 0, 0) }, 2 },
        { "a cleared story quest counts as complete", { quest(1, 0, 5, 0) }, 2 },
        { "all cleared, one not complete", { quest(1, 1, 0, 0), quest(1, 0, 0, 0) }, 3 },
        { "one uncleared and new", { quest(1, 1, 0, 0), quest(0, 0, 0, 1) }, 1 },
        { "one uncleared", { quest(0, 0, 0, 0) }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventListScene::getEventStageState(c.quests), c.state) << c.name;
}

TEST_F(EventListSceneTest, BannersStandInListOrderAndATapOpensTheStagesQuestList)
{
    // The expected order runs from the highest sort id down: 30, 20, 10 gives 803, 801, 802.
    // Neither the map's keys nor the stage ids would give that order.
    EventListData::getInstance()->setEventListData(VariantMap {
        { "a", stage(801, 20, kPeriod) }, { "b", stage(803, 30, kPeriod) }, { "c", stage(802, 10, kWeek) } });
    std::optional<QuestEntrySceneTable::Arguments> opened;
    // Takes the place of the real quest list: it keeps a copy of the arguments for the checks
    // below and answers with an empty scene.
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelect,
        [&](const QuestEntrySceneTable::Arguments& arguments) {
            opened = arguments;
            return engine::Scene::create();
        });
    const engine::RefPtr<EventListScene> layer(EventListScene::create(false));
    ASSERT_TRUE(layer);
    m_scene->addChild(layer.get());
    step();
    ASSERT_NE(layer->getContainer(), nullptr);
    EXPECT_EQ(bannerTags(layer->getContainer()), (std::vector<int> { 803, 801, 802 }));

    engine::Node* banner = layer->getContainer()->getChildByTag(801);
    ASSERT_NE(banner, nullptr);
    // The banner node is the only thing handed over, so stage 801 has to be found from the node
    // itself.
    layer->callBackStagePush(banner);
    step(60);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->questKind, kRegular);
    EXPECT_EQ(opened->stageId, 801u);
    EXPECT_EQ(opened->situation, 1);
}

TEST_F(EventListSceneTest, NoOpenEventLeavesAnEmptyListTenPointsHigh)
{
    const engine::RefPtr<EventListScene> layer(EventListScene::create(false));
    ASSERT_TRUE(layer);
    m_scene->addChild(layer.get());
    step();
    ASSERT_NE(layer->getContainer(), nullptr);
    // This test sets no list data, so 10 is the height that remains without a title or banner.
    EXPECT_FLOAT_EQ(layer->getContainer()->getContentSize().height, 10);
    EXPECT_TRUE(bannerTags(layer->getContainer()).empty());
}

TEST_F(EventListSceneTest, TheHeaderAndFooterStandAtTheScreensEdges)
{
    const engine::RefPtr<EventListScene> layer(EventListScene::create(false));
    ASSERT_TRUE(layer);
    m_scene->addChild(layer.get());
    step();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The checks use bounding boxes rather than positions, so they hold whatever anchor points the
    // header and footer have.
    const engine::Rect header = layer->getHeader()->getBoundingBox();
    EXPECT_FLOAT_EQ(header.getMaxY(), visible.height);
    EXPECT_FLOAT_EQ(header.getMidX(), visible.width / 2);
    const engine::Rect footer = layer->getFooter()->getBoundingBox();
    EXPECT_FLOAT_EQ(footer.getMinY(), 0);
    EXPECT_FLOAT_EQ(footer.getMidX(), visible.width / 2);
    // The list fills what lies between them.
    EXPECT_FLOAT_EQ(layer->getScrollView()->getPositionY(), footer.getMaxY());
}

TEST_F(EventListSceneTest, TheRunningSpecialEventHeadsTheListAndItsTapOpensTheEventTop)
{
    EventListData::getInstance()->setEventListData(VariantMap { { "a", stage(801, 20, kPeriod) } });
    engine::Node* recom = nullptr;
    // Hands out a fresh banner sprite on each call and notes its address, so that the test can
    // later see where the screen has put it.
    EventListScene::setRecomEventSource([&recom] {
        recom = Layout::createSpriteOrEmpty("Parts/Quest/ScenarioButton.png");
        return std::optional<EventListScene::RecomEvent>(EventListScene::RecomEvent { recom, 0 });
    });
    int opened = 0;
    SceneTable::setBuilder(SceneTable::Screen::SpecialEventTop, [&] {
        ++opened;
        return engine::Scene::create();
    });
    const engine::RefPtr<EventListScene> layer(EventListScene::create(false));
    // The source is asked within create: it is already gone before the layer enters the scene, yet
    // the window must still appear. Clearing it also drops the lambda's reference to the local
    // recom.
    EventListScene::setRecomEventSource(nullptr);
    ASSERT_TRUE(layer);
    m_scene->addChild(layer.get());
    step();

    engine::Node* container = layer->getContainer();
    ASSERT_NE(container, nullptr);
    // The window is looked up by place, not by tag: whichever child has the highest position is
    // taken.
    engine::Node* window = nullptr;
    for (engine::Node* child : container->getChildren()) {
        if (!window || child->getPositionY() > window->getPositionY())
            window = child;
    }
    ASSERT_NE(window, nullptr);
    const float title = Layout::createSpriteOrEmpty(EventListScene::kRecomTitle)->getContentSize().height;
    const float banner = Layout::createSpriteOrEmpty("Parts/Quest/ScenarioButton.png")->getContentSize().height;
    // Of the 34, 25 lies under the banner, as the banner's position below shows, which leaves 9
    // for the title's side. A title of 30 and a banner of 100 would give a window of 164.
    EXPECT_FLOAT_EQ(window->getContentSize().height, title + banner + 34);
    // The window's top is the list's, 25 above the first title as without it.
    EXPECT_FLOAT_EQ(window->getPositionY() + window->getContentSize().height / 2, container->getContentSize().height);
    const float period = Layout::createSpriteOrEmpty("Parts/Quest/TitleEventTimeLimited.png")->getContentSize().height;
    const float eventBanner = container->getChildByTag(801)->getContentSize().height;
    // The sum runs down the column: 25, the window, a gap of 15, the period title, another 15 and
    // the stage's banner. With a window of 164, a title of 30 and a banner of 100 that is 349.
    EXPECT_FLOAT_EQ(container->getContentSize().height, 25 + window->getContentSize().height + 15 + period + 15 + eventBanner);

    ASSERT_NE(recom, nullptr);
    EXPECT_EQ(recom->getParent(), window);
    EXPECT_FLOAT_EQ(recom->getPositionY(), 25 + banner / 2);
    layer->callBackRecomPush(recom);
    step(60);
    EXPECT_EQ(opened, 1);
    // The builder refers to the local counter, so it must be removed before the test returns.
    SceneTable::setBuilder(SceneTable::Screen::SpecialEventTop, nullptr);
}

// An event without a banner: none, or the empty sprite of banner id 0, whose
// time tag would lie across the window's title.
TEST_F(EventListSceneTest, ASourceWithoutABannerOrWithAnEmptyOneAddsNoWindow)
{
    for (const bool empty : { false, true }) {
        // The first round gives an event whose banner is null, the second one whose sprite has no
        // picture. Both must leave the list at the height of an empty one.
        EventListScene::setRecomEventSource([empty] {
            return std::optional<EventListScene::RecomEvent>(
                EventListScene::RecomEvent { empty ? engine::Sprite::create() : nullptr, 0 });
        });
        const engine::RefPtr<EventListScene> layer(EventListScene::create(false));
        EventListScene::setRecomEventSource(nullptr);
        ASSERT_TRUE(layer);
        m_scene->addChild(layer.get());
        step();
        EXPECT_FLOAT_EQ(layer->getContainer()->getContentSize().height, 10) << (empty ? "empty sprite" : "none");
        // Takes this round's layer off the shared scene, so the next round starts without it.
        layer->removeFromParent();
    }
}

} // namespace
