// The weekly ranking's screens against the stand-in server over the
// package's pictures: the top's first ten rows with only the own row framed
// yellow and the current score, its back button dead until the tour is
// reported (the tour's three talks, the back key locked meanwhile), the
// ranking lists and hall of fame by tab with the own ribbon and the
// out-of-ranking notice, and the reward list's brackets.

#include "event/screens/EventServerScreenEnv.h"

#include "avatar/NpcMessageWindow.h"
#include "event/requests/WeekRankingRewardController.h"
#include "event/requests/WeekRankingTopListController.h"
#include "event/screens/WeekRankingListScene.h"
#include "event/screens/WeekRankingRewardScene.h"
#include "event/screens/WeekRankingTopScene.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"

#include "data/Define.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/PopupError.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/SelectTabLayer.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/View.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

// One number in three roles: the value defined for this tour, the flag stored in the player's data
// once it is done, and the each_id sent when it is reported.
constexpr std::int64_t kTour = 2048;

// Gathers every match of the walk, so a test can check a count as well as the nodes. The pointers
// are not retained and hold only while the tree stands.
std::vector<engine::Node*> named(engine::Node* root, const std::string& name)
{
    std::vector<engine::Node*> found;
    Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
        if (node->getName() == name)
            found.push_back(node);
    });
    return found;
}

// Compares the whole string, so "3" does not match "13". The walk runs on after a hit, hence the
// check on `found` that keeps the first one. Null when no label matches.
engine::Label* labelWith(engine::Node* root, const std::string& text)
{
    engine::Label* found = nullptr;
    Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node); !found && label && label->getString() == text)
            found = label;
    });
    return found;
}

std::string textureOf(engine::Node* node)
{
    // A Scale9Sprite is not read as a sprite itself; its inner sprite carries the texture. Without
    // a sprite or texture the path is empty, so a search for a file name in it finds nothing.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (auto* frame = dynamic_cast<engine::Scale9Sprite*>(node))
        sprite = frame->getSprite();
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// A row map of the ranking answer.
std::string row(int place, int avatar, int score)
{
    // now_score is fixed at 1 in each row, so it can't be mistaken for the row's score or for the
    // player's own current score.
    return "{\"rank\":" + std::to_string(place) + ",\"score\":" + std::to_string(score)
        + ",\"now_score\":1,\"avatar_id\":" + std::to_string(avatar) + ",\"name\":\"p" + std::to_string(avatar)
        + "\",\"appear_data\":{}}";
}

class WeekRankingScreensServerTest : public event_screens_test::EventServerScreenEnv {
protected:
    void SetUp() override
    {
        EventServerScreenEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_TUTORIAL_EACH_WEEK_RANKING10", kTour } });
        // Counts the visits and hands out an empty scene, so the tests can see that the lobby was
        // opened, and how often, without building the real one.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [this] {
            ++m_lobbies;
            return engine::Scene::create();
        });
        // Most tests need a screen without the tour, so done is the default; the tour's tests
        // switch it off before they open the top.
        tourDone(true);
    }
    void TearDown() override
    {
        // The screens are popped and one frame is run while the text manager and the defines still
        // exist; only then are those dropped.
        engine::Director::getInstance()->popToRootScene();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        // The builder captures this fixture and must not outlive it.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        TutorialTextManager::delInstance();
        DefineUtil::delInstance();
        EventServerScreenEnv::TearDown();
    }
    static void tourDone(bool done)
    {
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", done ? int(kTour) : 0 } }));
    }
    // The top screen pushed and drawn.
    WeekRankingTopScene* openTop()
    {
        // The layer is picked from the scene first, then the scene is pushed and the wait runs
        // until the answer has filled the content. A function that returns a value can't use
        // ASSERT, so it only notes failures and the callers assert on the pointer.
        engine::Scene* scene = WeekRankingTopScene::scene();
        auto* top = layerOf<WeekRankingTopScene>(scene);
        EXPECT_NE(top, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        EXPECT_TRUE(waitFor([top] { return top && top->getContent() != nullptr; }));
        return top;
    }
    // Looks at the scene's direct children only and gives the first of the wanted type, or null.
    template <class Screen> static Screen* layerOf(engine::Node* scene)
    {
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Screen*>(child))
                return layer;
        return nullptr;
    }
    template <class Screen> static Screen* push(engine::Scene* scene)
    {
        // Runs just two frames, so a screen that fetches its own data needs a further wait by the
        // caller, as the reward list does.
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return layerOf<Screen>(scene);
    }
    // Gives up the retry of the error popup the running scene shows.
    static bool giveUpRetry()
    {
        // The popup comes only after the request has failed, so the running scene is searched
        // again on each poll. Declining calls the popup's own callback without a sender; the
        // result tells whether a popup came at all.
        PopupError* error = nullptr;
        const bool shown = waitFor([&error] {
            Layout::nodeChildrenRunFunc(engine::Director::getInstance()->getRunningScene(), [&error](engine::Node* node) {
                if (!error)
                    error = dynamic_cast<PopupError*>(node);
            });
            return error != nullptr;
        });
        if (error)
            error->callbackNo(nullptr);
        return shown;
    }
    void answerWith(const char* path, const std::string& answer)
    {
        // The answer is spliced in as it is, so it must be valid JSON. Set it before the screen
        // that sends the request is opened.
        addFault(std::string(R"({"path":")") + path + R"(","fault":"answer","answer":)" + answer + "}");
    }

    int m_lobbies { 0 };

private:
};

