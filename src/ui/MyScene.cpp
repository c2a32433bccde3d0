/*
 * Base scene that gives a screen its touch block, tap layer, tap trail and key handler, and ties
 * it to the scene manager, the music and the image cache. init builds the children once; onEnter
 * registers the scene with MySceneManager, and onExit and the destructor take it out again. Music
 * waits until the transition has finished. A callback from the tap layer blocks touches through
 * desableTouch, and an action then lifts the block through enableTouch.
 */
#include "ui/MyScene.h"

#include "core/SoundManager.h"
#include "data/ResourceManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MySceneManager.h"
#include "ui/ScreenEventEmitter.h"
#include "ui/TouchCheckNode.h"
#include "ui/TouchNode.h"
#include "ui/TouchTrajectoryView.h"

MyScene* MyScene::make(SetBgm bgm, SetBgm defaultBgm)
{
    auto* scene = new MyScene();
    scene->m_defaultBgm = defaultBgm;
    return engine::autoreleaseIfInitialised(scene, scene->init(bgm));
}

// In each pair the first value is used for the first showing only; the second is the fallback for
// an Inherit showing when the manager's default-music flag is set. So create() leaves the music
// alone unless that flag is set, while createWithDefaultBgmNone stops it the first time.
MyScene* MyScene::create() { return make(SetBgm::Inherit, SetBgm::Basic); }
MyScene* MyScene::createWithDefaultBgmNone() { return make(SetBgm::None, SetBgm::None); }
MyScene* MyScene::createWithDefaultBgmInherit() { return make(SetBgm::Inherit, SetBgm::Inherit); }
MyScene* MyScene::createWithDefaultBgmGacha() { return make(SetBgm::Inherit, SetBgm::Gacha); }
MyScene* MyScene::createWithDefaultBgmQuest() { return make(SetBgm::Inherit, SetBgm::Quest); }
MyScene* MyScene::createWithDefaultBgmResult() { return make(SetBgm::Inherit, SetBgm::Result); }
MyScene* MyScene::createWithDefaultBgmTitle() { return make(SetBgm::Inherit, SetBgm::Title); }
MyScene* MyScene::createWithDefaultBgmGuardian() { return make(SetBgm::Inherit, SetBgm::Guardian); }
MyScene* MyScene::createPlain(SetBgm bgm) { return make(bgm, SetBgm::None); }

std::string MyScene::getBgmPath(SetBgm bgm)
{
    switch (bgm) {
    case SetBgm::Basic:
        return "Bgm/General/Basic.ogg";
    case SetBgm::Gacha:
        return "Bgm/Gacha/Gacha.ogg";
    case SetBgm::Quest:
        return "Bgm/Quest/Quest.ogg";
    case SetBgm::Result:
        return "Bgm/General/Result.ogg";
    case SetBgm::Title:
        return "Bgm/Title/Title.ogg";
    case SetBgm::Guardian:
        return "Bgm/Guardian/Guardian.ogg";
    case SetBgm::None:
    // Both end in an empty path, which applyBgm takes as nothing to play.
    case SetBgm::Inherit:
        break;
    }
    return "";
}

