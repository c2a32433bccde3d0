// The status menu and what it opens, against the stand-in server: the menu's
// buttons, marks and rebuilds, the birthday visibility (sent only when it
// changed), the name and comment changes (sent as the server reads them,
// unwound to the menu, an input error back in the edit popup with the text),
// and the slot-release notice (shown only after its read mark, closed when
// the mark fails).

#include "profile/ProfileServerTestEnv.h"

#include "profile/requests/BirthDayViewChengeConnect.h"
#include "profile/requests/MyStatusDownloadVoice.h"
#include "profile/screens/EmphaisCheckPopup.h"
#include "profile/screens/MyStatusAvatarSettingPopup.h"
#include "profile/screens/MyStatusBirthDaySettingPopup.h"
#include "profile/screens/MyStatusTextChange.h"
#include "profile/screens/MyStatusVoiceChange.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/AvatarVoice.h"
#include "avatar/data/UserAvatar.h"
#include "battle/view/BattleAvatarVoice.h"
#include "core/Str.h"
#include "core/ServerResponse.h"
#include "core/SharedEvents.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/MyScene.h"
#include "ui/MyStatusInputErrorPopup.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/EventListenerCustom.h"
#include "engine/Label.h"
#include "engine/Menu.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// Tests run as the host player with a known stored avatar, on top of a scene named
// MyStatusStandIn. Popups are pushed over that scene, so seeing its name again tells a test that
// they have all closed. Screens that change on a server answer are waited for by name; those that
// change at once get a fixed number of frames.
class StatusMenuServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        as(kHostOwn, kHostAvatar);
        // These are the values the later checks start from: the name Mira must survive a refused
        // change, and birth_view_flg is overwritten case by case in the birthday test.
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) },
            { "own_id", std::to_string(kHostOwn) }, { "name", std::string("Mira") }, { "rank", std::string("7") },
            { "comment", std::string("こんにちは") }, { "birth_view_flg", std::string("1") } }));
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return standIn("LobbyStandIn"); });
        SceneTable::setBuilder(SceneTable::Screen::HaveItemList, [] { return standIn("HaveItemListStandIn"); });
        engine::Director::getInstance()->pushScene(standIn("MyStatusStandIn"));
        frames(1);
    }
    void TearDown() override
    {
        // The voice list outlives the popup that filled it. Dropping it lets the test for a
        // missing list start without one.
        AvatarVoiceList::delInstance();
        engine::Director::getInstance()->popToRootScene();
        frames(1);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::HaveItemList, nullptr);
        ProfileServerTestEnv::TearDown();
    }

    // A fatal assertion in a helper leaves only the helper, so callers check the running scene
    // themselves after a push.
    static void push(MyScene* scene)
    {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        frames(2);
    }
    // For screens that appear after a server answer, where the number of frames is not known
    // beforehand.
    static bool reaches(const std::string& name)
    {
        return waitFor([&] { return runningName() == name; });
    }
    static void popTop()
    {
        engine::Director::getInstance()->popScene();
        frames(3);
    }
    static MyStatusAvatarSettingPopup* openMenu()
    {
        push(MyStatusAvatarSettingPopup::scene(nullptr));
        return running<MyStatusAvatarSettingPopup>();
    }
};

