// The friend exchange's screens over the package, touched as a player does:
// the exchange's gauge and balloon, where its tour starts by the keys and its
// back key only once the tour is over; the
// reward list's cards and places; its equipment and guardian thumbnails open their detail page
// with the stage's other rewards at hand, the other rewards do nothing; the
// tour's talk on the amount's popup and its pointers over the two
// investment popups; the help button's page.

#include "ui/PackageScreenTest.h"

#include "partner/PartnerScreenStore.h"
#include "support/FixtureCodes.h"

#include "friend/data/FriendTradeData.h"
#include "friend/screens/FriendTradeInvestmentPopups.h"
#include "friend/screens/FriendTradeRewardListScene.h"
#include "friend/screens/FriendTradeScene.h"
#include "friend/screens/FriendTradeTour.h"
#include "shop/screens/MenuWebPageScene.h"

#include "avatar/data/AvatarData.h"
#include "tutorial/data/TutorialTextModel.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderTitle.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupInvestment.h"
#include "ui/PopupInvestmentSelect.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/ui/WebView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shared ground for the exchange's screens: each test writes the tour keys and the singletons'
// lists first, then builds a scene, steps frames until it settles and drives it by taps or direct
// callbacks. The screens read that data while they are built, so it must be in place before
// scene() is called.
class FriendTradeScreensTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        m_store = std::make_unique<partnertest::PartnerScreenStore>(2001);
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    // The detail opener is static and may hold a lambda that refers to a test's local vector, so
    // it is cleared first; left set, it would outlive that vector. The singletons are deleted so
    // that no list or talk reaches the next test. The store goes after the base's teardown, so it
    // stays in place for whatever the base takes down.
    void TearDown() override
    {
        FriendTradeRewardListScene::setDetailOpener(nullptr);
        FriendTradeSetting::delInstance();
        UserFriendTrade::delInstance();
        TutorialTextManager::delInstance();
        PackageScreenTest::TearDown();
        m_store.reset();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }
    static Define define() { return DefineUtil::getDefine(); }
    // The tour's keys done: 1 the first, 2 the first two, 3 all three.
    static void keysDone(int count)
    {
        const Define d = define();
        const std::int64_t keys[] = { d.DEF_TUTORIAL_EACH_FRIEND_TRADE1, d.DEF_TUTORIAL_EACH_FRIEND_TRADE2, d.DEF_TUTORIAL_EACH_FRIEND_TRADE3 };
        std::int64_t flags = 0;
        // Joins the first count keys into one flag value: keysDone(2) writes the first key or-ed
        // with the second and leaves the third out.
        for (int i = 0; i < count; ++i)
            flags |= keys[i];
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", static_cast<std::int32_t>(flags) } }));
    }
    static VariantMap reward(int kind, const std::string& name)
    {
        return VariantMap { { "reward_id", kind }, { "reward_u_id", 1 }, { "reward_num", 1 }, { "reward_name", name } };
    }
    // Puts the scene on top of the running one, which stays on the director's stack, and gives it
    // 30 frames to settle. The popup is then looked up by its tag; null means no scene or a popup
    // of another type, so callers assert on the result before using it.
    template <typename Popup>
    static Popup* pushed(MyScene* scene)
    {
        if (!scene)
            return nullptr;
        director()->pushScene(scene);
        step(30);
        return dynamic_cast<Popup*>(scene->getChildByTag(PopupBaseScene::kSceneTag));
    }
    // Depth-first search from the given node, which is itself a candidate, for the first node of
    // type Body. The last child is visited first because the stack is popped from its back, so the
    // result is predictable only where a single node of the type exists. The starting node must
    // not be null.
    template <typename Body>
    static Body* bodyOf(engine::Node* popup)
    {
        std::vector<engine::Node*> stack { popup };
        while (!stack.empty()) {
            engine::Node* at = stack.back();
            stack.pop_back();
            if (auto* body = dynamic_cast<Body*>(at))
                return body;
            for (engine::Node* child : at->getChildren())
                stack.push_back(child);
        }
        return nullptr;
    }
    // A node counts as lifted once its global z order reaches the bubble layer's floating level. A
    // null node counts as not lifted, so an EXPECT_FALSE on this says nothing about whether the
    // node exists.
    static bool lifted(const engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }
    template <typename Screen>
    static Screen* layerNamed(const char* name)
    {
        engine::Scene* running = director()->getRunningScene();
        return running ? dynamic_cast<Screen*>(running->getChildByName(name)) : nullptr;
    }
    // A tap at the node's centre, each with a touch of its own.
    void tap(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // The id is raised before use, so the first tap is touch 1, and the same id ends the touch it
    // began. The two frames afterwards let the screen act on the tap before the test looks at it.
    void tap(const engine::Vec2& at)
    {
        touchBegan(++m_touchId, at);
        touchEnded(m_touchId, at);
        step(2);
    }
    std::unique_ptr<partnertest::PartnerScreenStore> m_store;
    int m_touchId { 0 };
};

