// The equipment lesson's hub and power-up lesson against the stand-in
// server: the whole way from the hub's introduction through the guided
// choice of the lesson's items, its confirmation, power-up and closing
// pointer to the closing talk, its report and the normal hub, without a step
// machine or a key lock left behind; only the lifted node taking a tap; the
// skips; the shortcut when the script has nothing to lift; and the declined
// retries that end in the lobby instead of a held screen.

#include "equip/EquipScreensTestEnv.h"

#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTalkSteps.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/TutorialEquipLessonTop.h"
#include "tutorial/lessons/TutorialEquipPowerupLesson.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "avatar/NpcMessageWindow.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Used both to read the log of reports and to script the report's failure.
constexpr const char* kReportPath = "tutorial/tutorial_each_update_common.php";

// Plays the lesson as a player would, by pressing nodes and tapping through talks.
// toMaterialSelect() and guideThroughPowerup() build on each other and carry the guided part, and
// the tests add the ways in and out around them. Scenes are recognised by name, and requests are
// counted in the server's log.
class TutorialEquipLessonScreensServerTest : public tutorialtest::TutorialTalkSteps<equiptest::EquipScreensTestEnv> {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // Drops the texts held in the process-wide manager, so that a test does not run on those
        // an earlier one has loaded.
        TutorialTextManager::delInstance();
        // The lobby is replaced by an empty scene that carries just its name, which is enough for
        // the tests to see that a declined retry ended there.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            MyScene* scene = MyScene::create();
            scene->setName("LobbyScene");
            return static_cast<engine::Scene*>(scene);
        });
    }
    void TearDown() override
    {
        // The builder is static and would otherwise give later tests the empty lobby.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        TutorialTextManager::delInstance();
        EquipScreensTestEnv::TearDown();
    }

    static std::string runningName()
    {
        engine::Scene* scene = runningScene();
        // An empty name stands for no running scene, so the comparisons in the waits need no null
        // check.
        return scene ? scene->getName() : "";
    }

    static bool stepUntil(const std::function<bool()>& predicate)
    {
        // The director is stepped before each look, so scene changes and animations go on while
        // the test waits for an answer.
        return waitFor([&] {
            step();
            return predicate();
        });
    }

    static void skipTalk()
    {
        // This helper hides the inherited one of the same name. The qualified call reaches that
        // one, and without it the helper would call itself.
        TutorialTalkSteps::skipTalk();
        step(5);
    }

    static void open(engine::Scene* scene)
    {
        // A failed assertion leaves only this helper. The calling test goes on, and its own checks
        // have to stop it.
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
    }

    static bool owns(std::uint32_t uid)
    {
        return !Database::getInstance()->selectQuery("select u_id from user_equip where u_id=" + std::to_string(uid)).empty();
    }

    template <class Screen> static Screen* screenOf()
    {
        // The predicate accepts the first node of the wanted type. The result is null when the
        // running scene has none, so the call can be polled while scenes change.
        return findBelow<Screen>(runningScene(), [](Screen*) { return true; });
    }

    static void declineError()
    {
        // The popup appears only after the failing answer has come back, so it is awaited before
        // it is declined.
        ASSERT_TRUE(stepUntil([] { return topPopup<PopupError>() != nullptr; }));
        topPopup<PopupError>()->callbackNo(nullptr);
        step(3);
    }

    static std::int64_t reportedFlag(std::size_t index)
    {
        // The default -1 keeps a report without an id from passing as some lesson's flag.
        return ServerResponse::getIVal(postedParams(kReportPath, index), "each_id", -1);
    }

    // A node counts as lifted when its global z order reaches the floating layer. A null node
    // counts as not lifted, so a check that something is not lifted has to make sure elsewhere
    // that the node exists.
    static bool lifted(const engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }

    // Looks the lesson up anew on each call and gives null once another scene runs.
    static TutorialEquipPowerupScene* lesson() { return screenOf<TutorialEquipPowerupScene>(); }

    static engine::Node* headerReturn()
    {
        // Null when there is no lesson or no header of the expected type, so callers get a null
        // node instead of a crash.
        auto* header = lesson() ? dynamic_cast<HeaderEx*>(lesson()->getChildByTag(TutorialEquipPowerupScene::kHeaderTag)) : nullptr;
        return header ? header->getHeaderTitle()->getReturn() : nullptr;
    }

    // Section 1's talk through to the base's tap, on the lesson's two items.
    static void toMaterialSelect()
    {
        // Both the screen and its talk are awaited, because the scene is there before its guide
        // begins to speak.
        ASSERT_TRUE(stepUntil([] { return lesson() && talk(); }));
        auto* screen = lesson();
        ASSERT_EQ(screen->getSection(), TutorialEquipPowerupScene::BaseSelect);
        EXPECT_TRUE(lifted(screen->getBaseThumb()));
        talkThrough();
        EXPECT_EQ(screen->getNewArrow(), nullptr);
        // Both thumbs must exist before the lift is compared, since a missing material thumb would
        // pass as not lifted.
        ASSERT_TRUE(screen->getBaseThumb() && screen->getMaterialThumb());
        EXPECT_TRUE(lifted(screen->getBaseThumb()));
        EXPECT_FALSE(lifted(screen->getMaterialThumb()));
        // Under the dimming the material and the header's return take no tap.
        press(screen->getMaterialThumb());
        press(headerReturn());
        step(3);
        // The presses under the dimming must leave the same screen in the same section. The base
        // uid of -1 shows that nothing has been selected.
        ASSERT_EQ(lesson(), screen);
        EXPECT_EQ(screen->getSection(), TutorialEquipPowerupScene::BaseSelect);
        EXPECT_EQ(screen->getSelection().getBaseUid(), -1);
        // The base is the one lifted node. Its tap takes the section on to the material and moves
        // the lift across to the other thumb.
        press(screen->getBaseThumb());
        ASSERT_EQ(screen->getSection(), TutorialEquipPowerupScene::MaterialSelect);
        EXPECT_EQ(screen->getSelection().getBaseUid(), static_cast<std::int32_t>(screen->getModel()->getBaseEquipUid()));
        EXPECT_TRUE(lifted(screen->getMaterialThumb()));
        EXPECT_FALSE(lifted(screen->getBaseThumb()));
    }

    // From the material's tap to the confirmation's yes.
    static void guideThroughPowerup()
    {
        toMaterialSelect();
        auto* screen = lesson();
        ASSERT_TRUE(screen);
        // The base, now under the dimming, takes no second tap, so the section stays as it is.
        press(screen->getBaseThumb());
        EXPECT_EQ(screen->getSection(), TutorialEquipPowerupScene::MaterialSelect);
        press(screen->getMaterialThumb());
        ASSERT_EQ(screen->getSection(), TutorialEquipPowerupScene::SupplementMsg);
        // The selection holds exactly the lesson's material, so nothing else can be used up by the
        // power-up.
        EXPECT_EQ(screen->getSelection().getMaterials(), std::vector<std::uint32_t> { screen->getModel()->getMaterialEquipUid() });
        EXPECT_TRUE(lifted(screen->getMessageFrame()));
        // The notes keep the message frame lifted until they are read through. After that the
        // section moves on and the frame sinks back.
        talkThrough();
        ASSERT_EQ(screen->getSection(), TutorialEquipPowerupScene::DicideSelect);
        EXPECT_FALSE(lifted(screen->getMessageFrame()));
        engine::Node* button = screen->getEnabledPowerupButton();
        ASSERT_TRUE(button);
        // It is the button's parent that is lifted, not the button, so the check goes one level
        // up.
        EXPECT_TRUE(lifted(button->getParent()));
        EXPECT_EQ(button->getName(), "Parts/Equipment/Strengthening/ButtonStrengtheningOn.png") << "no campaign in the lesson";
        // The chosen material is under the dimming again.
        press(screen->getMaterialThumb());
        // The tap on the chosen material must not remove it again, as a second tap on a selected
        // item might.
        EXPECT_EQ(screen->getSelection().getMaterials().size(), 1u);
        press(button);
        ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialEquipPowerupPaymaster"; }));
        // The confirmation gets thirty steps to finish opening before its buttons are examined and
        // pressed.
        step(30);
        auto* confirm = screenOf<TutorialEquipPowerupPaymaster>();
        ASSERT_TRUE(confirm && confirm->getYesButton());
        EXPECT_TRUE(lifted(confirm->getYesButton()));
        // No way back from the lesson's confirmation.
        press(engine::layout::findNodeByName(confirm, "nButton"));
        step(10);
        ASSERT_EQ(runningName(), "TutorialEquipPowerupPaymaster");
        // Up to this point nothing has been sent. The yes pressed next is what sends the power-up,
        // and the callers wait for its post.
        EXPECT_TRUE(httpLog(TutorialEquipPowerupConnect::kPath).empty());
        press(confirm->getYesButton());
    }
};

