/*
 * Plays the reward animation for a feeding over a picture of the screen before it. scene takes the
 * snapshot, init loads the two reward animations and the optional guardian figure, and the end of
 * the enter transition starts playAnim. The front animation alone drives the rest: its "out"
 * section hides the figure when it starts and calls ended when it finishes. m_played and m_ended
 * keep the start and the end to one run each.
 */
#include "guardian/screens/GuardianFoodAnimScene.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/SoundManager.h"
#include "ui/AnimBase.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <map>
#include <string>
#include <utility>

MyScene* GuardianFoodAnimScene::scene(std::uint32_t uid, bool match, std::function<void()> onEnd)
{
    // Taken first, while the earlier screen is still the one running. It goes in at -1 below,
    // behind the layer, as the backdrop.
    engine::RenderTexture* snapshot = getNowSceneRender();
    auto* layer = new GuardianFoodAnimScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(uid, match, std::move(onEnd))))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (!scene)
        return nullptr;
    scene->setName("GuardianFoodAnimScene");
    if (snapshot)
        scene->addChild(snapshot, -1);
    scene->addChild(layer);
    return scene;
}

bool GuardianFoodAnimScene::init(std::uint32_t uid, bool match, std::function<void()> onEnd)
{
    if (!RenderSceneBase::init())
        return false;
    setName("GuardianFoodAnimScene");
    m_match = match;
    m_onEnd = std::move(onEnd);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    m_back = AnimBase::create(kBackFile, 2.0f, 0, nullptr);
    m_front = AnimBase::create(kFrontFile, 2.0f, 0, nullptr);
    // Both are required because playAnim and ended use them without a check; only the figure may
    // be absent.
    if (!m_back || !m_front)
        return false;
    m_back->setPosition(centre);
    m_front->setPosition(centre);
    // Parts named with their folder, as the files stand in the package.
    m_back->replaceSprite(std::map<std::string, std::string> {
                              { "Guardian/GuardianFood/GuardianRewardBack/GuardianRewardBack_512x512.png",
                                  "Flash/General/Effect/Ripple/2.png" },
                              { "Guardian/GuardianFood/GuardianRewardBack/GuardianRewardBack_1024x1024.png",
                                  "Flash/General/Effect/Ripple/3.png" } },
        false);
    m_front->replaceSprite(
        "Guardian/GuardianFood/GuardianRewardFront/GuardianRewardFront_66x62.png", "Flash/General/Star.png", false);
    // The figure goes in at 1 further down, between the back at 0 and the front at 2.
    addChild(m_back, 0);
    addChild(m_front, 2);
    // A matching food plays "reward_2" then "out", another one "reward_1" then "out". Both
    // animations get the same sections under the name kMotion, which playAnim asks for, so this
    // must come before it.
    const std::vector<std::string> sections { match ? "reward_2" : "reward_1", "out" };
    m_back->setCombolabel(kMotion, sections);
    m_front->setCombolabel(kMotion, sections);

    MyUserGuardianManager* manager = MyUserGuardianManager::create();
    if (manager) {
        // Makes the manager a child, so it stays alive with the screen.
        addChild(manager);
        if (UserGuardian* guardian = manager->getData(uid, true))
            m_figure = guardian->createAnim(2.0f);
    }
    if (m_figure) {
        m_figure->setPosition(centre);
        // Lets the fade reach the parts the figure is made of. Opacity 0 is the starting point for
        // the FadeIn in playAnim.
        m_figure->setCascadeOpacityEnabled(true);
        m_figure->setOpacity(0);
        addChild(m_figure, 1);
    }
    return true;
}

void GuardianFoodAnimScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: coming back to this screen after the result popup plays nothing again.
    if (!m_played)
        playAnim();
}

void GuardianFoodAnimScene::playAnim()
{
    // Set before anything starts, so a second transition end finds it already true.
    m_played = true;
    if (m_figure) {
        m_figure->runAction(engine::FadeIn::create(0.3f));
        m_figure->playMotion("healthy2", true, AnimBase::AnimCallback {});
    }
    m_back->playMotion(kMotion, false, AnimBase::AnimCallback {});
    // Only the front carries callbacks. The back has the same section names, and listening to both
    // would report the end twice.
    AnimBase::CallbackMap starts { { "out", [this](engine::Node*, std::string) {
                                        if (m_figure)
                                            m_figure->setVisible(false);
                                    } } };
    AnimBase::CallbackMap ends { { "out", [this](engine::Node*, std::string) { ended(); } } };
    m_front->playMotion(kMotion, false, starts, ends);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
        engine::CallFunc::create([] { SoundManager::getInstance()->playSe(kJingle); })));
}

void GuardianFoodAnimScene::ended()
{
    if (m_ended)
        return;
    m_ended = true;
    // The copy leaves m_onEnd intact, and an empty callback is skipped. Running it as an action
    // puts it after this method, so the motions below are already paused and the animation's own
    // callback has returned before another scene is pushed.
    if (std::function<void()> onEnd = m_onEnd)
        runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create(std::move(onEnd))));
    if (m_figure)
        m_figure->pauseMotion();
    m_back->pauseMotion();
    m_front->pauseMotion();
}
