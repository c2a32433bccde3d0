#include "profile/screens/MyStatusAvatarChangeUpdateScene.h"

#include "profile/data/MyStatusManager.h"

#include "core/WaitConnect.h"
#include "guild/data/GuildMainData.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

MyScene* MyStatusAvatarChangeUpdateScene::scene(const std::uint8_t& slotId)
{
    auto* layer = new MyStatusAvatarChangeUpdateScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(slotId)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (engine::RenderTexture* picture = getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    scene->setName("MyStatusAvatarChangeUpdateScene");
    return scene;
}

bool MyStatusAvatarChangeUpdateScene::init(std::uint8_t slotId)
{
    if (!RenderSceneBase::init())
        return false;
    m_slotId = slotId;
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 1);
    return true;
}

void MyStatusAvatarChangeUpdateScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: the screen comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    m_sent = true;
    startConnect();
}

void MyStatusAvatarChangeUpdateScene::startConnect()
{
    startAvatarChangeUpdate(m_slotId);
}

void MyStatusAvatarChangeUpdateScene::onErrorAvatarChangeUpdate(const std::int16_t& code)
{
    const engine::RefPtr<MyStatusAvatarChangeUpdateScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void MyStatusAvatarChangeUpdateScene::onFinishedAvatarChangeUpdate()
{
    GuildMainData::delInstance();
    MyStatusManager::delInstence();
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Login); });
}