TEST_F(TutorialEquipLessonScreensServerTest, TheLessonLeadsFromTheHubThroughThePowerupToTheNormalHub)
{
    // A campaign running meanwhile.
    ASSERT_TRUE(EquipmentPowerupRate::writeData(2.0f));
    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson));
    auto* hub = screenOf<TutorialEquipTopScene>();
    ASSERT_TRUE(hub);
    talkThrough();
    ASSERT_TRUE(hub->getModel());
    // The uids are copied now, because the hub and its model are left behind when the lesson's
    // scene opens.
    const std::uint32_t base = hub->getModel()->getBaseEquipUid();
    const std::uint32_t material = hub->getModel()->getMaterialEquipUid();
    EXPECT_TRUE(owns(base) && owns(material));
    // The tappable button is a copy placed on the overlay's layer, so it is looked up there by
    // name and not among the hub's own nodes.
    engine::Node* copy = hub->getOverlay().layer->getChildByName(TutorialEquipTopScene::kPowerupCopyName);
    ASSERT_TRUE(copy);
    press(copy);
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialEquipPowerupScene"; }));
    guideThroughPowerup();
    ASSERT_TRUE(stepUntil([] { return httpLog(TutorialEquipPowerupConnect::kPath).size() == 1; }));
    // The post must name the two items that the start gave to the hub, which shows that the model
    // reached the lesson unchanged.
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEquipPowerupConnect::kPath), "base_id", ""), std::to_string(base));
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEquipPowerupConnect::kPath), "material_list", ""),
        std::to_string(material));
    // The answer plays the staging, then the lesson's result, whose close opens the closing form.
    ASSERT_TRUE(stepUntil([] { return runningName() == "EquipPowerupAnimPlayScene"; }));
    // The staging's end, as its motion reports it.
    findBelow<EquipPowerupAnimPlayScene>(runningScene(), [](auto*) { return true; })->endCallback(nullptr);
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialEquipPowerupResult"; }));
    auto* result = screenOf<TutorialEquipPowerupResult>();
    ASSERT_TRUE(result);
    result->selectConfirm(nullptr);
    // The result is closed twice in a row. The lesson must still arrive at its closing form, with
    // a single power-up in the log.
    result->selectConfirm(nullptr);
    // The same scene class is used for the guided part and for the closing form, so the section
    // has to be checked as well as the type.
    ASSERT_TRUE(stepUntil([] {
        auto* lesson = screenOf<TutorialEquipPowerupScene>();
        return lesson && lesson->getSection() == TutorialEquipPowerupScene::AnimeEnd && talk();
    }));
    EXPECT_EQ(httpLog(TutorialEquipPowerupConnect::kPath).size(), 1u);
    // The base survives the power-up and the material is used up, in contrast to the check made on
    // the hub, where both were owned.
    EXPECT_TRUE(owns(base));
    EXPECT_FALSE(owns(material));
    talkThrough();
    auto* lesson = screenOf<TutorialEquipPowerupScene>();
    ASSERT_TRUE(lesson);
    auto* header = dynamic_cast<HeaderEx*>(lesson->getChildByTag(TutorialEquipPowerupScene::kHeaderTag));
    ASSERT_TRUE(header);
    engine::Node* back = header->getHeaderTitle()->getReturn();
    ASSERT_TRUE(back);
    // At the end the header's return is the lifted node. Earlier in the lesson it lay under the
    // dimming and took no tap.
    EXPECT_GE(back->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
    header->getHeaderTitle()->callbackReturn(back);
    ASSERT_TRUE(stepUntil([] { return screenOf<TutorialEquipTopScene>() != nullptr; }));
    // The return leads to the hub's closing section and not back to its introduction, so the
    // lesson does not start over.
    EXPECT_EQ(screenOf<TutorialEquipTopScene>()->getSection(), TutorialEquipTopScene::Closing);
    talkThrough();
    ASSERT_TRUE(stepUntil([] { return runningName() == "EquipTopScene"; }));
    // Reading the closing talk through sends one report, with the flag that the define table gives
    // for this lesson.
    ASSERT_EQ(httpLog(kReportPath).size(), 1u);
    EXPECT_EQ(reportedFlag(0), DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIPMENT_POWERUP);
    EXPECT_EQ(httpLog(TutorialEquipPowerupConnect::kPath).size(), 1u);
    // The lesson after the beginning tutorial leaves no step machine and no key lock behind.
    EXPECT_FALSE(TutorialController::hasInstance());
    EXPECT_FALSE(MySceneManager::getInstance()->getKeyLockFlg());
}

