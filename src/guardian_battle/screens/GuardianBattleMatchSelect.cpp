/*
 * Builds the entry screen of the guardian battle in two stages around one download. init lays out
 * the frame, header, footer and a loading animation and queues the request; callbackDownloadStart
 * stores both records, keeps the perf node and runs the completion, which calls onLoaded to swap
 * the loading layer for the panel and the working buttons. An answer that is refused, unreadable
 * or cannot be stored goes to onErrorUpdate, whose retry enters downloadStart again with the same
 * completion. The match, guardian list and step reward buttons lead on through builders shared by
 * all instances, which have to be installed before a tap has any effect.
 */
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"

#include "guardian_battle/data/GuardianBattleStepRewardModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/requests/GuardianBattleRequest.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "shop/screens/MenuWebPageScene.h"

#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/AnimBase.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/LoadingAnimationModel.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <string>
#include <utility>

namespace {

// Tags stored in the kLayout file. The ones after kMenuNode are looked up as its direct children,
// so a change in the layout has to be repeated here; a button whose tag no longer matches just
// stays without an action.
constexpr int kMenuNode = 256;
constexpr int kHelpButton = 416;
constexpr int kGuardianListButton = 728;
constexpr int kStepRewardButton = 417;
constexpr int kMenuPlaceholder = 95;

// A slot that was not set holds an empty std::function. Calling that would throw, so each tap
// handler tests its slot first.
struct Builders {
    GuardianBattleMatchSelect::SceneBuilder matching;
    GuardianBattleMatchSelect::SceneBuilder guardianList;
    GuardianBattleMatchSelect::SceneBuilder stepReward;
};

// The static local is created on the first call, so the setters work at any point of the start-up,
// and the builders outlive each single screen.
Builders& builders()
{
    static Builders installed;
    return installed;
}

} // namespace

void GuardianBattleMatchSelect::setMatchingBuilder(SceneBuilder builder) { builders().matching = std::move(builder); }
void GuardianBattleMatchSelect::setGuardianListBuilder(SceneBuilder builder) { builders().guardianList = std::move(builder); }
void GuardianBattleMatchSelect::setStepRewardBuilder(SceneBuilder builder) { builders().stepReward = std::move(builder); }

// The scene is returned even when the layer could not be created; callers then get a scene without
// content, not null.
MyScene* GuardianBattleMatchSelect::scene()
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::create();
    scene->setName("GuardianBattleMatchSelect");
    if (GuardianBattleMatchSelect* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianBattleMatchSelect* GuardianBattleMatchSelect::create()
{
    auto* layer = new GuardianBattleMatchSelect();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianBattleMatchSelect::init()
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Centred by its middle anchor: a visible area of 320 x 480 at origin (0, 0) puts it at (160,
    // 240). A layout that cannot be loaded does not fail init.
    if (engine::Node* layout = engine::layout::createNode(kLayout)) {
        layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(layout, 0, kLayoutTag);
    }
    // makeHeader is virtual and init runs after construction, so a subclass can supply its own
    // header. Half the header's height is taken off the top: with a visible height of 480 and a
    // header of 40 its y is 460. onLoaded measures the panel's place from this y.
    if (engine::Node* header = makeHeader()) {
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
        addChild(header, 0, kHeaderTag);
    }
    Footer* footer = Footer::create();
    footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
    addChild(footer, HeaderEx::kLocalZ);

    // The animation sits in a named layer of its own so that onLoaded can remove it in one call.
    // It stays up through a failed attempt and its retry, as nothing before onLoaded takes it
    // away.
    engine::Layer* waiting = engine::Layer::create();
    waiting->setName(kDownloadLayerName);
    if (AnimBase* anim = AnimBase::create(LoadingAnimationModel::genLoadingAnimationPath(), 2.0f, 0, nullptr)) {
        anim->setPosition(visible.width / 2, visible.height / 2);
        anim->playMotion("start", true, AnimBase::AnimCallback {});
        waiting->addChild(anim);
    }
    addChild(waiting);

    // The zero delay moves the request out of init and into the layer's actions, so the caller can
    // finish placing the layer in its scene before an answer or an error popup arrives.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
        downloadStart([this] { onLoaded(); });
    })));
    return true;
}

engine::Node* GuardianBattleMatchSelect::makeHeader()
{
    return HeaderEx::create(kTitle, [] { backToGuardianTop(); });
}

void GuardianBattleMatchSelect::backToGuardianTop()
{
    if (engine::Scene* top = SceneTable::create(SceneTable::Screen::GuardianTop))
        engine::Director::getInstance()->replaceRootScene(top);
}

// The completion is kept in the member, not in the request's callback, because a retry after a
// failure needs it again. Both callbacks capture this, and m_alive, a token held by this layer, is
// handed over along with them.
void GuardianBattleMatchSelect::downloadStart(std::function<void()> completion)
{
    m_completion = std::move(completion);
    GuardianBattleRequest::post(
        kDownloadPath, VariantMap {}, m_alive, [this](const VariantMap& answer) { callbackDownloadStart(answer); },
        [this](std::int16_t code) { onErrorUpdate(code); });
}

