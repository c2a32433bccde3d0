#include "login/screens/LoginScene.h"

#include "avatar/AvatarMotionManager.h"
#include "core/Connect.h"
#include "core/ObjCMyStd.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DownloadCreateFileConnect.h"
#include "data/MasterGetConnect.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/WaitDownloadModel.h"
#include "login/requests/LoginUsualWait.h"
#include "login/data/LoginRequest.h"
#include "login/screens/LobbyScene.h"
#include "quest/requests/QuestRoomInviteData.h"
#include "ui/LoginResource.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "net/Downloader.h"
#include "settings/Settings.h"

#include <string>
#include <vector>
#include <utility>

namespace {

constexpr const char* kLabels[] = {
    "//!< 初期化",
    "//!< 定数読み込み",
    "//!< ユーザー登録",
    "//!< 初期アバター登録",
    "//!< UA更新",
    "//!< ログインアバターチェック",
    "//!< ログインチェック",
    "//!< データベース関連",
    "//!< モーションマスター",
    "//!< リソース",
    "//!< チュートリアルログイン",
    "//!< 通常ログイン",
    "//!< ログイン処理は終了",
};
static_assert(std::size(kLabels) == LoginScene::End + 1);

constexpr const char* kCatalogueFiles[] = { "sysFiles/ReCaDa.plist", "sysFiles/ReCllaDa.plist" };

// The avatar's first slot, the one registered on a first start.
constexpr unsigned char kFirstSlot = 1;

LoginScene::TutorialStart& tutorialStart()
{
    static LoginScene::TutorialStart start;
    return start;
}

} // namespace

void LoginScene::setTutorialStart(TutorialStart start) { tutorialStart() = std::move(start); }

LoginScene::~LoginScene() = default;

MyScene* LoginScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmTitle();
    scene->setName(kLayerName);
    if (LoginScene* layer = create())
        scene->addChild(layer);
    return scene;
}

