/*
 * Connects the letter screens with the code that opens them. install() puts builders into the
 * screen table and hands opener functions to the send request, the editor, the preview's end
 * popup, the letter lists and the story player. Nothing is built here: each function creates its
 * screen when it is called, from the letter or script it is then given. They capture nothing, so
 * they stay valid after install() returns.
 */
#include "letter/LetterStartup.h"

#include "friend/screens/FriendSearchScene.h"
#include "guild/screens/GuildInviteSearchScenes.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "letter/data/LetterAnswerFields.h"
#include "letter/requests/LetterSendConnect.h"
#include "letter/screens/LetterInboxScenes.h"
#include "letter/screens/LetterListParts.h"
#include "letter/screens/LetterMakeEditChangePopups.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterMakeFixedPhraseScenes.h"
#include "letter/screens/LetterSendHistoryScenes.h"
#include "letter/screens/LetterTopScene.h"
#include "shop/screens/MenuWebPageScene.h"
#include "story/data/AdvRoot.h"
#include "story/screens/AdvChoice.h"
#include "story/screens/AdvMessageLogPopup.h"
#include "story/screens/AdvPrevEndPopup.h"
#include "story/screens/AdvScene.h"

#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <cstdint>
#include <utility>

void LetterStartup::install()
{
    LetterAnswerFields::install();
    SceneTable::setBuilder(SceneTable::Screen::LetterTop, [] { return static_cast<engine::Scene*>(LetterTopScene::scene(false)); });
    SceneTable::setBuilder(SceneTable::Screen::LetterHelp, [] {
        // The help id is read each time the page is opened, not at start-up, so the page follows
        // the define data as it stands then.
        return static_cast<engine::Scene*>(MenuHelpScene::scene(DefineUtil::getDefine().DEF_LETTER_HELP_ID));
    });
    SceneTable::setBuilder(
        SceneTable::Screen::FriendSearchEmpty, [] { return static_cast<engine::Scene*>(FriendSearchScene::scene("")); });
    SceneTable::setBuilder(SceneTable::Screen::GuildInviteSearchEmpty,
        [] { return static_cast<engine::Scene*>(GuildInviteSearchScene::scene(GuildInviteConditions {}, true)); });
    SceneTable::setBuilder(
        SceneTable::Screen::GuildNotEntry, [] { return static_cast<engine::Scene*>(GuildNotEntryScene::scene()); });
    // The entry code is passed through to the editor unchanged; the preview's way back, further
    // down, gives 0 instead.
    LetterSendConnect::setEditorOpener([](const SendLetterData& letter, std::uint8_t entryCode) {
        return static_cast<engine::Scene*>(LetterMakeEditTopScene::scene(letter, entryCode));
    });
    // The same player shows previews and stored letters. The return type given here and in the
    // story player below is what tells the two uses apart.
    LetterMakeEditTopScene::setPreviewOpener([](const std::string& script, const SendLetterData& letter) {
        return static_cast<engine::Scene*>(AdvScene::scene(script, letter, AdvScene::ReturnType::LetterPreview));
    });
    // One opener for each editor tool. Each receives the letter in progress, so the tool's screen
    // starts from what has been written so far.
    LetterMakeEditTopScene::setToolOpener(LetterMakeEditTopScene::Stationery, [](const SendLetterData& letter) {
        return static_cast<engine::Scene*>(LetterMakeStationalyChangePopup::scene(letter));
    });
    LetterMakeEditTopScene::setToolOpener(LetterMakeEditTopScene::Background, [](const SendLetterData& letter) {
        return static_cast<engine::Scene*>(LetterMakeBgListPopup::scene(letter));
    });
    LetterMakeEditTopScene::setToolOpener(LetterMakeEditTopScene::FixedPhrase, [](const SendLetterData& letter) {
        return static_cast<engine::Scene*>(LetterMakeFixedPhraseListScene::scene(letter));
    });
    AdvPrevEndPopup::setEditorOpener([](const SendLetterData& letter) {
        return static_cast<engine::Scene*>(LetterMakeEditTopScene::scene(letter, 0));
    });
    LetterListParts::setStoryPlayer([](const std::string& script, const SendLetterData& letter, LetterListParts::Back back) {
        // Only the sent history maps to LetterSent; any other Back value counts as a received
        // letter, so a new list needs its own case here.
        const AdvScene::ReturnType type = back == LetterListParts::Back::SentHistory ? AdvScene::ReturnType::LetterSent
                                                                                     : AdvScene::ReturnType::LetterReceived;
        return static_cast<engine::Scene*>(AdvScene::scene(script, letter, type));
    });
    // The story player's own screens, and the letter lists a letter's story
    // returns to.
    AdvScene::Openers advOpeners;
    // The pending jump arrives by value and is moved on, so the choice screen takes it over
    // without another copy.
    advOpeners.choice = [](AdvScene* layer, AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
        -> engine::Scene* { return AdvChoice::scene(layer, choices, std::move(jump)); };
    advOpeners.log = [](AdvScene* layer) -> engine::Scene* {
        // The log is fetched from the layer's script when the popup is opened, so it holds what
        // the story has shown up to then. The layer must have its script by that time.
        return AdvMessageLogPopup::scene(layer, layer->getScript()->getMessageLog());
    };
    // The function itself serves as the opener, without a lambda around it, so its parameters and
    // result must keep fitting the type of this member.
    advOpeners.previewEnd
        = &AdvPrevEndPopup::scene;
    advOpeners.sentLetters = [] { return static_cast<engine::Scene*>(LetterSendHistoryListScene::scene()); };
    advOpeners.receivedLetters = [] { return static_cast<engine::Scene*>(LetterInboxReadSelectScene::scene()); };
    // Handed over in one go after all five members are filled. advOpeners is moved from here, so a
    // new opener has to be set above this line.
    AdvScene::setOpeners(std::move(advOpeners));
}