TEST_F(TutorialEquipLessonScreensServerTest, SkippingTheIntroductionOpensTheLessonAndSkippingTheClosingStillReports)
{
    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson));
    auto* hub = screenOf<TutorialEquipTopScene>();
    ASSERT_TRUE(hub);
    skipTalk();
    ASSERT_TRUE(stepUntil([] { return lesson() && talk(); }));
    EXPECT_EQ(lesson()->getSection(), TutorialEquipPowerupScene::BaseSelect);
    // Skipping the introduction only moves on to the lesson. The items are not powered up yet,
    // unlike a skip within the lesson itself.
    EXPECT_TRUE(httpLog(TutorialEquipPowerupConnect::kPath).empty());

    // The closing section is opened directly, as it needs neither a lesson played before it nor a
    // model.
    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Closing));
    skipTalk();
    ASSERT_TRUE(stepUntil([] { return runningName() == "EquipTopScene"; }));
    EXPECT_EQ(httpLog(kReportPath).size(), 1u);
}

// Declining a retry never leaves the player on a held screen.
TEST_F(TutorialEquipLessonScreensServerTest, DeclinedRetriesEndInTheLobbyAndAFailedReportStillOpensTheHub)
{
    // A row names the path that is made to fail, the screen that sends the request and the scene
    // where the declined retry must end. The scene comes from a function, so that it is built only
    // after the failure has been scripted.
    struct Case {
        const char* name;
        const char* path;
        std::function<engine::Scene*()> open;
        const char* end;
    };
    // Three of the failures end in the lobby, because the lesson cannot go on without its items,
    // its texts or its result. The report is different: the lesson is already over, so the normal
    // hub opens all the same.
    const std::vector<Case> cases {
        { "the start", TutorialEquipPowerupStart::kPath, [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson); },
            "LobbyScene" },
        { "the texts", "tutorial/text/tutorial_text_download.php",
            [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson); }, "LobbyScene" },
        { "the power-up", TutorialEquipPowerupConnect::kPath,
            [] {
                // The reference keeps the new model alive while the scene is being made from it.
                const engine::RefPtr<TutorialEquipChangeModel> model(TutorialEquipChangeModel::create(
                    VariantMap { { "base_equip_uid", 14 }, { "material_equip_uid", 13 } }));
                // The shortcut form sends the power-up by itself, so this case needs no taps
                // before the error popup.
                return TutorialEquipPowerupScene::scene(TutorialEquipPowerupScene::Shortcut, model.get());
            },
            "LobbyScene" },
        { "the report", kReportPath, [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Closing); }, "EquipTopScene" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unknown code 555 makes the request fail and raise the error popup that is declined
        // below.
        scriptAnswer(c.path, R"({"code": 555})");
        open(c.open());
        declineError();
        ASSERT_TRUE(stepUntil([&] { return runningName() == c.end; }));
    }
}