TEST_F(StatusMenuServerTest, theMenuHasSevenButtonsAndAHiddenEighthAndRebuildsAfterEachAction)
{
    MyStatusAvatarSettingPopup* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (int tag = 1; tag <= 7; ++tag) {
        auto* item = dynamic_cast<engine::MenuItem*>(menu->getButton(tag));
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_TRUE(item->isVisible()) << tag;
    }
    // The eighth entry exists but is hidden and is no menu item, so it cannot be activated the way
    // the other seven can.
    engine::Node* eighth = menu->getButton(8);
    ASSERT_NE(eighth, nullptr);
    EXPECT_FALSE(eighth->isVisible());
    EXPECT_EQ(dynamic_cast<engine::MenuItem*>(eighth), nullptr);
    // The mark on button 3 stands until the usual login time lesson is recorded as done, which
    // happens later in this test.
    EXPECT_TRUE(menu->hasCaution(3));
    EXPECT_FALSE(menu->hasCaution(8));

    // An action's screen closed unchanged still rebuilds the menu, whose
    // marks are read again: the lesson done meanwhile takes the mark away.
    struct Case {
        int tag;
        const char* screen;
    };
    const Case cases[] = { { 1, "MyStatusAvatarNameChangePopup" }, { 2, "MyStatusCommentChangePopup" },
        { 5, "MyStatusBirthDaySettingPopup" }, { 7, "HaveItemListStandIn" } };
    int builds = menu->getBuildCount();
    for (const Case& item : cases) {
        // Looked up anew on each pass, since the rebuild after the previous screen may have
        // replaced the button.
        auto* button = dynamic_cast<engine::MenuItem*>(menu->getButton(item.tag));
        ASSERT_NE(button, nullptr) << item.tag;
        button->activate();
        frames(2);
        EXPECT_EQ(runningName(), item.screen);
        // Written while the last screen still covers the menu, so only the rebuild that follows
        // its closing can pick the flag up.
        if (item.tag == 7) {
            ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg",
                static_cast<std::int64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME) } }));
        }
        popTop();
        EXPECT_EQ(runningName(), "MyStatusAvatarSettingPopup");
        // The expected count grows by one per closed screen, so a missing rebuild and a doubled
        // one both fail.
        EXPECT_EQ(menu->getBuildCount(), ++builds) << item.tag;
    }
    EXPECT_FALSE(menu->hasCaution(3));
}