TEST_F(WeekRankingScreensServerTest, TheTopShowsTheFirstTenRowsAndOnlyTheOwnRowYellow)
{
    // Sends 25 places, more than the ten shown. Place 3 has the player's avatar and the others
    // 5000 + place; the score is 1000 - place, so place 3 gets 997, the same as in my_rank_data
    // below.
    std::string top = "{";
    for (int place = 1; place <= 25; ++place)
        top += (place > 1 ? "," : "") + ("\"" + std::to_string(place) + "\":")
            + row(place, place == 3 ? int(kHostAvatar) : 5000 + place, 1000 - place);
    top += "}";
    answerWith(WeekRankingTopListController::kPath,
        R"({"code":1,"theme_data":{"title":"T","limit":1800000000},"my_rank_data":{"rank":3,"score":997,"now_score":1234,"avatar_id":)"
            + std::to_string(kHostAvatar) + R"(},"top_data":)" + top + "}");
    WeekRankingTopScene* screen = openTop();
    ASSERT_NE(screen, nullptr);
    const auto others = named(screen->getContent(), WeekRankingTopScene::kRowName);
    const auto own = named(screen->getContent(), WeekRankingTopScene::kOwnRowName);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->getTag(), 3);
    EXPECT_NE(textureOf(own[0]).find("LargeMountYellow"), std::string::npos) << textureOf(own[0]);
    // Ten rows less the player's own, although 25 were sent.
    ASSERT_EQ(others.size(), 9u);
    for (engine::Node* node : others)
        EXPECT_NE(textureOf(node).find("LargeMountRed"), std::string::npos) << textureOf(node);
    // The rows in the controller's order, from the top down.
    std::vector<engine::Node*> rows = others;
    rows.push_back(own[0]);
    // A greater y is higher on the screen, so this sorts the rows from the top down. The tag holds
    // the place, so the own row must come third between the others and not at an end.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->getPositionY() > b->getPositionY(); });
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->getTag(), int(i + 1));
    // The current score, not the week's.
    const auto score = named(screen->getContent(), WeekRankingTopScene::kNowScoreName);
    ASSERT_EQ(score.size(), 1u);
    // 1234 is the player's now_score; the week's score would read 997 and the row's own now_score
    // 1.
    EXPECT_EQ(dynamic_cast<engine::Label*>(score[0])->getString(), "1234");
    EXPECT_NE(labelWith(screen->getContent(), "T"), nullptr);
    EXPECT_EQ(screen->getTutorialLayer(), nullptr) << "no tour once reported";

    // An empty top list shows no rows.
    engine::Director::getInstance()->popToRootScene();
    step(2);
    answerWith(WeekRankingTopListController::kPath, R"({"code":1})");
    WeekRankingTopScene* empty = openTop();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(named(empty->getContent(), WeekRankingTopScene::kRowName).empty());
}

TEST_F(WeekRankingScreensServerTest, TheBackButtonDoesNothingUntilTheTourIsReported)
{
    tourDone(false);
    WeekRankingTopScene* screen = openTop();
    ASSERT_NE(screen, nullptr);
    // Kept to prove that neither way back changes the scene.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(waitFor([screen] { return screen->getTalk() != nullptr; })) << "the tour's texts came";
    EXPECT_TRUE(screen->getTutorialLayer()->isVisible());

    // Both ways back are tried, the screen's own button and the device's back key, as each has to
    // be held off during the tour.
    screen->callbackReturn();
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    // Long enough for a wrongly started way back to show itself; checking at once could miss it.
    step(40);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    EXPECT_EQ(m_lobbies, 0);

    // Three talks of 2, 1 and 5 messages; the theme panel lifted in the second.
    // The talk goes when the last one ends: the report's arrival at the server
    // is no measure of the taps, a loaded machine delivers it frames later.
    int taps = 0;
    // The panel is raised only for part of the tour, so the loop looks after each tap and
    // remembers a hit.
    bool lifted = false;
    // The window is read again after each tap because one talk gives way to the next and none is
    // left after the last. The limit of 20 ends the loop if the talk never goes; the expected
    // count is 2 + 1 + 5 = 8.
    for (NpcMessageWindow* talk = screen->getTalk(); talk && taps < 20; talk = screen->getTalk()) {
        talk->nextMsg();
        ++taps;
        step(3);
        lifted = lifted || screen->getThemePanel()->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ;
    }
    EXPECT_EQ(taps, 8);
    EXPECT_TRUE(lifted);
    // The layer outlasts the last talk until the report is through, so it is waited for; the sent
    // request and the removed key lock are checked after that.
    ASSERT_TRUE(waitFor([screen] { return screen->getTutorialLayer() == nullptr; }));
    EXPECT_EQ(ServerResponse::getIVal(sent(TutorialEachUpdate::kPath).at(0), "each_id", 0), kTour);
    EXPECT_EQ(screen->getChildByName(WeekRankingTopScene::kLockKeyName), nullptr);

    // The same call that did nothing before now works. A count of exactly 1 also shows that the
    // earlier presses were not saved up.
    screen->callbackReturn();
    ASSERT_TRUE(waitFor([this] { return m_lobbies == 1; })) << "fades to the lobby";
}