TEST_F(FriendTradeScreensTest, AnEquipmentOrGuardianThumbnailOpensItsDetailWithTheStagesRewards)
{
    ASSERT_NO_FATAL_FAILURE(keysDone(3));
    const Define d = define();
    // Two stages, so that the opener can be checked for getting one stage and not the whole list:
    // if it were handed everything, "later" would turn up among the recorded names.
    FriendTradeSetting::getInstance()->setList(VariantMap {
        { "investment_data", VariantMap { { "0", 100 }, { "1", 300 } } },
        { "reward_data",
            VariantMap { { "0",
                             VariantMap { { "0", reward(d.DEF_REWARD_KIND_EQUIPMENT, "sword") },
                                 { "1", reward(d.DEF_REWARD_KIND_FRIEND_POINT, "coins") },
                                 { "2", reward(d.DEF_REWARD_KIND_GUARDIAN, "dragon") } } },
                { "1", VariantMap { { "0", reward(d.DEF_REWARD_KIND_GUARDIAN, "later") } } } } } });
    struct Opened {
        std::vector<std::string> stage;
        std::size_t index;
    };
    std::vector<Opened> opened;
    // Stands in for the real detail page: it records the names and the index it was given, then
    // returns a bare scene named "detail" by which the running scene is recognised. It holds
    // opened by reference, so it must not be called after this test ends.
    FriendTradeRewardListScene::setDetailOpener([&opened](const std::vector<RewardModel>& rewards, std::size_t index) -> engine::Scene* {
        Opened entry { {}, index };
        for (const RewardModel& r : rewards)
            entry.stage.push_back(r.reward_name);
        opened.push_back(entry);
        MyScene* detail = MyScene::create();
        detail->setName("detail");
        return detail;
    });
    MyScene* scene = FriendTradeRewardListScene::scene();
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    // The table's scroll sampling (ten times a second) settles first.
    step(30);
    auto* list = layerNamed<FriendTradeRewardListScene>("FriendTradeRewardListScene");
    ASSERT_TRUE(list);
    engine::Node* card = list->getFirstCard();
    ASSERT_TRUE(card);
    std::vector<engine::Node*> thumbs;
    // The scale tells the reward thumbnails from the card's other children. Comparing floats for
    // equality is sound here because 0.75 is exactly representable in binary.
    for (engine::Node* child : card->getChildren())
        if (child->getScale() == 0.75f)
            thumbs.push_back(child);
    ASSERT_EQ(thumbs.size(), 3u);

    // thumb is the reward's position in the stage: 1 is the friend-coin reward, 0 the equipment
    // and 2 the guardian. The coin goes first, while nothing has been opened yet.
    const struct {
        std::size_t thumb;
        bool opens;
    } taps[] = { { 1, false }, { 0, true }, { 2, true } };
    const std::vector<std::string> stage { "sword", "coins", "dragon" };
    std::size_t expected = 0;
    for (const auto& t : taps) {
        SCOPED_TRACE(t.thumb);
        tap(thumbs[t.thumb]);
        if (!t.opens) {
            EXPECT_EQ(opened.size(), expected) << "a friend-coin reward opens nothing";
            EXPECT_EQ(director()->getRunningScene(), scene);
            continue;
        }
        // expected goes up within the assertion, so each opening tap must add exactly one call;
        // after the three taps it stands at 2.
        ASSERT_EQ(opened.size(), ++expected);
        EXPECT_EQ(opened.back().stage, stage) << "the first stage's rewards only, in position order";
        EXPECT_EQ(opened.back().index, t.thumb);
        EXPECT_EQ(director()->getRunningScene()->getName(), "detail");
        // Back to the list before the next round; otherwise the next tap would land on the detail
        // scene.
        director()->popScene();
        step(30);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }

    // Once the table scrolls, a tap opens nothing.
    touchBegan(2, { 160, 300 });
    // Six moves, at 300, 320 and so on up to 400, with a frame after each so that the table can
    // follow the drag. The touch is lifted at 420 only after the checks, which keeps the table
    // scrolling while they run. Id 2 is free again, as the earlier taps have ended.
    for (float y = 300; y < 420; y += 20) {
        touchMoved(2, { 160, y });
        step();
    }
    ASSERT_TRUE(list->getTable()->getScrollFlg());
    // This is the first stage's sword, which did open a page when tapped above, so the scrolling
    // alone accounts for nothing opening now.
    list->callbackDetail(0, 0);
    EXPECT_EQ(opened.size(), expected);
    touchEnded(2, { 160, 420 });
}

