/*
 * Replaces the root scene through an animated cover, either a black fade or an iris made of a
 * scaled image and a black layer. Each run puts the cover and a touch blocker on the front scene,
 * animates them, then calls the builder and swaps the root from the callback that ends the
 * sequence. fadeReplace and openAndCloseReplace go on to cover the new scene and uncover it in a
 * second half, while closeReplace and openReplace end with the swap. If the builder gives no
 * scene, the cover and blocker are removed and the old scene stays.
 */
#include "ui/MyTransition.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "ui/KeyBoardBase.h"
#include "ui/MySceneManager.h"
#include "ui/TouchNode.h"

#include <cstdint>
#include <initializer_list>

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The scene in front once this frame's pushes and pops take effect: a
// transition asked for in the frame a popup goes covers the screen under it,
// not the popup on its way out (whose cover would go with it, the transition
// never ending).
engine::Scene* frontScene()
{
    const std::size_t depth = director()->getSceneStackDepth();
    // The depth is tested first because it is unsigned: 0 - 1 would wrap to a huge index. With an
    // empty stack, or null at its top, the running scene stands in.
    engine::Scene* front = depth ? director()->getSceneAt(depth - 1) : nullptr;
    return front ? front : director()->getRunningScene();
}

// Claims and swallows every touch on the scene while a cover runs.
TouchNode* addBlocker(engine::Node* scene)
{
    // The caller must keep the pointer and remove the blocker if the scene outlives the cover;
    // left behind, it would go on swallowing every touch.
    TouchNode* blocker
        = TouchNode::addTouchNode(scene, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    blocker->setScaleFlg(false, 0, 1.2f);
    blocker->setSwallowTouch(true);
    return blocker;
}

engine::LayerColor* makeBlack()
{
    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    black->setName(MyTransition::kCoverName);
    return black;
}

// The black layer of the iris: the visible size, centred on the visible area.
engine::LayerColor* makeIrisBlack(std::uint8_t opacity)
{
    const engine::Size size = director()->getVisibleSize();
    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
    // With the anchor honoured, the position set below is the layer's middle: a visible size of
    // 320x480 at origin (0, 0) puts it at (160, 240).
    black->setIgnoreAnchorPointForPosition(false);
    black->setAnchorPoint({ 0.5f, 0.5f });
    black->setPosition(director()->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2));
    black->setOpacity(opacity);
    black->setName(MyTransition::kCoverName);
    return black;
}

// The silhouette; an empty sprite when the image is missing, so the cover
// keeps its timing.
engine::Sprite* makeIrisImage(float scale, std::uint8_t opacity)
{
    engine::Sprite* image = engine::Sprite::create(MyTransition::kIrisImage);
    if (!image)
        image = engine::Sprite::create();
    const engine::Size size = director()->getVisibleSize();
    image->setPosition(director()->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2));
    image->setScale(scale);
    image->setName(MyTransition::kCoverName);
    image->setCascadeOpacityEnabled(true);
    image->setOpacity(opacity);
    return image;
}

void removeAll(std::initializer_list<engine::Node*> nodes)
{
    // The list holds its own copies of the pointers, so it can still be read after removing the
    // node whose action made this call.
    for (engine::Node* node : nodes)
        node->removeFromParentAndCleanup(true);
}

// Builds the new scene and replaces the root with it; nullptr when the
// builder gave nothing.
engine::Scene* buildAndReplace(const MyTransition::SceneBuilder& builder)
{
    engine::Scene* scene = builder ? builder() : nullptr;
    if (!scene)
        return nullptr;
    director()->replaceRootScene(scene);
    return scene;
}

void takeOutKeyBase(KeyBoardBase* handler)
{
    KeyBoardBaseManager::getInstance()->delKeyBoardBase(handler);
    // The shared pointer is cleared only while it still names this handler; a handler created
    // later keeps its place in _keyBase.
    if (MyTransition::_keyBase == handler)
        MyTransition::_keyBase = nullptr;
}

// Covers the front scene with the iris image and black layer and runs the
// covering half; then the builder's scene replaces the root and `then` runs
// with it (never with nullptr: a missing scene takes the cover away).
void runIrisHalf(bool closing, float imageGlobalZ, int imageZ,
    const std::function<void(engine::Scene*)>& then, const MyTransition::SceneBuilder& builder)
{
    engine::Scene* running = frontScene();
    if (!running)
        return;
    running->setCascadeOpacityEnabled(true);
    // Closing starts image and black at 0 and fades both in; opening starts both at 255 and fades
    // the black out, so the old scene shows again before the swap.
    const std::uint8_t startOpacity = closing ? 0 : 255;
    engine::Sprite* image = makeIrisImage(closing ? MyTransition::kIrisOpenScale : MyTransition::kIrisClosedScale,
        startOpacity);
    // Zero means that the image keeps its default global z and only the local imageZ orders it.
    if (imageGlobalZ != 0)
        image->setGlobalZOrder(imageGlobalZ);
    running->addChild(image, imageZ);
    engine::LayerColor* black = makeIrisBlack(startOpacity);
    running->addChild(black, MyTransition::kIrisBlackZ);
    TouchNode* blocker = addBlocker(running);

    engine::FiniteTimeAction* blackFade = closing ? static_cast<engine::FiniteTimeAction*>(
                                              engine::FadeIn::create(MyTransition::kIrisHalf))
                                                  : engine::FadeOut::create(MyTransition::kIrisHalf);
    // One sequence on the image drives the black layer too, through TargetedAction. All parts last
    // kIrisHalf, so the single callback runs when both have finished.
    image->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::TargetedAction::create(black, blackFade),
            engine::FadeIn::create(MyTransition::kIrisHalf),
            engine::ScaleTo::create(MyTransition::kIrisHalf,
                closing ? MyTransition::kIrisClosedScale : MyTransition::kIrisOpenScale)),
        engine::CallFunc::create([builder, then, image, black, blocker] {
            engine::Scene* scene = buildAndReplace(builder);
            if (!scene) {
                removeAll({ image, black, blocker });
                return;
            }
            // On success nothing is removed here: image, black layer and blocker are children of
            // the old scene and go with it. An empty `then` leaves the new scene without a cover.
            if (then)
                then(scene);
        })));
}

} // namespace

