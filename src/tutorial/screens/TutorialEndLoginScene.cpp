/*
 * Ends the tutorial as a chain of callbacks over request nodes that are children of this screen.
 * init creates the nodes and wires the report; onNext sends it, and each success starts the next
 * link: usual login, table check, resource list, download. The order matters, because the table
 * check works on the database opened just before it. Failures of the report or the check go to
 * giveUp, those of the usual login to a retry popup, and onEnd leaves the screen.
 */
#include "tutorial/screens/TutorialEndLoginScene.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/DownloadCreateFileConnect.h"
#include "data/UserData.h"
#include "data/WaitDownloadModel.h"
#include "login/requests/LoginUsualWait.h"
#include "tutorial/TutorialController.h"
#include "tutorial/requests/TutorialEndUpdate.h"
#include "ui/LoginResource.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <new>

MyScene* TutorialEndLoginScene::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName(kLayerName);
    scene->setKeyEnabled(false);
    if (TutorialEndLoginScene* layer = create())
        scene->addChild(layer);
    return scene;
}

TutorialEndLoginScene* TutorialEndLoginScene::create()
{
    auto* layer = new (std::nothrow) TutorialEndLoginScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init()) : nullptr;
}

bool TutorialEndLoginScene::init()
{
    // Two steps share this screen: the current step's id picks the report, and from here on both
    // kinds are handled through the same pointer.
    const bool skip = TutorialController::getInstance()->getNowTutorialId()
        == DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_END_LOGIN_SKIP;
    m_endUpdate = skip ? TutorialEndUpdateSkip::create() : TutorialEndUpdate::create();
    WaitDownloadModel* done = WaitDownloadModel::create();
    m_usual = LoginUsualWait::create();
    m_resource = LoginResource::create();
    if (!m_endUpdate || !done || !m_usual || !m_resource)
        return false;
    m_endUpdate->setConnectLayerFlg(0);
    done->setLarge(kDoneWeight);
    done->setPercentage(1.0f, "");
    m_usual->setLarge(kUsualWeight);
    m_resource->setLarge(kResourceWeight);
    m_endUpdate->setOnSuccessCallback([this] { startUsualLogin(); });
    m_endUpdate->setOnErr([this] { giveUp(); });
    // The end report is not among the sections, so it adds nothing to the bar; it only gates the
    // start of the others.
    if (!WaitDownloadEx::init(std::vector<WaitDownloadModel*> { m_usual.get(), m_resource.get(), done }))
        return false;
    addChild(m_endUpdate.get());
    addChild(m_usual.get());
    addChild(m_resource.get());
    addChild(done);
    setName(kLayerName);
    return true;
}

void TutorialEndLoginScene::onNext()
{
    // The tips end once; the report goes out once.
    if (m_reported)
        return;
    m_reported = true;
    m_endUpdate->connect();
}

void TutorialEndLoginScene::onEnd()
{
    // The lambda captures nothing, so the fade can call it without needing this screen.
    MyTransition::fadeReplace([] { return TutorialController::getInstance()->createNextScene(); });
}

void TutorialEndLoginScene::startUsualLogin()
{
    m_usual->setCallbackSuccess([this] { startTableCheck(); });
    m_usual->setCallbackErr([this](std::int16_t code) { showUsualError(code); });
    m_usual->startLoginUsual();
}

// Positive codes are first offered to checkReturnCode, whose 0 means nothing is left to show here.
// A negative code such as -1 skips that call and goes straight to the popup.
void TutorialEndLoginScene::showUsualError(std::int16_t code)
{
    // The common reaction (maintenance, a newer version, a ban) took over.
    if (code == 0 || (code > 0 && ServerResponse::checkReturnCode(code) == 0))
        return;
    // The popup's callback holds a plain pointer; m_usual keeps the node alive while this screen
    // lies under the pushed popup.
    LoginUsualWait* usual = m_usual.get();
    if (MyScene* popup = PopupError::scene(this, code, [usual] { usual->retry(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void TutorialEndLoginScene::startTableCheck()
{
    m_resource->setCallbackErr([] {});
    // The avatar's database is opened before the check is sent, since the success handler works on
    // the current Database instance.
    openAvatarDatabase(static_cast<int>(UserData::getInstance()->getAvatarId()));
    DownloadCreateFileConnect* check = DownloadCreateFileConnect::create();
    // Without this request nothing would ever start the resource list and the bar would stand
    // still, hence the title.
    if (!check) {
        giveUp();
        return;
    }
    check->setConnectLayerFlg(0);
    check->setEndRemoveFlg(true);
    check->setOnErr([this] { giveUp(); });
    // The flagged tables are handled first; the resources then start from the scheduler, after the
    // request's own callback has returned.
    check->setOnSuccessCallback([this] {
        onTableCheckSuccess();
        scheduleOnce([this](float) { startResources(); }, 0, "startResources");
    });
    addChild(check);
    check->connect();
}

void TutorialEndLoginScene::startResources()
{
    LoginResource* resource = m_resource.get();
    m_resource->setOnResourceListSuccess([resource] { resource->download(); });
    m_resource->listLoad();
}

void TutorialEndLoginScene::giveUp()
{
    // The request's popup is still the running scene while it calls this
    // (its pop lands on the next frame): return once this screen runs again.
    scheduleOnce([](float) { PopupError::returnTitle(); }, 0, kTitleKey);
}

Database* TutorialEndLoginScene::openAvatarDatabase(int avatarId)
{
    Database* database = Database::createInstance(avatarId);
    if (database == nullptr || !database->createUpdateCheckTable())
        return nullptr;
    return database;
}

bool TutorialEndLoginScene::onTableCheckSuccess()
{
    Database* database = Database::getInstance();
    return database != nullptr && database->createInit();
}