TEST_F(FriendTradeScreensTest, TheAmountsTalkShowsTheBodyThenTheFingerLeadsToDecideAndYes)
{
    ASSERT_NO_FATAL_FAILURE(keysDone(1));
    const std::uint64_t tour = static_cast<std::uint64_t>(define().DEF_TUTORIAL_EACH_FRIEND_TRADE1);
    // Talk 3 has two messages, which is why the test taps twice further down. Another message here
    // would need another tap there.
    TutorialTextManager::getInstance()->setEachText(tour,
        VariantMap { { "3", VariantMap { { "npc", 2 }, { "pos", 0 }, { "1", "how much" }, { "2", "keep 100" } } } });
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", 2001 }, { "friend_pt", 1000 } }));
    UserFriendTrade::getInstance()->setList(VariantMap { { "investment", 0 }, { "investment_max", 300 } });

    auto* select = pushed<FriendTradeInvestmentSelectPopup>(FriendTradeInvestmentSelectPopup::scene());
    ASSERT_TRUE(select);
    // With the tour running the popup starts on 100; the same popup opened at the end of this
    // test, with the keys done, starts on 0.
    EXPECT_EQ(select->getChosen(), 100u);
    FriendTradeTour* talk = select->getTour();
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->getSection(), FriendTradeTour::Section::SelectDetail);
    ASSERT_TRUE(talk->getOverlay());
    EXPECT_EQ(talk->getOverlay()->getLocalZOrder(), 4083);
    EXPECT_EQ(talk->getOverlay()->getDimMode(), BubbleNodeLayer::DimMode::Clipping) << "the body shows through";
    ASSERT_TRUE(talk->getArrow());
    EXPECT_TRUE(talk->getArrow()->isVisible());
    auto* body = bodyOf<PopupInvestmentSelect>(select);
    ASSERT_TRUE(body);
    EXPECT_FALSE(lifted(body->getYesButton())) << "decide waits for the talk";

    // One tap per message. The 30 frames after each let the talk move on before the next tap, and
    // the second tap ends it and hands over to the finger.
    for (int message = 0; message < 2; ++message) {
        tap(engine::Vec2(160, 300));
        step(30);
    }
    EXPECT_EQ(talk->getSection(), FriendTradeTour::Section::SelectInvestment);
    EXPECT_EQ(talk->getOverlay()->getDimMode(), BubbleNodeLayer::DimMode::Normal);
    EXPECT_FALSE(talk->getArrow()->isVisible());
    ASSERT_TRUE(talk->getFinger());
    EXPECT_TRUE(talk->getFinger()->isVisible());
    EXPECT_TRUE(lifted(body->getYesButton()));

    // Kept before the tap so that the check below can tell that decide brought up another scene.
    // The select popup's talk and body are still read after that, so its scene has to stay on the
    // stack beneath the new one.
    MyScene* selectScene = director()->getRunningScene() ? dynamic_cast<MyScene*>(director()->getRunningScene()) : nullptr;
    tap(body->getYesButton());
    step(30);
    ASSERT_NE(director()->getRunningScene(), selectScene);
    EXPECT_FALSE(talk->getOverlay()) << "decide takes the overlay away first";
    EXPECT_FALSE(lifted(body->getYesButton()));
    // The tap put this popup on the stack, not pushed(), so it is fetched from the running scene
    // by the same popup tag.
    auto* check = dynamic_cast<FriendTradeInvestmentCheckPopup*>(director()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(check);
    ASSERT_TRUE(check->getTour());
    EXPECT_EQ(check->getTour()->getSection(), FriendTradeTour::Section::CheckInvestment);
    ASSERT_TRUE(check->getTour()->getFinger());
    EXPECT_TRUE(check->getTour()->getFinger()->isVisible());
    auto* checkBody = bodyOf<PopupInvestment>(check);
    ASSERT_TRUE(checkBody);
    EXPECT_TRUE(lifted(checkBody->getInvestmentCheckButton()));

    // Once the key is done neither popup carries the tour.
    ASSERT_NO_FATAL_FAILURE(keysDone(3));
    auto* later = pushed<FriendTradeInvestmentSelectPopup>(FriendTradeInvestmentSelectPopup::scene());
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->getTour());
    EXPECT_EQ(later->getChosen(), 0u);
    auto* laterCheck = pushed<FriendTradeInvestmentCheckPopup>(FriendTradeInvestmentCheckPopup::scene(10));
    ASSERT_TRUE(laterCheck);
    EXPECT_FALSE(laterCheck->getTour());
}