// A skip of either of the lesson's talks powers up the two items at once,
// with no confirmation.
TEST_F(TutorialEquipLessonScreensServerTest, SkippingTheLessonsTalksPowersUpAtOnce)
{
    // The two cases differ only in how far the lesson is played before the skip.
    struct Case {
        const char* name;
        std::function<void()> toTalk;
    };
    const std::vector<Case> cases {
        { "the items' talk", [] { ASSERT_TRUE(stepUntil([] { return lesson() && talk(); })); } },
        { "the notes' talk",
            [] {
                // The notes' talk is reached by really choosing the base and the material, so this
                // skip happens with both items already selected.
                toMaterialSelect();
                press(lesson()->getMaterialThumb());
                ASSERT_EQ(lesson()->getSection(), TutorialEquipPowerupScene::SupplementMsg);
            } },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson));
        talkThrough();
        // The hub's copy of the button opens the lesson with the model from the start request, so
        // both cases work on the items the server handed out.
        press(screenOf<TutorialEquipTopScene>()->getOverlay().layer->getChildByName(TutorialEquipTopScene::kPowerupCopyName));
        cases[i].toTalk();
        skipTalk();
        bool confirmed = false;
        ASSERT_TRUE(stepUntil([&] {
            // The flag gathers over all the steps, because a confirmation that opened and closed
            // on the way would no longer be seen at the end.
            confirmed = confirmed || runningName() == "TutorialEquipPowerupPaymaster";
            return runningName() == "EquipPowerupAnimPlayScene";
        }));
        EXPECT_FALSE(confirmed);
        // The log is not emptied between the cases, so the first expects one post and the second
        // two.
        EXPECT_EQ(httpLog(TutorialEquipPowerupConnect::kPath).size(), i + 1);
    }
}