TEST_F(WeekRankingScreensServerTest, WithoutTheToursTextsTheTopLeadsToTheLobby)
{
    // The back button would stay dead without the tour.
    tourDone(false);
    // Makes the download of the tour's texts fail, which brings up the error popup whose retry is
    // then declined.
    answerWith(TutorialEachTextDownload::kPath, R"({"code":4242})");
    WeekRankingTopScene* screen = openTop();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(giveUpRetry());
    ASSERT_TRUE(waitFor([this] { return m_lobbies == 1; }));
    // The lobby took the place of the whole stack, so no top with a dead back button is left below
    // it.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(httpLog(TutorialEachUpdate::kPath).empty()) << "nothing reported";
}

TEST_F(WeekRankingScreensServerTest, TheRankingListsShowEachTabWithTheOwnRibbonAndTheOutOfRankingNotice)
{
    WeekRankingTopScene* top = openTop();
    ASSERT_NE(top, nullptr);
    // The lists are given the top screen's controller, so the top has to be open and filled first.
    auto* lists = push<WeekRankingCheckScene>(WeekRankingCheckScene::scene(top->getController()));
    ASSERT_NE(lists, nullptr);
    // The fixture: places 14, 15 (own) and 16 around the player.
    EXPECT_EQ(lists->getSelectTab(), 1);
    ASSERT_EQ(lists->getList().size(), 3u);
    EXPECT_EQ(lists->numberOfCellsInTableView(nullptr), 3);
    EXPECT_EQ(named(lists, "ownRibbon").size(), 1u);
    EXPECT_EQ(lists->getChildByTag(WeekRankingListScene::kNoDataTag), nullptr);
    EXPECT_NE(labelWith(lists, "週間ランキングの自分に近いプレイヤーの順位一覧です"), nullptr);

    lists->callbackTop();
    step();
    // All of the fixture's 12 top rows are listed here, while the top screen stops at ten.
    EXPECT_EQ(lists->getList().size(), 12u);
    EXPECT_TRUE(named(lists, "ownRibbon").empty()) << "the player is not among the top";
    lists->callbackFriend();
    step();
    ASSERT_EQ(lists->getList().size(), 2u);
    // The friend without a place: "ランク外" and the empty medal.
    EXPECT_NE(labelWith(lists, "ランク外"), nullptr);
    const auto medals = named(lists->getTable(), "medal");
    // Exactly one: the friend with a place must have a real medal picture, so a count of two would
    // be as wrong as none.
    EXPECT_EQ(std::count_if(medals.begin(), medals.end(), [](auto* m) { return textureOf(m).find("Dot.png") != std::string::npos; }), 1);
    EXPECT_EQ(lists->getChildByTag(WeekRankingListScene::kNoDataTag), nullptr);
    lists->popScene();
    step(2);

    // The hall of fame: candidates, then the last hall of fame with trophies.
    auto* fame = push<WeekRankingPantheonScene>(WeekRankingPantheonScene::scene(top->getController()));
    ASSERT_NE(fame, nullptr);
    // Compared with the controller's own data, so the candidates may change in the fixture without
    // breaking this.
    EXPECT_EQ(fame->getList().size(), top->getController()->getPantheonData().size());
    EXPECT_TRUE(named(fame->getTable(), "trophy").empty());
    fame->callbackPantheonRanking();
    step();
    EXPECT_EQ(fame->getList().size(), 2u);
    // One trophy for each of the two rows; the candidates' tab above has none.
    EXPECT_EQ(named(fame->getTable(), "trophy").size(), 2u);
    // The note hangs from the tab bar, centred under it.
    engine::Node* note = fame->getTabs()->getChildByTag(WeekRankingListScene::kNoteBarTag);
    ASSERT_NE(note, nullptr);
    const engine::Rect box = note->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its top middle point
    // to the world. That point is then compared with the middle of the visible area and with the
    // bar's lower edge, half its height below its position.
    const engine::Vec2 noteTop = note->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMaxY()));
    const engine::Director* director = engine::Director::getInstance();
    EXPECT_NEAR(noteTop.x, director->getVisibleOrigin().x + director->getVisibleSize().width / 2, 0.01);
    EXPECT_NEAR(noteTop.y, fame->getTabs()->getPositionY() - SelectTabLayer::kHeight / 2, 0.01);
    fame->popScene();
    step(2);

    // No place: the own tab shows the notice, the others never.
    engine::Director::getInstance()->popToRootScene();
    step(2);
    // Rank 0 means no place. One top row is still sent, so the empty own tab is due to the
    // player's missing place and not to an empty ranking.
    answerWith(WeekRankingTopListController::kPath,
        R"({"code":1,"my_rank_data":{"rank":0},"top_data":{"0":)" + row(1, 5001, 10) + "}}");
    WeekRankingTopScene* outside = openTop();
    ASSERT_NE(outside, nullptr);
    auto* none = push<WeekRankingCheckScene>(WeekRankingCheckScene::scene(outside->getController()));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getList().empty());
    ASSERT_NE(none->getChildByTag(WeekRankingListScene::kNoDataTag), nullptr);
    EXPECT_NE(labelWith(none, WeekRankingCheckScene::kNoDataText), nullptr);
    none->callbackTop();
    step();
    // The notice has to be removed on the switch, as it was added to the screen itself and not to
    // the list.
    EXPECT_EQ(none->getChildByTag(WeekRankingListScene::kNoDataTag), nullptr);
    none->callbackFriend();
    step();
    EXPECT_EQ(none->getChildByTag(WeekRankingListScene::kNoDataTag), nullptr);
}

