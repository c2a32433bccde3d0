/*
 * Walks a guardian across the screen over an effect, with a jump in the middle, and then calls the
 * caller's callback once. init() builds the effect and the figure, wrap() sets the layer over a
 * picture of the current scene, and playAnim() starts when the transition is done. The effect's
 * report on kOutLabel, not the end of the walk, leads to finish(). The two scene classes share all
 * of this and pass a Look that sets the direction.
 */
#include "guardian/screens/GuardianTreasureAnimScene.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/SoundManager.h"
#include "ui/AnimBase.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <utility>

namespace {

constexpr float kFigureScale = 2.0f;
constexpr float kWalkInSeconds = 0.46666667f;
// How long the figure stays in the middle for its jump. The sequence waits this fixed time, not
// for the motion to report its end.
constexpr float kJumpSeconds = 0.76666665f;
constexpr float kWalkOffSeconds = 0.5f;
constexpr float kSoundDelay = 0.2f;

} // namespace

// Fails when the effect, the manager, the guardian's row or its figure can't be had, so a layer
// that create() hands out has both m_effect and m_figure.
bool GuardianTreasureAnimBase::init(std::uint32_t guardianUid, std::function<void()> onEnd, const Look& look)
{
    if (!RenderSceneBase::init())
        return false;
    m_onEnd = std::move(onEnd);
    m_look = look;
    const engine::Size size = getContentSize();
    m_effect = AnimBase::create(look.effectFile, 2, 0, nullptr);
    if (!m_effect)
        return false;
    m_effect->setPosition(size.width / 2, size.height / 2);
    m_effect->replaceSprite(look.replacedPart, kStar, false);
    addChild(m_effect, 0);

    MyUserGuardianManager* manager = MyUserGuardianManager::create();
    if (!manager)
        return false;
    addChild(manager);
    // Held by a RefPtr while the figure is made from it; the layer itself keeps the figure, not
    // the row.
    engine::RefPtr<UserGuardian> guardian { manager->getData(guardianUid, false) };
    m_figure = guardian ? guardian->createAnim(kFigureScale) : nullptr;
    if (!m_figure)
        return false;
    m_figure->setFlipX(look.departure);
    addChild(m_figure, 1);
    // Chains the two labels under one name, which playAnim() then plays as a single run.
    m_effect->setCombolabel(kCombo, { "search", kOutLabel });
    return true;
}

// Passes a null layer on as a null scene, so a failed create() reaches the caller of scene(). The
// picture, if there is one, lies at z -1 behind the layer.
MyScene* GuardianTreasureAnimBase::wrap(GuardianTreasureAnimBase* layer, const char* name)
{
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (!scene)
        return nullptr;
    scene->setName(name);
    layer->setName(name);
    if (engine::RenderTexture* picture = getNowSceneRender())
        scene->addChild(picture, -1);
    scene->addChild(layer);
    return scene;
}

void GuardianTreasureAnimBase::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    playAnim();
}

// Runs once: a scene that is entered again doesn't start the walk over.
void GuardianTreasureAnimBase::playAnim()
{
    if (m_played || !m_figure || !m_effect)
        return;
    m_played = true;
    const engine::Size size = getContentSize();
    const float visible = engine::Director::getInstance()->getVisibleSize().width;
    const float width = m_figure->getContentSize().width * m_figure->getScaleX();
    // With both widths 320 and a figure 100 wide, a departure goes from -50 to 420 and a return
    // from 370 to -100. Both stop at 160 for the jump.
    const float startX = m_look.departure ? -(width / 2) : size.width + width / 2;
    const float endX = m_look.departure ? visible + width : -width;
    m_figure->setPosition(startX, size.height / 2);
    m_figure->playMotionWalk(true);
    GuardianAnim* figure = m_figure;
    // The walk takes about 1.73 seconds: 0.47 in, 0.77 for the jump and 0.5 off.
    m_figure->runAction(
        engine::Sequence::create(engine::MoveTo::create(kWalkInSeconds, engine::Vec2(visible / 2, size.height / 2)),
            engine::CallFunc::create([figure] { figure->playJump(false); }), engine::DelayTime::create(kJumpSeconds),
            engine::CallFunc::create([figure] { figure->playMotionWalk(true); }),
            engine::MoveTo::create(kWalkOffSeconds, engine::Vec2(endX, size.height / 2))));
    // Both maps listen for kOutLabel: the first hides the figure, the second ends the scene.
    m_effect->playMotion(kCombo, AnimBase::Once,
        AnimBase::CallbackMap { { kOutLabel, [figure](engine::Node*, std::string) { figure->setVisible(false); } } },
        AnimBase::CallbackMap { { kOutLabel, [this](engine::Node*, std::string) { finish(); } } });
    // Run on the layer rather than the figure, so finish() stopping the figure's actions doesn't
    // cancel the sound.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSoundDelay),
        engine::CallFunc::create([] { SoundManager::getInstance()->playSe(kSound); })));
}

// The flag lets the ending through once, so the callback can't be scheduled twice. A walk still
// under way is stopped where it is.
void GuardianTreasureAnimBase::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    m_effect->pauseMotion();
    m_figure->pauseMotion();
    m_figure->stopAllActions();
    if (!m_onEnd)
        return;
    // The callback replaces or pops this scene: it runs outside the effect's report.
    scheduleOnce(
        [this](float) {
            if (m_onEnd)
                m_onEnd();
        },
        0, "treasureAnimEnd");
}

MyScene* GuardianTreasureAnimScene::scene(std::uint32_t guardianUid, std::function<void()> onEnd)
{
    return wrap(create(guardianUid, std::move(onEnd)), "GuardianTreasureAnimScene");
}

// The true in Look marks a departure: the figure is flipped, enters from the left and leaves to
// the right.
GuardianTreasureAnimScene* GuardianTreasureAnimScene::create(std::uint32_t guardianUid, std::function<void()> onEnd)
{
    auto* layer = new GuardianTreasureAnimScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(guardianUid, std::move(onEnd), Look { kEffectFile, kReplacedPart, true }));
}

MyScene* GuardianTreasureEndAnimScene::scene(std::uint32_t guardianUid, std::function<void()> onEnd)
{
    return wrap(create(guardianUid, std::move(onEnd)), "GuardianTreasureEndAnimScene");
}

// With false for departure, the figure isn't flipped and crosses from right to left.
GuardianTreasureEndAnimScene* GuardianTreasureEndAnimScene::create(
    std::uint32_t guardianUid, std::function<void()> onEnd)
{
    auto* layer = new GuardianTreasureEndAnimScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(guardianUid, std::move(onEnd), Look { kEffectFile, kReplacedPart, false }));
}