// With nothing to lift the lesson goes on as its shortcut: its items not
// among the rows, or the power-up button off (the fixture's avatar has no
// gold). The stand-in refuses items that are not the lesson's; the declined
// retry ends in the lobby.
TEST_F(TutorialEquipLessonScreensServerTest, WithNothingToLiftTheLessonPowersUpAtOnce)
{
    // The guided mark tells whether the lesson can still lift its items. If it can, the test has
    // to play up to the notes before the shortcut sets in.
    struct Case {
        const char* name;
        std::uint32_t base, material;
        bool guided;
    };
    // Items 777 and 778 are not among the avatar's rows, so there is no thumb to lift from the
    // outset. Items 14 and 13 are there, and the lesson fails to find a usable button only after
    // the notes.
    const Case cases[] {
        { "items not owned", 777, 778, false },
        { "no gold for the button", 14, 13, true },
    };
    // The lesson's texts, from the hub's start.
    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson));
    // A visible talk shows that the texts have been loaded. The lessons below are opened without
    // the hub and draw on them.
    ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "hp": 300, "sp": 50, "money": 0})")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count before each case gives both the expected size afterwards, one more, and the
        // index of the new post, as the log runs on across the cases.
        const std::size_t sent = httpLog(TutorialEquipPowerupConnect::kPath).size();
        const engine::RefPtr<TutorialEquipChangeModel> model(TutorialEquipChangeModel::create(
            VariantMap { { "base_equip_uid", static_cast<int>(c.base) }, { "material_equip_uid", static_cast<int>(c.material) } }));
        // The full form is asked for, so the move to the shortcut is the lesson's own decision and
        // not the caller's.
        open(TutorialEquipPowerupScene::scene(TutorialEquipPowerupScene::Full, model.get()));
        if (c.guided) {
            toMaterialSelect();
            press(lesson()->getMaterialThumb());
            talkThrough();
        }
        ASSERT_TRUE(stepUntil([&] { return httpLog(TutorialEquipPowerupConnect::kPath).size() == sent + 1; }));
        EXPECT_NE(runningName(), "TutorialEquipPowerupPaymaster");
        // The post carries the uids of the given model even when no row matches them, so 777 is
        // sent as it stands.
        EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEquipPowerupConnect::kPath, sent), "base_id", ""),
            std::to_string(c.base));
        declineError();
        ASSERT_TRUE(stepUntil([] { return runningName() == "LobbyScene"; }));
    }
}

TEST_F(TutorialEquipLessonScreensServerTest, OnlyTheTwoSectionsMakeAHub)
{
    // No hub is made for these section values, which include 0 and 255, the two ends of the 8-bit
    // range. The cast to int makes a failure print a number instead of a character.
    for (std::uint8_t section : { 0, 2, 4, 255 })
        EXPECT_EQ(TutorialEquipTopScene::create(section), nullptr) << int(section);
}

} // namespace
