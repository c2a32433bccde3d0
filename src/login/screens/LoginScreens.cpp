/*
 * Gives SceneTable a builder for each screen of the login side, so code that knows only a Screen
 * value can open one without including its class. Each builder is a captureless lambda around that
 * screen's own scene() function.
 */
#include "login/screens/LoginScreens.h"

#include "login/screens/InitScene.h"
#include "login/screens/LobbyScene.h"
#include "login/screens/LoginScene.h"
#include "login/screens/MigrationAfterErrorScene.h"
#include "login/screens/ServerNoticeVersionUpScene.h"
#include "login/screens/SuppotMenuDownloadScene.h"
#include "login/screens/TitleScene.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void LoginScreens::install()
{
    using Screen = SceneTable::Screen;
    SceneTable::setBuilder(Screen::Launch, [] { return InitScene::scene(); });
    SceneTable::setBuilder(Screen::Title, [] { return TitleScene::scene(); });
    // The first flag picks the maintenance title, the second the ban title.
    SceneTable::setBuilder(Screen::MaintenanceTitle, [] { return TitleScene::scene(true, false); });
    SceneTable::setBuilder(Screen::BanTitle, [] { return TitleScene::scene(false, true); });
    SceneTable::setBuilder(Screen::Login, [] { return LoginScene::scene(); });
    SceneTable::setBuilder(Screen::Lobby, [] { return LobbyScene::scene(); });
    // Only the lobby has an ahead step, so its images can start decoding while a transition is
    // still closing.
    SceneTable::setAhead(Screen::Lobby, [] { LobbyScene::loadImagesAhead(); });
    SceneTable::setBuilder(Screen::VersionUpNotice, [] { return ServerNoticeVersionUpScene::scene(); });
    SceneTable::setBuilder(Screen::TransferErrorNotice, [] { return MigrationAfterErrorScene::scene(); });
    SceneTable::setBuilder(Screen::SupportMenu, [] { return SuppotMenuDownloadScene::scene(); });
}