TEST_F(StatusMenuServerTest, theBirthdaySettingIsSentOnlyWhenTheChoiceDiffers)
{
    struct Case {
        const char* stored;
        std::vector<bool> taps;
        int sent; // -1: nothing
    };
    // The final choice is compared with the stored one, not the number of taps. From "1", the taps
    // false and true end at shown again and send nothing; a single false ends at hidden and sends
    // 0.
    const Case cases[] = { { "1", { false, true }, -1 }, { "1", {}, -1 }, { "1", { false }, 0 },
        { "0", { true }, 1 } };
    for (const Case& item : cases) {
        // The reset keeps requests of the previous case out of the count taken below.
        control("POST", "reset", "{}");
        // Read, changed and written back whole, so the avatar's other fields stay as they were.
        VariantMap avatar = AvatarData::readAvatarData();
        avatar["birth_view_flg"] = std::string(item.stored);
        ASSERT_TRUE(AvatarData::writeAvatarData(avatar));
        push(MyStatusBirthDaySettingPopup::scene());
        auto* popup = running<MyStatusBirthDaySettingPopup>();
        ASSERT_NE(popup, nullptr);
        for (bool shown : item.taps)
            popup->callbackView(shown);
        // The chosen button is the checked, untouchable one.
        EXPECT_EQ(popup->getShowButton()->isEnabled(), !popup->getChosen());
        EXPECT_EQ(popup->getHideButton()->isEnabled(), popup->getChosen());
        popup->callbackClose(nullptr);
        EXPECT_TRUE(reaches("MyStatusStandIn")) << item.stored;
        // The new variable hides the method of the same name even inside its own initialiser,
        // hence this->.
        const std::vector<VariantMap> sent = this->sent(BirthDayViewChengeConnect::kPath);
        if (item.sent < 0) {
            EXPECT_TRUE(sent.empty()) << item.stored;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(ServerResponse::getIVal(sent[0], "birth_view_flg", -1), item.sent);
        // Checks that saving leaves the flag in the stored avatar; its value is not looked at.
        EXPECT_EQ(AvatarData::readAvatarData().count("birth_view_flg"), 1u);
    }
}

TEST_F(StatusMenuServerTest, aLoneSpaceCommentIsEmptiedAndOthersAreWrappedWhenTheBoxReturns)
{
    // Twenty characters to a line, three lines at most.
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Only a single space, wide or narrow, is emptied; two wide ones are kept and get a break. The
    // 26 letters split into 20 and 6, and each of the two lines ends with a break, the last one
    // included.
    const Case cases[] = { { "　", "" }, { " ", "" }, { "　　", "　　\\n" }, { "", "" },
        { "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst\\nuvwxyz\\n" } };
    for (const Case& item : cases)
        EXPECT_EQ(MyStatusTextChangePopup::returnedComment(item.typed), Str::withLineBreaks(item.kept)) << item.typed;
}

// Each case walks the same path: menu button, edit popup, check popup, finished popup, menu. The
// menu object stays the same throughout, so its build count can be followed across both cases.
TEST_F(StatusMenuServerTest, aChangedCommentIsSentWithItsBreaksAndTheStepsUnwindToTheMenu)
{
    MyStatusAvatarSettingPopup* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const int builds = menu->getBuildCount();
    struct Case {
        int tag;
        const char* typed;
        const char* path;
        const char* key;
        const char* sent;
        const char* stored;
    };
    // The name goes out as typed. A break in the comment becomes #n, both in the request and in
    // the stored avatar, while the check popup still shows it as a real break.
    const Case cases[] = {
        { 1, "Sora", MyStatusAvatarNameUpdate::kPath, "name", "Sora", "Sora" },
        { 2, "またね\nあした", MyStatusCommentUpdate::kPath, "comment", "またね#nあした", "またね#nあした" },
    };
    int step = 0;
    for (const Case& item : cases) {
        control("POST", "reset", "{}");
        dynamic_cast<engine::MenuItem*>(menu->getButton(item.tag))->activate();
        frames(2);
        auto* edit = running<MyStatusTextChangePopup>();
        ASSERT_NE(edit, nullptr) << item.tag;
        // Typing is played by handing the text to the edit box callback; callbackUpdate then takes
        // it on to the check popup.
        edit->onMyEditBoxTextChanged(edit->getEditBox(), Str::withLineBreaks(item.typed));
        edit->callbackUpdate();
        frames(2);
        auto* check = running<MyStatusTextCheckPopup>();
        ASSERT_NE(check, nullptr) << item.tag;
        // The check shows the real line breaks.
        EXPECT_EQ(check->getTextLabel()->getString(), Str::withLineBreaks(item.typed));
        check->callbackYes();
        const std::string finished = item.tag == 1 ? "MyStatusAvatarNameUpdateFinishedPopup"
                                                   : "MyStatusCommentUpdateFinishedPopup";
        ASSERT_TRUE(reaches(finished)) << runningName();
        const std::vector<VariantMap> sent = this->sent(item.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(ServerResponse::getString(sent[0], item.key, ""), item.sent);
        // A single pop must land on the menu, which shows that the edit and check popups are no
        // longer waiting beneath the finished one.
        popTop();
        frames(2);
        EXPECT_EQ(runningName(), "MyStatusAvatarSettingPopup");
        // One rebuild is expected per finished change, counted from the number taken before the
        // loop.
        EXPECT_EQ(menu->getBuildCount(), builds + ++step);
        EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), item.key, ""), item.stored);
    }
}

