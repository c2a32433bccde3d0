/*
 * Carries the chosen slot number from the factory to the request and turns the request's outcome
 * into a change of scene. init stores the slot before the screen can be shown, so the first send
 * and a retry both read the same m_slotId.
 */
#include "profile/screens/MyStatusAvatarChangeUpdateScene.h"

#include "profile/data/MyStatusManager.h"

#include "guild/data/GuildMainData.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

MyScene* MyStatusAvatarChangeUpdateScene::scene(const std::uint8_t& slotId)
{
    auto* layer = new MyStatusAvatarChangeUpdateScene();
    return sceneOf(layer, layer->init(slotId), "MyStatusAvatarChangeUpdateScene");
}

bool MyStatusAvatarChangeUpdateScene::init(std::uint8_t slotId)
{
    if (!StatusWaitScene::init())
        return false;
    m_slotId = slotId;
    return true;
}

void MyStatusAvatarChangeUpdateScene::startConnect()
{
    startAvatarChangeUpdate(m_slotId);
}

void MyStatusAvatarChangeUpdateScene::onErrorAvatarChangeUpdate(const std::int16_t& code)
{
    // The retry lambda outlives this call, so it holds a counted reference; a bare this could
    // dangle once the waiting screen is released.
    const engine::RefPtr<MyStatusAvatarChangeUpdateScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void MyStatusAvatarChangeUpdateScene::onFinishedAvatarChangeUpdate() { loginWithNewAvatar(); }

void MyStatusAvatarChangeUpdateScene::loginWithNewAvatar()
{
    // Both records go before the login is requested, so it cannot start on the former avatar's
    // data.
    GuildMainData::delInstance();
    MyStatusManager::delInstence();
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Login); });
}