TEST_F(FriendTradeScreensTest, TheExchangeShowsWhatTheGoalMissesAndItsTourStartsByTheKeys)
{
    // Six talks of one message each, so that whichever section a case starts in finds its text,
    // and each text names its own number.
    VariantMap talks;
    for (int talk = 1; talk <= 6; ++talk)
        talks[std::to_string(talk)] = VariantMap { { "npc", 2 }, { "pos", 0 }, { "1", "talk " + std::to_string(talk) } };
    TutorialTextManager::getInstance()->setEachText(static_cast<std::uint64_t>(define().DEF_TUTORIAL_EACH_FRIEND_TRADE1), talks);
    // 300 of 500 is invested, so the gauge reads "300/500" and the balloon has 500 - 300 = 200
    // left to show.
    UserFriendTrade::getInstance()->setList(VariantMap { { "investment", 300 }, { "investment_max", 500 },
        { "reward", VariantMap { { "reward_id", 3 }, { "reward_name", "gold" } } } });
    FriendTradeSetting::getInstance()->setList(VariantMap { { "end_date", "2037-12-31 23:59:59" } });
    using Section = FriendTradeTour::Section;
    // first is the section the tour opens in, or empty for no tour. Where the player comes from
    // matters only with two keys done: the exchange points to the reward list when opened
    // directly, but goes to the closing message when opened from the list. With one key done both
    // ways start at the investment.
    const struct {
        int keys;
        bool fromList;
        std::optional<Section> first;
    } cases[] = { { 0, false, Section::Detail }, { 1, false, Section::GotoInvestment }, { 1, true, Section::GotoInvestment },
        { 2, false, Section::RewardListDetail }, { 2, true, Section::EndMsg }, { 3, true, std::nullopt } };
    // Each case writes its keys before building its scene, since the scene picks its tour from
    // them. The counts run 0, 1, 1, 2, 2, 3 and so never have to take a key back.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + (c.fromList ? " from the list" : ""));
        ASSERT_NO_FATAL_FAILURE(keysDone(c.keys));
        MyScene* scene = FriendTradeScene::scene(false, c.fromList);
        ASSERT_TRUE(scene);
        director()->replaceRootScene(scene);
        step(60);
        auto* exchange = layerNamed<FriendTradeScene>("FriendTradeScene");
        ASSERT_TRUE(exchange);
        // Fatal on a mismatch, because the next lines use the tour whenever a section is expected.
        ASSERT_EQ(exchange->getTour() != nullptr, c.first.has_value());
        if (c.first) {
            EXPECT_EQ(exchange->getTour()->getSection(), *c.first);
        }
        auto* title = bodyOf<HeaderTitle>(exchange);
        ASSERT_TRUE(title && title->getIsCallback());
        // getIsCallback hands back a callable, and the second pair of brackets runs it to ask
        // whether the back key is allowed at this moment. Of the six cases only the last, with
        // three keys, may answer true.
        EXPECT_EQ(title->getIsCallback()(), c.keys == 3) << "the back key once the tour is over";
        EXPECT_TRUE(findLabel(exchange, "300/500"));
        EXPECT_TRUE(findLabel(exchange, "200")) << "the balloon's missing coins";
    }
}

