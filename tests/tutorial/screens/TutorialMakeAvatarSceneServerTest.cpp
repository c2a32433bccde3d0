// The avatar maker against the stand-in server, reached from the sex and
// speciality screens: the categories and hair tabs, picks that write the
// model, undo of the last three changes, the hidden menu, the way back,
// the name popup (accepted, an input error, a communication error), the
// voice popup, and "はい" tapped twice sending one avatar before the next
// step's screen; the outfit tour's teaser.

#include "tutorial/TutorialRunTest.h"

#include "avatar/data/AvatarVoice.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "equip/data/EquipmentOperation.h"
#include "profile/requests/MyStatusAvatarNameUpdate.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"
#include "tutorial/screens/TutorialAvatarPRScene.h"
#include "tutorial/screens/TutorialMakeAvatarScene.h"
#include "tutorial/screens/TutorialNameVoicePopups.h"
#include "tutorial/screens/TutorialSelectScenes.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace tutorialtest {
namespace {

using Edit = TutorialMakeAvatarEdit;
using Model = TutorialAvatarMakeModel;
using Part = EquipmentOperation::AppearanceParts;

class TutorialMakeAvatarSceneServerTest : public TutorialRunTest {
protected:
    TutorialMakeAvatarSceneServerTest()
        : TutorialRunTest(true)
    {
    }
    void SetUp() override
    {
        TutorialRunTest::SetUp();
        loadWholeGeneral();
    }
    void TearDown() override
    {
        // One test fills this singleton with its own voices; dropping it keeps them out of the
        // next test.
        AvatarVoiceList::delInstance();
        TutorialRunTest::TearDown();
    }

    // Asks the controller on each call, so the tests read the model as it is now and hold no
    // pointer across steps.
    static Model* making() { return TutorialController::getInstance()->getModel()->getTutorialAvatarMakeModel(); }