TEST_F(WeekRankingScreensServerTest, TheRewardListShowsTheHallOfFameAndEachBracket)
{
    // A row of 60 for each full five rewards; the hall of fame by its first place 0.
    const struct {
        // The height is 115 plus 60 for each full five: 4 rewards stay at 115, 5 give 175, and 11
        // give 115 + 2 * 60 = 235, the same as 10.
        std::size_t rewards;
        float height;
    } heights[] = { { 0, 115 }, { 4, 115 }, { 5, 175 }, { 10, 235 }, { 11, 235 } };
    for (const auto& test : heights)
        EXPECT_EQ(WeekRankingRewardScene::rewardNodeHeight(test.rewards), test.height) << test.rewards;
    // rankFrom is left at its default here, so the title is the hall of fame's and rankTo plays no
    // part; once rankFrom is 11, both ends appear.
    RankingRewardModel bracket;
    bracket.rankTo = 50;
    EXPECT_EQ(WeekRankingRewardScene::bracketTitle(bracket), "殿堂入り　達成");
    bracket.rankFrom = 11;
    EXPECT_EQ(WeekRankingRewardScene::bracketTitle(bracket), "11位〜50位");

    // Opened first so that the reward list has a screen below it to return to.
    WeekRankingTopScene* top = openTop();
    ASSERT_NE(top, nullptr);
    auto* rewards = push<WeekRankingRewardScene>(WeekRankingRewardScene::scene());
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(waitFor([&rewards] { return rewards->getContent() != nullptr; }));
    // The hall of fame and the fixture's three brackets, in place order.
    const auto brackets = named(rewards->getContent(), WeekRankingRewardScene::kBracketName);
    // One for the hall of fame and three from the fixture.
    ASSERT_EQ(brackets.size(), 4u);
    EXPECT_NE(labelWith(brackets[0], "殿堂入り　達成"), nullptr);
    EXPECT_NE(labelWith(brackets[1], "1位〜10位"), nullptr);
    EXPECT_GT(brackets[0]->getPositionY(), brackets[1]->getPositionY());
    // The caution texts of the ranking answer.
    EXPECT_NE(labelWith(rewards->getContent(), "報酬について"), nullptr);
    rewards->callbackReturn();
    step(2);
    // The way back pops to the very scene that holds the top, not to a newly built one.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), top->getParent());

    // A failed fetch given up returns to the lobby.
    answerWith(WeekRankingRewardController::kPath, R"({"code":4242})");
    // The returned layer is not kept, because giving up the retry takes this screen off the stack.
    push<WeekRankingRewardScene>(WeekRankingRewardScene::scene());
    ASSERT_TRUE(giveUpRetry());
    ASSERT_TRUE(waitFor([this] { return m_lobbies == 1; }));
    // Both the reward list and the top below it are gone, and the lobby is the only scene left.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

} // namespace
