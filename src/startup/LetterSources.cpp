/*
 * Registers builders under screen table entries, so that a screen can open a letter, friend or
 * guild screen by its table value without including its class. Each builder makes a new request to
 * its scene class when called, and the last hook gives the letter sending a way back to the
 * editor.
 */
#include "startup/LetterSources.h"

#include "friend/screens/FriendSearchScene.h"
#include "guild/screens/GuildInviteSearchScenes.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "letter/requests/LetterSendConnect.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterTopScene.h"
#include "shop/screens/MenuWebPageScene.h"

#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void LetterSources::install()
{
    SceneTable::setBuilder(SceneTable::Screen::LetterTop, [] { return static_cast<engine::Scene*>(LetterTopScene::scene(false)); });
    SceneTable::setBuilder(SceneTable::Screen::LetterHelp, [] {
        // The help id is read when the page opens, not at start-up, so it follows the constants
        // held at that moment.
        return static_cast<engine::Scene*>(MenuHelpScene::scene(DefineUtil::getDefine().DEF_LETTER_HELP_ID));
    });
    SceneTable::setBuilder(
        SceneTable::Screen::FriendSearchEmpty, [] { return static_cast<engine::Scene*>(FriendSearchScene::scene("")); });
    SceneTable::setBuilder(SceneTable::Screen::GuildInviteSearchEmpty,
        [] { return static_cast<engine::Scene*>(GuildInviteSearchScene::scene(GuildInviteConditions {}, true)); });
    SceneTable::setBuilder(
        SceneTable::Screen::GuildNotEntry, [] { return static_cast<engine::Scene*>(GuildNotEntryScene::scene()); });
    LetterSendConnect::setEditorOpener([](const SendLetterData& letter, std::uint8_t entryCode) {
        return static_cast<engine::Scene*>(LetterMakeEditTopScene::scene(letter, entryCode));
    });
}