bool MyScene::init(SetBgm bgm)
{
    if (!Scene::init())
        return false;
    m_bgm = bgm;

    // Created first, because enableTouch and the tap callback below use it without a null check.
    m_touchCheck = TouchCheckNode::create(this);
    m_touchCheck->setContentSize(getContentSize());
    addChild(m_touchCheck, kTouchCheckZ);
    Layout::setGlobalZorderAllChildren(m_touchCheck, kOverlayGlobalZ);

    m_tapLayer = engine::Layer::create();
    addChild(m_tapLayer, kTapLayerZ);
    TouchNode* tap = TouchNode::addTouchNode(
        m_tapLayer, [this](engine::Ref*) { desableTouch(0); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    tap->setTouchSe(TouchSe::None);
    // A pressed touch node lifts its target to order 1; this layer must stay
    // over the screen while held, or a popup made during the tap freezes it
    // instead of the screen.
    tap->setZorderFlg(false);
    // Makes sure the scene starts with touches let through, whatever state the check node was
    // created in.
    enableTouch();
    // Comes after the touch node was added, so that the node is among the children this call
    // reaches.
    Layout::setGlobalZorderAllChildren(m_tapLayer, kOverlayGlobalZ);

    m_tapEffect = TouchTrajectoryView::create();
    addChild(m_tapEffect, kTapEffectZ);
    Layout::setGlobalZorderAllChildren(m_tapEffect, kOverlayGlobalZ);

    m_keyHandler = KeyBoardBase::create(0);
    addChild(m_keyHandler, kKeyHandlerZ);

    // A scene built while the manager's key lock is on starts out locked as well.
    if (MySceneManager::getInstance()->getKeyLockFlg())
        setKeyEnabled(false);
    return true;
}

MyScene::~MyScene()
{
    // onExit may already have taken the scene out, so delMyScene can be called twice for one
    // scene. The manager itself may be gone by now, hence the check.
    if (MySceneManager::hasInstance())
        MySceneManager::getInstance()->delMyScene(this);
}

void MyScene::desableTouch(float)
{
    m_touchCheck->setSwallowTouch(true);
    // Even a zero delay waits for the next step of the actions, so the block outlasts the current
    // call. The method's argument has no effect on this.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] { enableTouch(); })));
}

void MyScene::enableTouch()
{
    if (m_touchCheck->isSwallowTouch())
        m_touchCheck->setSwallowTouch(false);
}

bool MyScene::isTouchDisabled() const { return m_touchCheck->isSwallowTouch(); }

void MyScene::enableTapAnim(bool enable)
{
    if (enable) {
        // A null m_tapEffect means off. Without this return, a second enable would stack another
        // trail and lose the pointer to the first.
        if (m_tapEffect)
            return;
        m_tapEffect = TouchTrajectoryView::create();
        addChild(m_tapEffect, kTapEffectZ);
        Layout::setGlobalZorderAllChildren(m_tapEffect, kOverlayGlobalZ);
        return;
    }
    if (!m_tapEffect)
        return;
    m_tapEffect->removeFromParentAndCleanup(true);
    // Removal can free the node, so the pointer is cleared to keep it from dangling and to let a
    // later enable build a new one.
    m_tapEffect = nullptr;
}

void MyScene::setKeyEnabled(bool enabled)
{
    if (!enabled) {
        if (m_keyLock)
            return;
        // The lock is a separate keyboard node with its own priority. m_keyHandler keeps its
        // callbacks meanwhile, so unlocking needs no new registration.
        m_keyLock = KeyBoardBase::create(kKeyLockPriority);
        addChild(m_keyLock, kKeyLockZ);
        return;
    }
    if (!m_keyLock)
        return;
    m_keyLock->removeFromParentAndCleanup(true);
    m_keyLock = nullptr;
}

void MyScene::setKeyCallBack(engine::KeyCode keyCode, const std::function<void()>& callback)
{
    m_keyHandler->setCallBack(keyCode, callback);
}

void MyScene::setCallBackAndroidBackKey(const std::function<void()>& callback)
{
    m_keyHandler->setCallBackAndroidBackKey(callback);
}

void MyScene::delKeyCallBack(engine::KeyCode keyCode) { m_keyHandler->delCallBack(keyCode); }

void MyScene::nodeChildrenRunFunc(engine::Node* node, const std::function<void(engine::Node*)>& function)
{
    Layout::nodeChildrenRunFunc(node, function);
}

void MyScene::onEnter()
{
    Scene::onEnter();
    MySceneManager* manager = MySceneManager::getInstance();
    manager->setMyScene(this);

    engine::Director* director = engine::Director::getInstance();
    // True only for the sole scene on the stack; one pushed over another sees a depth of at least
    // 2 and emits nothing.
    const bool screenChange = director->getSceneStackDepth() == 1 && director->getSceneAt(0) == this;
    if (!m_enteredOnce && screenChange)
        ScreenEventEmitter::getInstance()->emitListener(ScreenEventEmitter::kScreenChange);
    // Set even when nothing was emitted, so a scene first entered as a pushed one doesn't announce
    // a screen change later.
    m_enteredOnce = true;

    if (manager->getClearImageCacheFlg())
        ResourceManager::getInstance()->removeImageCache();
    // Keeping the cache is a one-time request: a flag set to false spares it for this entry, and
    // the next entry clears it again unless asked anew.
    manager->setClearImageCacheFlg(true);
}

void MyScene::onExit()
{
    if (MySceneManager::hasInstance())
        MySceneManager::getInstance()->delMyScene(this);
    Scene::onExit();
}

void MyScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    applyBgm();
}

void MyScene::applyBgm()
{
    MySceneManager* manager = MySceneManager::getInstance();
    std::string path;
    if (m_bgm == SetBgm::None) {
        SoundManager::getInstance()->stopBgm();
    } else if (m_bgm == SetBgm::Inherit) {
        // With the flag off, the path stays empty and the current music plays on.
        if (manager->getPlayDefaultBgmFlg())
            path = getBgmPath(m_defaultBgm);
    } else {
        path = getBgmPath(m_bgm);
    }
    // The scene's own choice is spent after one showing: a scene made with Quest starts Quest.ogg
    // once, and coming back to it follows the Inherit rule.
    m_bgm = SetBgm::Inherit;
    // Cleared in every case, also when the scene had its own music, so an old request doesn't
    // carry over to the next scene.
    manager->setPlayDefaultBgmFlg(false);
    if (!path.empty())
        SoundManager::getInstance()->playBgm(path, true);
}
