/*
 * Runs the support menu's preparation as a small state machine held in m_section. Entering the
 * scene starts it, and each section's completion callback calls nextSection(false), which picks
 * the following section and starts it. The avatar answer fills m_resourceList, which the resource
 * section turns into a chain of downloads run one after another. An error leaves m_section as it
 * is and pushes a popup whose retry starts the same section again.
 */
#include "login/screens/SuppotMenuDownloadScene.h"

#include "core/Connect.h"
#include "core/ConnectBaseEx.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserData.h"
#include "login/screens/SupportMenuScene.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

namespace {

// The flags the avatar-data request carries (mask 6).
constexpr std::uint32_t kAvatarDataFlags = 6;

} // namespace

MyScene* SuppotMenuDownloadScene::scene()
{
    auto* layer = new SuppotMenuDownloadScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init()))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    scene->setName("SuppotMenuDownloadScene");
    // Taken while the previous screen is still the running one, as the caller pushes this scene
    // later; z -1 keeps it behind the waiting display at 1.
    if (engine::RenderTexture* picture = getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    return scene;
}

bool SuppotMenuDownloadScene::init()
{
    if (!RenderSceneBase::init())
        return false;
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 1);
    return true;
}

void SuppotMenuDownloadScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Only the first entry starts the sections. Entering again, as when a popup above closes, must
    // not advance the one in progress.
    if (m_section == 0)
        nextSection(false);
}

void SuppotMenuDownloadScene::nextSection(bool retry)
{
    // Moving on and running are separate steps, so a retry skips the first and repeats the second.
    // With an account and an avatar the sections run 1, 2, 3, 4; without either, 1 then 4.
    if (!retry) {
        const UserData* user = UserData::getInstance();
        switch (m_section) {
        case 0:
            m_section = 1;
            break;
        case 1:
            m_section = user->getOwnId() != 0 && user->getAvatarId() != 0 ? 2 : 4;
            break;
        case 2:
            m_section = 3;
            break;
        default:
            m_section = 4;
            break;
        }
    }
    switch (m_section) {
    case 1:
        startDefineDownload({ DefineDownload::Code, DefineDownload::General, DefineDownload::Path });
        break;
    case 2:
        startAvatarData();
        break;
    case 3:
        startResources();
        break;
    default:
        nextScene();
        break;
    }
}

void SuppotMenuDownloadScene::startAvatarData()
{
    ConnectBaseEx* request = ConnectBaseEx::create();
    request->setUrl(kAvatarDataPath);
    request->setMakePostData(ServerRequest::getRequestFlg(kAvatarDataFlags));
    request->setConnectLayerFlg(0);
    request->setEndRemoveFlg(true);
    request->setOnSuccessFinishedUpdate([this](VariantMap& answer) {
        // A member missing or of the wrong type keeps what is stored.
        const std::int32_t avatarId = ServerResponse::getIVal(answer, "avatar_id", 0);
        if (avatarId > 0)
            UserData::getInstance()->setAvatarId(static_cast<std::uint32_t>(avatarId));
        // The title runs before any login has opened the avatar's database,
        // where the slot list is kept.
        const Database* database = Database::getInstance();
        // Read after the answer's id is stored, so that the database opened and the slots written
        // belong to the same avatar.
        const std::uint32_t current = UserData::getInstance()->getAvatarId();
        if (current != 0 && (database == nullptr || !database->isEnabled()))
            Database::createInstance(static_cast<int>(current));
        AnswerFieldRegistry::write(kAvatarDataFields, answer, { current });
        m_resourceList = ServerResponse::getMap(answer, "resource_data");
    });
    request->setOnFinishedUpdate([this] { nextSection(false); });
    addChild(request);
    request->connect();
}

void SuppotMenuDownloadScene::startResources()
{
    // A retry comes through here again: the steps are rebuilt from the kept m_resourceList and
    // start at the first pack, not at the one that failed.
    m_steps.clear();
    m_stepIndex = 0;
    for (const auto& [key, value] : m_resourceList) {
        const std::shared_ptr<const MyResourceData> data = MyResourceData::create(ServerResponse::getMap(value));
        const std::string path = data->getResourcePath();
        if (!Connect::isSafeRelativePath(path))
            continue; // never written outside the game's files
        // At most 255 steps: the index is 8-bit.
        if (m_steps.size() == 255)
            break;
        m_steps.push_back([this, path] {
            const std::string url = Connect::getBaseUrl(Connect::kDomainDownload) + path;
            // Shared by both callbacks of this download. Once it has failed, a finish reported
            // afterwards must not advance the index, or the pack would be passed over.
            auto failed = std::make_shared<bool>(false);
            ResourceSimple::getInstance()->loadSetAsync(
                this, url, path,
                [this, failed] {
                    if (*failed)
                        return;
                    ++m_stepIndex;
                    runStep();
                },
                [this, failed] {
                    *failed = true;
                    showErrorPopup(-1);
                });
        });
    }
    runStep();
}

void SuppotMenuDownloadScene::runStep()
{
    // An empty list ends the section at once. With 255 steps the index stops at 255; with 256 it
    // would wrap to 0 and the chain would start over.
    if (m_stepIndex >= m_steps.size()) {
        nextSection(false);
        return;
    }
    // Called through a copy, which stays alive even if m_steps is cleared while the step runs.
    const std::function<void()> step = m_steps[m_stepIndex];
    step();
}

void SuppotMenuDownloadScene::showErrorPopup(std::int16_t code)
{
    // The popup's callback holds a reference, so the layer still exists when the retry is chosen.
    const engine::RefPtr<SuppotMenuDownloadScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(this, code, [self] { self->retrySection(); }));
}

void SuppotMenuDownloadScene::nextScene()
{
    // Pushed, not replaced: this scene stays on the stack below the menu.
    if (MyScene* menu = SupportMenuScene::scene())
        engine::Director::getInstance()->pushScene(menu);
}