TEST_F(StatusMenuServerTest, anInputErrorReturnsToTheEditPopupWithTheTextKeptAndOtherCodesOfferARetry)
{
    push(MyStatusTextChangePopup::scene(MyStatusTextFlow::Name, "Mira"));
    auto* edit = running<MyStatusTextChangePopup>();
    ASSERT_NE(edit, nullptr);
    // Longer than the ten characters the server allows: its answer decides.
    const std::string tooLong = "abcdefghijklm";
    // Thirteen characters pass the popup without complaint, and the refusal comes only with the
    // answer to the request.
    edit->onMyEditBoxTextChanged(edit->getEditBox(), tooLong);
    edit->callbackUpdate();
    frames(2);
    running<MyStatusTextCheckPopup>()->callbackYes();
    ASSERT_TRUE(reaches("MyStatusInputErrorPopup"));
    auto* error = running<MyStatusInputErrorPopup>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getMessageLabel()->getString(), "アバター名は1〜10文字で入力してください");
    error->callbackSelect(nullptr);
    frames(4);
    EXPECT_EQ(runningName(), "MyStatusAvatarNameChangePopup");
    // The same popup object has to be running again, not a new one filled with the text.
    EXPECT_EQ(running<MyStatusTextChangePopup>(), edit);
    EXPECT_EQ(edit->getText(), tooLong);

    // A code that is no input error: the retry sends the same text again.
    addFault(R"({"path":"status/set_avatar_name.php","fault":"answer","answer":{"code":900},"count":1})");
    edit->onMyEditBoxTextChanged(edit->getEditBox(), "Sora");
    edit->callbackUpdate();
    frames(2);
    running<MyStatusTextCheckPopup>()->callbackYes();
    ASSERT_TRUE(waitFor([] { return running<PopupError>() != nullptr; })) << runningName();
    // The stored name changes only after an accepted request, so it is still Mira while the retry
    // is offered.
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "Mira");
    running<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(reaches("MyStatusAvatarNameUpdateFinishedPopup")) << runningName();
    // Nothing is reset in between, so the three are the name that was too long, the one answered
    // with 900 and its retry.
    EXPECT_EQ(sent(MyStatusAvatarNameUpdate::kPath).size(), 3u);
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "Sora");
}

TEST_F(StatusMenuServerTest, theNoticeTextsFollowTheirKind)
{
    struct Case {
        std::uint8_t kind;
        const char* title;
        float height;
        const char* note;
    };
    // Kind 4 speaks of アビリティ where kinds 2 and 3 speak of スキル. The unknown kind 9 has no title and
    // no message but still gets a height of 200 and the same note as kind 3.
    const Case cases[] = {
        { 1, " アバター枠解放 ", 150, "" },
        { 2, " 武器装備枠解放 ", 210,
            "※同じ種類の武器のみ装備できます\n※サブ装備は50%の能力が反映されます\n※サブ装備のスキルは発動しません" },
        { 3, " 服装備枠解放 ", 200, "※サブ装備は50%の能力が反映されます\n※サブ装備のスキルは発動しません" },
        { 4, " 装飾装備枠解放 ", 200, "※サブ装備は50%の能力が反映されます\n※サブ装備のアビリティは発動しません" },
        { 9, "", 200, "※サブ装備は50%の能力が反映されます\n※サブ装備のスキルは発動しません" },
    };
    for (const Case& item : cases) {
        const EmphaisCheckPopup::Notice notice = EmphaisCheckPopup::noticeOf(item.kind);
        EXPECT_EQ(notice.title, item.title) << int(item.kind);
        EXPECT_EQ(notice.height, item.height) << int(item.kind);
        EXPECT_EQ(notice.note, Str::withLineBreaks(item.note)) << int(item.kind);
        EXPECT_EQ(notice.message.empty(), item.kind == 9) << int(item.kind);
    }
}