    // From the avatar-making step, the first sex and speciality, to the maker.
    static TutorialMakeAvatarScene* toMaker()
    {
        // Finishing this step is what leads to the sex screen. A screen that does not come gives
        // null, for the caller to assert on, because a fatal gtest assertion cannot stand in a
        // function that returns a value.
        start(id(Step::Adv2));
        if (!reaches(TutorialSelectSexScene::kName))
            return nullptr;
        step(40);
        press(engine::layout::findNodeByTag(runningChild<TutorialSelectSexScene>()->getLayout(), 136));
        if (!reaches(TutorialSelectSpecialityScene::kName))
            return nullptr;
        step(40);
        press(engine::layout::findNodeByTag(runningChild<TutorialSelectSpecialityScene>()->getLayout(), 119));
        if (!reaches(TutorialMakeAvatarScene::kName))
            return nullptr;
        step(40);
        return runningChild<TutorialMakeAvatarScene>();
    }
    static engine::Node* control(TutorialMakeAvatarScene* maker, int tag)
    {
        // Searches the direct children of select_base alone, so a tag used deeper in the layout is
        // not found here.
        return engine::layout::findNodeByName(maker->getLayout(), "select_base")->getChildByTag(tag);
    }
    // The index is a place in the list now shown, so it changes its meaning with the category and
    // the tab. A missing cell fails the test, but the assertion leaves just this helper.
    static void pickAt(TutorialMakeAvatarScene* maker, std::size_t index)
    {
        engine::Node* cell = engine::layout::findNodeByName(maker->getTable(), "item_" + std::to_string(index));
        ASSERT_TRUE(cell) << index;
        press(cell);
    }
    // Turns an equip id into its place in the current list and taps that cell. Skins are picked by
    // pickAt() instead, since the model keeps their image id and not an equip id.
    static void pick(TutorialMakeAvatarScene* maker, std::uint32_t equipId)
    {
        const auto& items = maker->getItems();
        for (std::size_t index = 0; index < items.size(); ++index)
            if (items[index]->getEquipId() == equipId)
                return pickAt(maker, index);
        FAIL() << "not listed: " << equipId;
    }
    // Steps the engine while it polls, as the popup's scene has to come up first. The result is
    // null when the wait runs out, so callers assert on it; a found popup gets thirty more steps
    // before it is used.
    template <class T> static T* waitPopup()
    {
        T* popup = nullptr;
        waitFor([&] {
            step();
            return (popup = childOf<T>(runningScene())) != nullptr;
        });
        step(30);
        return popup;
    }
};

TEST_F(TutorialMakeAvatarSceneServerTest, TheMakerEditsTheModelUndoesThreeChangesAndSendsOneAvatar)
{
    TutorialMakeAvatarScene* maker = toMaker();
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->getCategory(), Edit::Hair);
    EXPECT_EQ(maker->getItems().size(), 3u) << "every hair on the main tab";
    EXPECT_FALSE(maker->getUndoButton()->isEnabled());
    auto* name = engine::layout::childAs<engine::ui::Text>(control(maker, 130), { 131 });
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getString(), "ユウ");

    // A hair on the main tab: front, back and colour together; the sub tab
    // lists that colour alone. (The face drawn before is the generator's.)
    const Model::Appearance drawn = making()->getEquipIdData();
    // The generator's face differs from run to run, and picking the hair already worn would add no
    // undo entry. A drawn 103 gives 101, and any other drawn hair gives 103.
    const std::uint32_t hair = drawn.at(Part::HairFront) == 103u ? 101u : 103u;
    pick(maker, hair);
    EXPECT_EQ(making()->getEquipIdData()[Part::HairFront], hair);
    EXPECT_EQ(making()->getEquipIdData()[Part::HairBack], hair);
    EXPECT_TRUE(maker->getUndoButton()->isEnabled());
    maker->tabTouchEvent(2);
    // The colour's list depends on the hair picked above: 103 is alone in its colour, while 101
    // shares its colour with one more.
    ASSERT_EQ(maker->getItems().size(), hair == 103u ? 1u : 2u);
    pick(maker, hair);
    EXPECT_EQ(maker->getEdit().undoDepth(), 1u) << "the part in use adds no undo entry";

    // Hidden, the category buttons do nothing.
    maker->viewMenuChange();
    press(control(maker, Edit::Mouth));
    EXPECT_EQ(maker->getCategory(), Edit::Hair);
    // The same call switches the menu both ways; without this second one the tap on the skin
    // category would be ignored as the mouth's was.
    maker->viewMenuChange();
    press(control(maker, Edit::Skin));
    ASSERT_EQ(maker->getCategory(), Edit::Skin);
    ASSERT_EQ(maker->getItems().size(), 3u);
    // Takes the first skin unless it is the drawn one, then the second. The change must be a real
    // one, or the undo count below would come out one short.
    const std::size_t other = maker->getItems()[0]->getImgId() == drawn.at(Part::Skin) ? 1 : 0;
    const std::uint32_t skin = maker->getItems()[other]->getImgId();
    pickAt(maker, other);
    EXPECT_EQ(making()->getEquipIdData()[Part::Skin], skin) << "the skin record's image id";

    // Hair and skin made two entries, and each random tap adds one more, which makes four changes
    // for three places.
    press(control(maker, TutorialMakeAvatarScene::kRandomTag));
    press(control(maker, TutorialMakeAvatarScene::kRandomTag));
    EXPECT_EQ(maker->getEdit().undoDepth(), 3u) << "the fourth change pushes out the oldest";
    // The undos take back the second random face, the first one and then the skin. The hair's own
    // entry was pushed out, so the picked hair stays while the skin returns to the drawn one.
    for (int undo = 0; undo < 3; ++undo)
        press(maker->getUndoButton());
    EXPECT_FALSE(maker->getUndoButton()->isEnabled());
    // The mask covers the button fully once nothing is left to undo.
    EXPECT_EQ(maker->getUndoMask()->getOpacity(), 255);
    EXPECT_EQ(making()->getEquipIdData()[Part::HairFront], hair) << "back to the first change";
    EXPECT_EQ(making()->getEquipIdData()[Part::Skin], drawn.at(Part::Skin));

    // The way back keeps the model's choices.
    press(maker->getChildByName("back"));
    ASSERT_TRUE(reaches(TutorialSelectSpecialityScene::kName));
    step(40);
    // The same speciality as in toMaker(), so the maker opens again under the same choices.
    press(engine::layout::findNodeByTag(runningChild<TutorialSelectSpecialityScene>()->getLayout(), 119));
    ASSERT_TRUE(reaches(TutorialMakeAvatarScene::kName));
    step(40);
    // The maker was left and opened again, so the earlier pointer must not be used from here on.
    maker = runningChild<TutorialMakeAvatarScene>();
    ASSERT_TRUE(maker);

    // "次へ", then "はい" twice: one avatar, then the next step.
    press(maker->getChildByName("next"));
    PopupBaseScene* check = waitPopup<PopupBaseScene>();
    ASSERT_TRUE(check);
    auto* frame = dynamic_cast<PopupBase*>(check->getPopupNode());
    ASSERT_TRUE(frame);
    // A copy taken before the confirmation, so the request is compared with the choices as they
    // stood when "はい" was tapped.
    const Model::Appearance made = making()->getEquipIdData();
    engine::Node* yes = frame->getYesButton();
    ASSERT_TRUE(yes);
    doubleTapTag(yes->getParent(), yes->getTag());
    // The confirmation runs as a scene of its own, so leaving the maker's name is not enough: both
    // names must be gone before the next step's screen is up and the requests can be counted.
    ASSERT_TRUE(waitFor([] {
        step();
        return runningName() != TutorialMakeAvatarScene::kName && runningName() != "TutorialMakeAvatarCheckPopup";
    }));
    ASSERT_EQ(httpLog(TutorialMakeAvatarUpdateConnect::kPath).size(), 1u);
    const VariantMap sent = ServerResponse::getMap(postedParams(TutorialMakeAvatarUpdateConnect::kPath), "avatar_data");
    // A field missing from the request reads as 0, which matches no hair of this test, so it fails
    // here too.
    EXPECT_EQ(ServerResponse::getIVal(sent, "hair_front", 0), static_cast<int>(made.at(Part::HairFront)));
    EXPECT_EQ(ServerResponse::getIVal(sent, "skin", 0), static_cast<int>(made.at(Part::Skin)));
}