TEST_F(FriendTradeScreensTest, TheCardsFollowTheStagesWithTheirGoalsAndPlaceTheirRewards)
{
    ASSERT_NO_FATAL_FAILURE(keysDone(3));
    // Builds a stage of count identical rewards; only their number matters to the places checked
    // below.
    const auto gold = [](int count) {
        RewardModel reward;
        reward.reward_id = 3;
        reward.reward_num = 1;
        return std::vector<RewardModel>(static_cast<std::size_t>(count), reward);
    };
    // The width the rewards are spread over, starting 10 in from the card's left edge.
    const float w = FriendTradeRewardListScene::kCardWidth - 26;
    // A single reward sits in the middle of the width, while the first of three sits a fifth of
    // the width further left. If w were 100, the positions would be 60 and 40.
    const struct {
        int rewards;
        float firstX;
    } places[] = { { 1, 10 + w / 2 }, { 3, 10 + w / 2 - 0.2f * w } };
    for (const auto& p : places) {
        SCOPED_TRACE(p.rewards);
        engine::Node* card = FriendTradeRewardListScene::makeStageCard(100, gold(p.rewards), nullptr, nullptr);
        ASSERT_TRUE(card);
        // Fatal on a mismatch, as the next line reads child 1: the band is child 0 and the rewards
        // follow it.
        ASSERT_EQ(card->getChildren().size(), static_cast<std::size_t>(1 + p.rewards)) << "the band, then the rewards";
        EXPECT_FLOAT_EQ(card->getChildren()[1]->getPositionX(), p.firstX);
    }
    EXPECT_EQ(FriendTradeRewardListScene::makeStageCard(100, {}, nullptr, nullptr)->getChildren().size(), 1u) << "the goal alone";

    // The stages are written out of order, 2, 0, 1, so the cards must follow the stage numbers and
    // not the order of writing: 100, 300, 600.
    FriendTradeSetting::getInstance()->setList(VariantMap { { "investment_data", VariantMap { { "2", 600 }, { "0", 100 }, { "1", 300 } } } });
    MyScene* scene = FriendTradeRewardListScene::scene();
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    step(2);
    std::vector<float> heights;
    for (const char* band : { "100フレンドコイン達成", "300フレンドコイン達成", "600フレンドコイン達成" }) {
        engine::Label* label = findLabel(scene, band);
        ASSERT_TRUE(label) << band;
        // The labels hang in different cards, so their local positions cannot be compared; world
        // positions can. y grows upward, so a card higher on the screen has the greater value.
        heights.push_back(label->convertToWorldSpace(engine::Vec2::ZERO).y);
    }
    EXPECT_GT(heights[0], heights[1]);
    EXPECT_GT(heights[1], heights[2]) << "stage order from the top";
}