TEST_F(StatusMenuServerTest, theNoticeShowsAfterItsReadMarkAndClosesItselfWhenTheMarkFails)
{
    int tutorialEvents = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerCustom* listener = dispatcher->addCustomEventListener(
        SharedEvents::kTutorialEachUpdateEvent.name(), [&](engine::EventCustom*) { ++tutorialEvents; });
    struct Case {
        std::uint8_t kind;
        int events;
    };
    // Only kind 1, the avatar slot, raises the tutorial update event; kind 3 sends its mark in the
    // same way but raises none.
    for (const Case item : { Case { 1, 1 }, Case { 3, 0 } }) {
        control("POST", "reset", "{}");
        tutorialEvents = 0;
        push(EmphaisCheckPopup::scene(item.kind));
        auto* popup = running<EmphaisCheckPopup>();
        ASSERT_NE(popup, nullptr);
        // The message label is not there right after the push. Waiting for it first means the
        // request has been made by the time it is counted.
        ASSERT_TRUE(waitFor([&] { return popup->getMessageLabel() != nullptr; }));
        const std::vector<VariantMap> sent = this->sent(EmphaisConnect::kPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(ServerResponse::getString(sent[0], "emphais_kind", ""), std::to_string(item.kind));
        // Kind 1 has an empty note, and for an empty note no label is made.
        EXPECT_EQ(popup->getNoteLabel() != nullptr, item.kind != 1);
        EXPECT_EQ(tutorialEvents, item.events);
        popup->callBackPopScene();
        EXPECT_TRUE(reaches("MyStatusStandIn"));
    }
    dispatcher->removeEventListener(listener);

    // A refused mark would leave a dimmed screen without a button.
    for (const char* answer : { R"({"code":900})", R"({"code":77})" }) {
        // The answer is inserted as a JSON object, not as a quoted string, and the added brace
        // closes the fault around it.
        addFault(std::string(R"({"path":"emphais/emphais_read.php","fault":"answer","count":1,"answer":)") + answer
            + "}");
        push(EmphaisCheckPopup::scene(2));
        EXPECT_TRUE(reaches("MyStatusStandIn")) << answer;
        EXPECT_EQ(running<EmphaisCheckPopup>(), nullptr);
    }
}

// Five voices of one sex and one of a sex the constants do not name.
VariantMap voiceList()
{
    // Voice ids 1 to 6 get the file ids 101 to 106, so a test that taps voice 2 needs the files of
    // 102.
    VariantMap list;
    for (int id = 1; id <= 6; ++id)
        list[std::to_string(id)] = VariantMap { { "voice_id", id }, { "voice_file_id", 100 + id },
            { "name", std::string("ボイス") + std::to_string(id) }, { "sex_id", id == 6 ? 7 : 1 } };
    return list;
}

// The voice's usual action, so that its samples play at once.
void storeVoiceFiles(std::uint32_t fileId)
{
    // The voice object is created only to ask it for the path, so the files land where the popup's
    // own lookup expects them.
    engine::RefPtr<BattleAvatarVoice> voice(BattleAvatarVoice::create(fileId));
    ASSERT_TRUE(voice);
    for (const std::string& path : { voice->getVoicePath(BattleAvatarVoice::UsualAction, 1) }) {
        const std::filesystem::path file = engine::FileUtils::getInstance()->getWritablePath() + path;
        // Opening a stream does not create folders, so they have to exist first.
        std::filesystem::create_directories(file.parent_path());
        // The content is no real sound. The checks go by the sample's name, so it is enough that
        // the file exists.
        std::ofstream(file) << "ogg";
    }
}

TEST_F(StatusMenuServerTest, theVoicesFillRowsOfFourTopDownAndTapsCycleTheSamples)
{
    // Set before the popup opens, so that the list is already on hand.
    AvatarVoiceList::getInstance()->setList(voiceList());
    // Files are stored for voices 1 and 2 alone, the only ones tapped below.
    storeVoiceFiles(101);
    storeVoiceFiles(102);
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    push(MyStatusVoiceChangePopup::scene(avatar.get()));
    auto* popup = running<MyStatusVoiceChangePopup>();
    ASSERT_NE(popup, nullptr);
    // Section 3 is the state in which the voice buttons exist; they are not asked for before it is
    // reached.
    ASSERT_TRUE(waitFor([&] { return popup->getSection() == 3; }));
    // Nothing is selected yet, so there is nothing to change to; the first tap on a voice enables
    // the button.
    EXPECT_FALSE(popup->isChangeEnabled());
    // A row of four, then the fifth alone at the left; the other sex's
    // voice lies under them.
    const float rowY = popup->getVoiceButton(1)->getPositionY();
    for (std::uint32_t id = 2; id <= 4; ++id) {
        EXPECT_EQ(popup->getVoiceButton(id)->getPositionY(), rowY) << id;
        EXPECT_GT(popup->getVoiceButton(id)->getPositionX(), popup->getVoiceButton(id - 1)->getPositionX()) << id;
    }
    EXPECT_LT(popup->getVoiceButton(5)->getPositionY(), rowY);
    EXPECT_EQ(popup->getVoiceButton(5)->getPositionX(), popup->getVoiceButton(1)->getPositionX());
    EXPECT_LT(popup->getVoiceButton(6)->getPositionY(), popup->getVoiceButton(5)->getPositionY());

    std::vector<std::string> played;
    // Five taps on voice 1 run through its four samples and start over: 1_1, 2_1, 3_1, 13_1, 1_1.
    // Moving to voice 2 begins at 1_1 again instead of carrying on with 2_1.
    for (std::uint32_t id : { 1u, 1u, 1u, 1u, 1u, 2u }) {
        popup->callbackSelect(popup->getVoiceButton(id));
        played.push_back(popup->getLastSample());
    }
    EXPECT_EQ(played, (std::vector<std::string> { "1_1", "2_1", "3_1", "13_1", "1_1", "1_1" }));
    EXPECT_TRUE(popup->isChangeEnabled());
    EXPECT_EQ(popup->getSelectedVoiceId(), 2u);
    // With the files on the device, no tap may have asked the server for a download.
    EXPECT_TRUE(sent(MyStatusDownloadVoice::kPath).empty());
}

TEST_F(StatusMenuServerTest, aMissingVoiceListAndPackAreFetchedAndTheSavedVoiceUnwindsTheSteps)
{
    // The avatar is held here in a RefPtr while the popup works with the plain pointer it is
    // given.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    push(MyStatusVoiceChangePopup::scene(avatar.get()));
    auto* popup = running<MyStatusVoiceChangePopup>();
    ASSERT_NE(popup, nullptr);
    // The device holds no list: it is fetched, then the list is built.
    ASSERT_TRUE(waitFor([&] { return popup->getSection() == 3; }));
    EXPECT_EQ(sent(MyStatusGetVoiceList::kPath).size(), 1u);
    ASSERT_NE(popup->getVoiceButton(2), nullptr);

    // No sound pack on the device: its files are asked for, then it plays.
    popup->callbackSelect(popup->getVoiceButton(2));
    // The sample's name is set only after the files have arrived, so it is waited for, where the
    // test with stored files reads it right after the tap.
    ASSERT_TRUE(waitFor([&] { return popup->getLastSample() == "1_1"; }));
    const std::vector<VariantMap> asked = sent(MyStatusDownloadVoice::kPath);
    ASSERT_EQ(asked.size(), 1u);
    // The request names the voice by its id, 2, and not by a file id.
    EXPECT_EQ(ServerResponse::getIVal(asked[0], "voice_id", 0), 2);

    popup->callbackChange();
    ASSERT_TRUE(reaches("MyStatusVoiceUpdateFinishedPopup")) << runningName();
    const std::vector<VariantMap> saved = sent(MyStatusVoiceUpdate::kPath);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(saved[0], "voice_id", 0), 2);
    // An accepted change is written to the stored avatar too, so the device and the server agree
    // on the voice.
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "voice_id", 0), 2);
    running<MyStatusVoiceUpdateFinishedPopup>()->callbackYes(nullptr);
    EXPECT_TRUE(reaches("MyStatusStandIn")) << runningName();
}

} // namespace