KeyBoardBase* MyTransition::createKeyBase(engine::Node* scene)
{
    KeyBoardBase* handler = KeyBoardBase::create(0);
    handler->setEnabled(false);
    scene->addChild(handler);
    // _keyBase remembers only the latest handler, so a caller that must take out a particular one
    // keeps the returned pointer, as fadeReplace does with outKey and inKey.
    _keyBase = handler;
    return handler;
}

void MyTransition::deleteKeyBase()
{
    if (!_keyBase)
        return;
    KeyBoardBaseManager::getInstance()->delKeyBoardBase(_keyBase);
    _keyBase = nullptr;
}

// Two halves of kFadeHalf each: the black layer fades in on the old scene, then a second one fades
// out on the new scene. Each half has its own blocker and key handler, since those of the old
// scene leave with it.
void MyTransition::fadeReplace(const SceneBuilder& builder)
{
    engine::Scene* running = frontScene();
    if (!running)
        return;
    running->setCascadeOpacityEnabled(true);
    engine::LayerColor* black = makeBlack();
    black->setGlobalZOrder(kFadeGlobalZ);
    black->setOpacity(0);
    running->addChild(black);
    KeyBoardBase* outKey = createKeyBase(running);
    TouchNode* outBlocker = addBlocker(running);

    black->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeHalf),
        engine::CallFunc::create([builder, black, outKey, outBlocker] {
            // The builder runs when the screen is fully black, so the time it takes is hidden; the
            // old scene's blocker and key handler are still in place meanwhile.
            engine::Scene* scene = builder ? builder() : nullptr;
            takeOutKeyBase(outKey);
            if (!scene) {
                removeAll({ black, outBlocker });
                return;
            }
            KeyBoardBase* inKey = createKeyBase(scene);
            director()->replaceRootScene(scene);
            // Starts opaque and is added in the same callback as the swap, so the new scene is not
            // drawn uncovered in between.
            engine::LayerColor* cover = makeBlack();
            cover->setGlobalZOrder(kFadeGlobalZ);
            cover->setCascadeOpacityEnabled(true);
            scene->addChild(cover);
            TouchNode* inBlocker = addBlocker(scene);
            cover->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeHalf),
                engine::CallFunc::create([cover, inBlocker, inKey] {
                    removeAll({ inBlocker });
                    takeOutKeyBase(inKey);
                    // Last: the action runs on the cover.
                    cover->removeFromParentAndCleanup(true);
                })));
        })));
}

void MyTransition::closeReplace(const SceneBuilder& builder)
{
    // Set before the animation starts, since the flag is meant for the scene that enters at its
    // end.
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    runIrisHalf(true, 0, kIrisImageZ, nullptr, builder);
}

void MyTransition::openReplace(const SceneBuilder& builder)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    // False picks the opposite direction from closeReplace: the black starts opaque over the old
    // scene and clears, and the root is replaced after that.
    runIrisHalf(false, 0, kIrisImageZ, nullptr, builder);
}

void MyTransition::openAndCloseReplace(const SceneBuilder& builder, bool createRunTransition)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    // Both flags are static and so shared by all runs: they describe the latest call.
    // _transitionEndFlg turns true only when the second half has finished.
    _createRunTransitionFlg = createRunTransition;
    _transitionEndFlg = false;
    runIrisHalf(
        true, kIrisGlobalZ, kIrisImageTopZ,
        [](engine::Scene* scene) {
            // The second half begins with image and black at full opacity, matching the end of the
            // first half, so the change of scene happens under the cover.
            engine::Sprite* image = makeIrisImage(1.0f, 255);
            image->setGlobalZOrder(kIrisGlobalZ);
            scene->addChild(image, kIrisImageTopZ);
            engine::LayerColor* black = makeIrisBlack(255);
            scene->addChild(black, kIrisBlackZ);
            TouchNode* blocker = addBlocker(scene);
            image->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::TargetedAction::create(black, engine::FadeOut::create(kIrisHalf)),
                    engine::FadeOut::create(kIrisHalf), engine::ScaleTo::create(kIrisHalf, kIrisOpenScale)),
                engine::CallFunc::create([scene, image, black, blocker] {
                    removeAll({ blocker, black });
                    _transitionEndFlg = true;
                    // Holds the scene until this callback ends, even if onEnterTransitionDidFinish
                    // leads to its last other reference being dropped.
                    engine::RefPtr<engine::Scene> keep(scene);
                    image->removeFromParentAndCleanup(true);
                    // The flag is read now, not when the run began. False makes the scene's finish
                    // call here, after the uncovering; true leaves that call out.
                    if (!_createRunTransitionFlg)
                        scene->onEnterTransitionDidFinish();
                })));
        },
        builder);
}