TEST_F(TutorialMakeAvatarSceneServerTest, TheNamePopupKeepsWhatTheServerTakesAndTheVoicePopupOnlyTheModel)
{
    TutorialMakeAvatarScene* maker = toMaker();
    ASSERT_TRUE(maker);

    // An input error keeps the name popup under its notice.
    press(control(maker, TutorialMakeAvatarScene::kNameButtonTag));
    TutorialNamePopup* popup = waitPopup<TutorialNamePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getText(), "ユウ");
    // Hands the emptied text straight to the popup's change handler, without the keyboard; the
    // update then works on the empty name.
    popup->onMyEditBoxTextChanged(popup->getEditBox(), "");
    popup->callbackUpdate(nullptr);
    TutorialNameInputErr* error = waitPopup<TutorialNameInputErr>();
    ASSERT_TRUE(error);
    // Searches for the sentence within the label, so other text around it does not matter.
    EXPECT_NE(error->getMessageLabel()->getString().find("アバター名が入力されていません"), std::string::npos)
        << error->getMessageLabel()->getString();
    error->callbackSelect(nullptr);
    ASSERT_TRUE(reaches(TutorialNamePopup::kName));

    // A code the client does not know offers the retry of the same name; then it is taken.
    popup = childOf<TutorialNamePopup>(runningScene());
    // The notice ran over the popup, so it is taken anew from the running scene before the next
    // name goes in.
    popup->onMyEditBoxTextChanged(popup->getEditBox(), "リオ");
    scriptAnswer(MyStatusAvatarNameUpdate::kPath, R"({"code": 900})");
    popup->callbackUpdate(nullptr);
    PopupError* retry = waitForPopup();
    ASSERT_TRUE(retry);
    retry->callbackYes(nullptr);
    ASSERT_TRUE(reaches(TutorialMakeAvatarScene::kName));
    EXPECT_EQ(making()->getAvatarName(), "リオ");
    auto* name = engine::layout::childAs<engine::ui::Text>(control(maker, 130), { 131 });
    EXPECT_EQ(name->getString(), "リオ");
    const auto sent = httpLog(MyStatusAvatarNameUpdate::kPath);
    ASSERT_GE(sent.size(), 2u);
    // Reads the last request, the retry, to show that it repeats the typed name and not the old
    // one.
    EXPECT_EQ(ServerResponse::getString(postedParams(MyStatusAvatarNameUpdate::kPath, sent.size() - 1), "name", ""), "リオ");

    // The voice popup lists the sex's voices; "決定" keeps the tapped one.
    AvatarVoiceList::getInstance()->setList({ { "1", VariantMap { { "voice_id", 1 }, { "sex_id", 1 }, { "name", "元気" } } },
        { "2", VariantMap { { "voice_id", 2 }, { "sex_id", 1 }, { "name", "クール" } } },
        { "11", VariantMap { { "voice_id", 11 }, { "sex_id", 2 }, { "name", "明るい" } } } });
    press(control(maker, TutorialMakeAvatarScene::kVoiceTag));
    TutorialVoicePopup* voices = waitPopup<TutorialVoicePopup>();
    ASSERT_TRUE(voices);
    // toMaker() chose the first sex, so of the three voices set above the two with sex_id 1 get a
    // button.
    EXPECT_TRUE(voices->getVoiceButton(1));
    EXPECT_TRUE(voices->getVoiceButton(2));
    EXPECT_FALSE(voices->getVoiceButton(11)) << "the other sex's voice";
    EXPECT_FALSE(voices->isChangeEnabled()) << "until a voice is tapped";
    auto* caption = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(voices->getPopupNode(), "caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getString(), "ボイスを選択してください");
    EXPECT_FLOAT_EQ(caption->getTTFConfig().fontSize, 16);
    EXPECT_FLOAT_EQ(caption->getPositionY(), voices->getPopupNode()->getContentSize().height * 0.2f);
    // The tap marks the voice and enables the change; the change then writes the marked voice to
    // the model, so the order matters.
    voices->callbackSelect(voices->getVoiceButton(2));
    voices->callbackChange();
    ASSERT_TRUE(reaches(TutorialMakeAvatarScene::kName));
    EXPECT_EQ(making()->getVoice(), 2u);
}