LoginScene* LoginScene::create()
{
    auto* layer = new LoginScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool LoginScene::init()
{
    m_stepsModel = WaitDownloadModel::create();
    m_resource = LoginResource::create();
    m_usual = LoginUsualWait::create();
    if (!m_stepsModel || !m_resource || !m_usual)
        return false;
    m_stepsModel->setLarge(kStepsWeight);
    m_resource->setLarge(kResourceWeight);
    m_usual->setLarge(kUsualWeight);
    LoginResource* resource = m_resource;
    m_resource->setOnResourceListSuccess([resource] { resource->download(); });
    Database::createInstance(static_cast<int>(UserData::getInstance()->getAvatarId()));
    if (!WaitDownloadEx::init(std::vector<WaitDownloadModel*> { m_stepsModel, m_usual, m_resource }))
        return false;
    addChild(m_stepsModel);
    addChild(m_usual);
    addChild(m_resource);
    setName(kLayerName);
    m_section = Init;
    return true;
}

const char* LoginScene::getSectionLabel(Section section)
{
    return section >= Init && section <= End ? kLabels[section] : "";
}

LoginScene::Section LoginScene::advance() const
{
    switch (m_section) {
    case Init:
        return Define;
    case Define:
        return UserData::getInstance()->getOwnId() == 0 ? UserRegist : UserAgent;
    case AvatarCheck:
        return UserData::getInstance()->getAvatarId() != 0 ? LoginCheckSection : AvatarRegist;
    case Resource:
        return m_loginKind == LoginKind::Tutorial ? TutorialLogin : UsualLogin;
    case TutorialLogin:
    case UsualLogin:
    case End:
        return End;
    default:
        return static_cast<Section>(m_section + 1);
    }
}

void LoginScene::nextSection(bool retry)
{
    if (retry && m_section == UsualLogin) {
        m_usual->retry();
        return;
    }
    if (!retry)
        m_section = advance();
    const Section running = m_section;
    runSection();
    // A section that advanced at once has reported its successor already.
    if (running != TutorialLogin && m_section == running)
        m_stepsModel->setPercentage(
            static_cast<float>(running) / static_cast<float>(UsualLogin), getSectionLabel(running));
}

void LoginScene::runSection()
{
    switch (m_section) {
    case Init:
        nextSection(false);
        break;
    case Define:
        startDefineDownload({ DefineDownload::General, DefineDownload::Code, DefineDownload::Path });
        break;
    case UserRegist:
        startUserRegist();
        break;
    case AvatarRegist:
        startAvatarRegist(kFirstSlot);
        break;
    case UserAgent:
        startUARegist();
        break;
    case AvatarCheck:
        startLoginAvatarCheck();
        break;
    case LoginCheckSection:
        startLoginCheck();
        break;
    case DatabaseSection:
        startDatabase();
        break;
    case MotionMaster:
        startMotionMaster();
        break;
    case Resource:
        startResource();
        break;
    case TutorialLogin:
        m_resource->setOnDownloadSuccess([this] {
            for (WaitDownloadModel* model : std::vector<WaitDownloadModel*> { m_stepsModel, m_usual, m_resource })
                model->setPercentage(1.0f, "");
            m_tutorialReadyFlg = true;
        });
        m_resource->listLoad();
        break;
    case UsualLogin:
        m_usual->setCallbackSuccess([this] { nextSection(false); });
        m_usual->setCallbackErr([this](std::int16_t code) { showErrorPopup(code); });
        m_usual->startLoginUsual();
        break;
    case End:
        m_resource->setOnDownloadSuccess(nullptr);
        m_resource->listLoad();
        break;
    }
}

void LoginScene::startDatabase()
{
    Database* database = Database::createInstance(static_cast<int>(UserData::getInstance()->getAvatarId()));
    if (database)
        database->createUpdateCheckTable();
    auto* check = DownloadCreateFileConnect::create();
    if (!check) {
        showErrorPopup(LoginRequest::kCodeNotSent);
        return;
    }
    check->setConnectLayerFlg(0);
    // The request's own popup retries it; its other choice leaves the login,
    // which would otherwise wait for this section for ever. The popup is
    // still running while it calls this (its pop lands on the next frame),
    // so the return waits until this screen runs again.
    check->setOnErr([this] { scheduleOnce([](float) { PopupError::returnTitle(); }, 0, kTitleKey); });
    check->setOnSuccessCallback([this] {
        Database* opened = Database::getInstance();
        if (!opened) {
            nextSectionNextFrame();
            return;
        }
        // The tables' re-creation and its syncs run on the database's writer.
        const engine::RefPtr<LoginScene> keep(this);
        opened->createInitBackground([keep](bool) { keep->nextSectionNextFrame(); });
    });
    addChild(check);
    check->connect();
}

void LoginScene::startMotionMaster()
{
    AvatarMotionManager* motions = AvatarMotionManager::getInstance();
    if (!motions->isUpdateMaster()) {
        nextSectionNextFrame();
        return;
    }
    auto* master = MasterGetConnect::create(motions->getMasterName());
    if (!master) {
        showErrorPopup(LoginRequest::kCodeNotSent);
        return;
    }
    master->setConnectLayerFlg(0);
    master->setDBInsert(true);
    // As for the table check: the request's popup retries, its other choice
    // returns to the title once this screen runs again.
    master->setOnErr([this] { scheduleOnce([](float) { PopupError::returnTitle(); }, 0, kTitleKey); });
    master->setOnSuccessCallback([this](const VariantMap& rows) {
        AvatarMotionManager::getInstance()->updateMaster(rows);
        nextSectionNextFrame();
    });
    addChild(master);
    master->connect();
}

void LoginScene::startResource()
{
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    if (engine::FileUtils::getInstance()->isFileExist(writable + kCatalogueFiles[0])) {
        startAppliResource();
        return;
    }
    // The first copies lie at the root of the API host, outside "app/", so
    // they come with that host's time-outs, both at once: the section waits
    // no longer than one request of the host before it goes on or asks. A
    // server without them (an HTTP error) lets the login go on with an empty
    // catalogue; a copy the link lost is asked for again with the section,
    // at once (no hour of back-off as for the image packs).
    const Connect::Timeouts timeouts = Connect::getTimeouts();
    m_catalogueFetch = std::make_unique<net::Downloader>();
    m_catalogueFetch->setTimeouts(timeouts.connect, timeouts.read);
    m_catalogueFetch->onFileTaskSuccess = [this](const net::DownloadTask&) { catalogueFetched(false); };
    m_catalogueFetch->onTaskError = [this](const net::DownloadTask&, net::DownloadError error, int,
                                        const std::string&) { catalogueFetched(error != net::DownloadError::HttpStatus); };
    m_catalogueLeft = static_cast<int>(std::size(kCatalogueFiles));
    m_catalogueLost = false;
    const std::string root = "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/";
    const std::string query = "?" + std::to_string(Connect::getInstance()->getDownloadVersion());
    for (const char* file : kCatalogueFiles)
        m_catalogueFetch->createDownloadFileTask(root + file + query, writable + file, file);
}

void LoginScene::catalogueFetched(bool lost)
{
    m_catalogueLost = m_catalogueLost || lost;
    if (--m_catalogueLeft > 0)
        return;
    m_catalogueFetch.reset();
    if (m_catalogueLost) {
        showErrorPopup(LoginRequest::kCodeNotSent);
        return;
    }
    startAppliResource();
}

void LoginScene::nextSectionNextFrame()
{
    scheduleOnce([this](float) { nextSection(false); }, 0, "login_next_section");
}

void LoginScene::showErrorPopup(const std::int16_t& code)
{
    if (code > 0 && ServerResponse::checkReturnCode(code) == 0)
        return;
    if (code == 0)
        return;
    if (MyScene* popup = PopupError::scene(this, code, [this] { retrySection(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void LoginScene::onNext()
{
    if (m_section == Init)
        nextSection(false);
}

void LoginScene::onEnd()
{
    ResourceManager::getInstance()->writeResourceUpdate();
    nextScene(0);
}

void LoginScene::onFinishedLoginAvatarCheck()
{
    ObjCMyStd::setTapjoyUserId(UserData::getInstance()->getOwnId());
    nextSection(false);
}

void LoginScene::onFinishedLoginCheck(LoginKind kind)
{
    m_loginKind = kind;
    nextSection(false);
}

void LoginScene::nextScene(float)
{
    anim::AnimCache::getInstance()->purge();
    engine::Director::getInstance()->purgeCachedData();
    if (m_tutorialReadyFlg) {
        if (tutorialStart())
            tutorialStart()(static_cast<std::uint8_t>(getTutorialFlg()), getTutorialMultiFlg() != 0);
        return;
    }
    // A pending room invitation's join goes over the login screen; the lobby
    // follows once the login screen runs again (the join's screen popped).
    if (QuestRoomInviteDataBase::isRoomInviteData())
        if (MyScene* join = QuestRoomInviteData::create()->createQuestScene(true))
            engine::Director::getInstance()->pushScene(join);
    scheduleOnce(
        [](float) {
            // Its largest images decode while the iris closes over the login.
            LobbyScene::loadImagesAhead();
            MyTransition::openAndCloseReplace([] { return LobbyScene::scene(); }, false);
        },
        0, kLobbyKey);
}