// The checks run left to right and stop at the first failure: nothing is written when the perf
// record cannot be read, and the rewards are not written when the perf file fails. A successful
// retry writes both again.
void GuardianBattleMatchSelect::callbackDownloadStart(const VariantMap& answer)
{
    const VariantMap perfMap = ServerResponse::getMap(answer, "user_guardian_battle_perf");
    const VariantMap rewardMap = ServerResponse::getMap(answer, "guardian_battle_step_reward");
    UserGuardianBattlePerf* perf = UserGuardianBattlePerf::create(perfMap);
    // The matching and step reward screens read the stored copies: a record
    // that cannot be read or stored is an error to retry, not an empty panel.
    if (!perf || !UserGuardianBattlePerf::writeFile(perfMap) || !GuardianBattleStepRewardModel::writeFile(rewardMap)) {
        onErrorUpdate(-1);
        return;
    }
    // m_perf does not own the node, the child list does. A later answer therefore takes the old
    // node out before the pointer moves to the new one.
    if (m_perf)
        m_perf->removeFromParent();
    m_perf = perf;
    addChild(m_perf);
    // Last, because onLoaded dereferences m_perf.
    if (m_completion)
        m_completion();
}

// m_completion is passed as a copy, so the member still holds the action until downloadStart
// stores it again. The cancel action captures nothing of this layer.
void GuardianBattleMatchSelect::onErrorUpdate(std::int16_t code)
{
    MyScene* popup = PopupError::scene(
        this, code, [this] { downloadStart(m_completion); }, [] { backToGuardianTop(); });
    if (popup)
        engine::Director::getInstance()->pushScene(popup);
}

// Must run after callbackDownloadStart has set m_perf, which is dereferenced here without a check.
void GuardianBattleMatchSelect::onLoaded()
{
    removeChildByName(kDownloadLayerName);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Node* header = getChildByTag(kHeaderTag);

    if (engine::Node* panel = GuardianBattlePerfPanel::create(*m_perf)) {
        // 85 below the header's centre, so a header at y 460 gives 375; without a header it is
        // measured from the visible height.
        panel->setPosition(visible.width / 2, (header ? header->getPositionY() : visible.height) - 85);
        addChild(panel, 0);
    }
    addChild(ShareMyUserGuardianManager::create());
    // Finds the panel by its name, so it has to follow the panel's addChild.
    drawMainGrade();

    m_randomButton = engine::Sprite::create(kRandomButton);
    if (m_randomButton) {
        m_randomButton->setPosition(visible.width / 2, visible.height / 2 + 40);
        // Full width but a tenth of the height, so the button seems to unfold when the actions
        // below start.
        m_randomButton->setScale(1.0f, 0.1f);
        TouchNode* tap = TouchNode::addTouchNode(
            m_randomButton, [this](engine::Ref* tapped) { pushEntry(tapped); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
        // The scale goes to 1.0, 1.3, 1.0, 1.1 and back to 1.0 in 0.8 s. ScaleBy multiplies the
        // current scale, so each one relies on the ScaleTo before it having ended at 1.0.
        m_randomButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
            engine::ScaleBy::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleBy::create(0.1f, 1.1f),
            engine::ScaleTo::create(0.1f, 1.0f), engine::CallFunc::create([tap] {
                if (tap)
                    tap->setScale(1.0f);
            })));
        m_randomButton->setName("random_match");
        addChild(m_randomButton, 1, kRandomButtonTag);
    }

    engine::Node* menu = engine::layout::getChildByTagPath(getChildByTag(kLayoutTag), { kMenuNode });
    // A missing tag, or a node that is not a Button, skips that button alone; without the menu
    // node none is wired.
    const auto wire = [menu](int tag, std::function<void()> action) {
        auto* button = dynamic_cast<engine::ui::Button*>(menu ? menu->getChildByTag(tag) : nullptr);
        if (!button)
            return;
        button->setPressedActionEnabled(true);
        TouchWidget::addTouchWidget(
            button, [action = std::move(action)](engine::ui::Widget*) { action(); }, nullptr, nullptr, TouchSe::Select);
    };
    wire(kHelpButton, [] {
        engine::Director* director = engine::Director::getInstance();
        // The help scene is built before the stack is touched, so a failure leaves the current
        // screen as it was.
        if (MyScene* help = MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_GUARDIAN_BATTLE)) {
            director->popToRootScene();
            director->pushScene(help);
        }
    });
    // The list is pushed over this screen, not put in its place, so the player comes back here.
    // The grade is drawn again then, to follow whichever guardian is the main one by that time.
    wire(kGuardianListButton, [this] {
        if (!builders().guardianList)
            return;
        engine::Director* director = engine::Director::getInstance();
        director->popToRootScene();
        if (engine::Scene* list = builders().guardianList())
            director->pushScene(list);
        // Runs once this screen runs again, after the list has been popped.
        runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] { drawMainGrade(); })));
    });
    // Replaces the root scene, unlike the guardian list, so there is nothing to redraw here
    // afterwards.
    wire(kStepRewardButton, [] {
        if (builders().stepReward)
            if (engine::Scene* list = builders().stepReward())
                engine::Director::getInstance()->replaceRootScene(list);
    });
    if (menu)
        menu->removeChildByTag(kMenuPlaceholder);
    // After the new nodes are built, so the frames they use are retained and only those nobody
    // holds leave the cache.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
}

void GuardianBattleMatchSelect::drawMainGrade()
{
    GuardianBattlePerfPanel::drawMainGrade(getChildByName(GuardianBattlePerfPanel::kName));
}

// The main guardian's motivation is saved before the screen changes, as the value from before the
// battle. Stopping the actions also drops the pending callback at the end of the button's opening
// animation. Both happen even when no matching builder is installed.
void GuardianBattleMatchSelect::pushEntry(engine::Ref* /*tapped*/)
{
    MyUserGuardianManager* guardians = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    if (UserGuardian* main = guardians ? guardians->getMainData() : nullptr)
        ShareMyUserGuardianManagerSingleton::getInstance()->setMotivationBattleBef(main->getMotivation());
    if (m_randomButton)
        m_randomButton->stopAllActions();
    if (!builders().matching)
        return;
    if (engine::Scene* matching = builders().matching())
        engine::Director::getInstance()->replaceRootScene(matching);
}