TEST_F(TutorialMakeAvatarSceneServerTest, TheNameBoxTakesFiveCharactersPastTheLongestNameAndTheServerJudgesTheLength)
{
    TutorialMakeAvatarScene* maker = toMaker();
    ASSERT_TRUE(maker);
    press(control(maker, TutorialMakeAvatarScene::kNameButtonTag));
    TutorialNamePopup* popup = waitPopup<TutorialNamePopup>();
    ASSERT_TRUE(popup);
    const Define define = DefineUtil::getDefine();
    // The box allows five characters more than the longest name, so a name that is too long can
    // still reach the server. A longest name of 8, say, would give a limit of 13.
    const int limit = define.DEF_USER_NAME_LENGTH_MAX + 5;
    engine::ui::EditBox* box = popup->getEditBox()->getEditBox();
    EXPECT_EQ(box->getMaxLength(), limit);

    // Wide characters count one each; a paste running past the limit is cut there, later typing is dropped.
    std::string typed;
    // Three characters more than the limit, typed behind the two of "ユウ" already in the box. With
    // a limit of 13, 16 are typed and 11 of them fit.
    for (int i = 0; i < limit + 3; ++i)
        typed += "あ";
    box->openKeyboard();
    box->insertText(typed);
    // The box is full by now, so this differing character would show up in the text if typing past
    // the limit still got in.
    box->insertText("い");
    box->sendReturn();
    std::string kept;
    // The two characters of "ユウ" count towards the limit, which leaves limit - 2 places for the
    // typed ones.
    for (int i = 0; i < limit - 2; ++i)
        kept += "あ";
    EXPECT_EQ(popup->getText(), "ユウ" + kept);

    // The box lets a too long name through; the server's length error names the bounds and keeps the popup.
    scriptAnswer(MyStatusAvatarNameUpdate::kPath,
        "{\"code\": " + std::to_string(DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_OVER_WORD) + "}");
    popup->callbackUpdate(nullptr);
    TutorialNameInputErr* error = waitPopup<TutorialNameInputErr>();
    ASSERT_TRUE(error);
    // The expected bounds come from the same definitions as the limit, so changed lengths need no
    // change here.
    EXPECT_NE(error->getMessageLabel()->getString().find("アバター名は" + std::to_string(define.DEF_USER_NAME_LENGTH_MIN)
                  + "〜" + std::to_string(define.DEF_USER_NAME_LENGTH_MAX) + "文字で入力してください"),
        std::string::npos)
        << error->getMessageLabel()->getString();
    const auto sent = httpLog(MyStatusAvatarNameUpdate::kPath);
    ASSERT_FALSE(sent.empty());
    // The whole text went out, as long as the box allowed; the client did not shorten it to the
    // longest name first.
    EXPECT_EQ(ServerResponse::getString(postedParams(MyStatusAvatarNameUpdate::kPath, sent.size() - 1), "name", ""),
        "ユウ" + kept);
    error->callbackSelect(nullptr);
    ASSERT_TRUE(reaches(TutorialNamePopup::kName));
    EXPECT_EQ(making()->getAvatarName(), "ユウ") << "a refused name stays out of the model";
}

TEST_F(TutorialMakeAvatarSceneServerTest, TheOutfitToursTeaserShowsItsPictureAndItsCloseButtonPopsIt)
{
    // A named scene lies underneath, so that closing the teaser has something to return to and the
    // return can be seen by its name.
    engine::Director::getInstance()->replaceScene(named("UnderScene"));
    step(2);
    // Created through the scene table and not by the class itself, so the table's entry for this
    // screen is tested as well.
    engine::Scene* teaser = SceneTable::create(SceneTable::Screen::TutorialAvatarPR);
    ASSERT_TRUE(teaser);
    engine::Director::getInstance()->pushScene(teaser);
    auto* popup = waitPopup<TutorialAvatarPRScene>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(runningName(), TutorialAvatarPRScene::kName);
    auto* frame = dynamic_cast<PopupBase*>(popup->getPopupNode());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->getCloseButton());
    press(frame->getCloseButton());
    // The scene below comes back because the close button pops the teaser; nothing else in the
    // test leaves it.
    EXPECT_TRUE(reaches("UnderScene"));
}

} // namespace
} // namespace tutorialtest