TEST_F(FriendTradeScreensTest, TheListsTalkLiftsTheFirstCardThenThePointedBackButtonFreesTheBackKey)
{
    // Two keys done is the state in which the list carries its part of the tour; its text is talk
    // 5, again with two messages for the two taps below.
    ASSERT_NO_FATAL_FAILURE(keysDone(2));
    TutorialTextManager::getInstance()->setEachText(static_cast<std::uint64_t>(define().DEF_TUTORIAL_EACH_FRIEND_TRADE1),
        VariantMap { { "5", VariantMap { { "npc", 2 }, { "pos", 0 }, { "1", "goals" }, { "2", "go back" } } } });
    FriendTradeSetting::getInstance()->setList(VariantMap { { "investment_data", VariantMap { { "0", 100 }, { "1", 300 } } } });
    MyScene* scene = FriendTradeRewardListScene::scene();
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    step(30);
    auto* list = layerNamed<FriendTradeRewardListScene>("FriendTradeRewardListScene");
    ASSERT_TRUE(list && list->getTour());
    auto* title = bodyOf<HeaderTitle>(list);
    ASSERT_TRUE(title && title->getIsCallback());
    EXPECT_EQ(list->getTour()->getSection(), FriendTradeTour::Section::ListDetail);
    EXPECT_TRUE(lifted(list->getFirstCard())) << "the first stage's card, not the whole list";
    EXPECT_FALSE(lifted(list->getTable()));
    // The back key is refused while the talk runs, so the player cannot leave the list before
    // reaching the return step.
    EXPECT_FALSE(title->getIsCallback()());
    for (int message = 0; message < 2; ++message) {
        tap(engine::Vec2(160, 300));
        step(30);
    }
    // After the last message the highlight moves from the card to the header's back button, and
    // the same callable that refused before now allows the back key.
    EXPECT_EQ(list->getTour()->getSection(), FriendTradeTour::Section::ListReturn);
    EXPECT_FALSE(lifted(list->getFirstCard()));
    EXPECT_TRUE(lifted(title->getItemTouchSprite()));
    EXPECT_TRUE(title->getIsCallback()()) << "the back key works from the return step";
}

TEST_F(FriendTradeScreensTest, TheHelpButtonPushesTheExchangesHelpPageOverIt)
{
    ASSERT_NO_FATAL_FAILURE(keysDone(3));
    UserFriendTrade::getInstance()->setList(VariantMap { { "investment", 300 }, { "investment_max", 500 } });
    FriendTradeSetting::getInstance()->setList(VariantMap { { "end_date", "2037-12-31 23:59:59" } });
    MyScene* scene = FriendTradeScene::scene(false, false);
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    step(60);
    auto* exchange = layerNamed<FriendTradeScene>("FriendTradeScene");
    ASSERT_TRUE(exchange);
    // Called directly, so this covers what the button does and not where it sits or whether a
    // touch reaches it.
    exchange->callbackHelp();
    step(30);
    ASSERT_NE(director()->getRunningScene(), scene);
    // The search covers the whole running scene, so the page's depth within it does not matter.
    auto* page = bodyOf<MenuHelpScene>(director()->getRunningScene());
    ASSERT_TRUE(page) << "the help page is pushed over the exchange";
    // The expected address is built from the exchange's own help id, so opening the help page for
    // another topic would fail here.
    EXPECT_EQ(page->getWebView()->getCurrentURL(), MenuHelpScene::getUrl(define().DEF_HELP_ID_FRIEND_TRADE));
    director()->popScene();
    step(30);
    // The very same scene object must be running again, which shows that the page was pushed over
    // the exchange and did not replace it.
    EXPECT_EQ(director()->getRunningScene(), scene);
}

} // namespace
