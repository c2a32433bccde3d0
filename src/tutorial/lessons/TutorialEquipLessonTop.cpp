/*
 * Runs the equipment lesson's hub as a chain of callbacks, each step starting the next. The Lesson
 * section goes from the start request to the text download, the guide's talk and the copied
 * button, and ends in the power-up scene. The Closing section goes straight to its talk, then to
 * the report and the normal hub. Both end through a method guarded by m_left, so the screen is
 * left once.
 */
#include "tutorial/lessons/TutorialEquipLessonTop.h"

#include "tutorial/lessons/TutorialEquipPowerupLesson.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "data/Define.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"

#include <climits>

namespace {

void toLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

} // namespace

std::uint64_t TutorialEquipTopScene::lessonKey()
{
    // The text download, openPage and the final report must use the same key, otherwise the talk
    // would look for texts under a flag that was not loaded.
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIPMENT_POWERUP);
}

MyScene* TutorialEquipTopScene::scene(std::uint8_t section)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialEquipTopScene");
    scene->setKeyEnabled(false);
    // A section that create refuses still yields a scene, just without the layer.
    if (TutorialEquipTopScene* layer = create(section))
        scene->addChild(layer);
    return scene;
}

TutorialEquipTopScene* TutorialEquipTopScene::create(std::uint8_t section)
{
    auto* layer = new TutorialEquipTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(section));
}

bool TutorialEquipTopScene::init(std::uint8_t section)
{
    // Checked before the base class builds the hub, so an unknown section costs nothing and create
    // gives null.
    if (section != Lesson && section != Closing)
        return false;
    if (!EquipTopScene::init(false))
        return false;
    m_section = section;
    // Added after the base init, once the hub it has to cover exists.
    m_overlay = NpcTourWindow::addLockedOverlay(this, kLockName);
    // Nothing of the hub reacts under the dimming while the lesson runs.
    m_overlay.layer->setVisible(true);
    if (section == Lesson)
        startLesson();
    else
        NpcTourWindow::openPage(m_overlay.layer, lessonKey(), 5, [this] { replaceEquipTopSceneWithUpdate(); },
            [this] { replaceEquipTopSceneWithUpdate(); });
    return true;
}

void TutorialEquipTopScene::startLesson()
{
    auto* start = TutorialEquipPowerupStart::create();
    if (!start)
        return;
    addChild(start);
    start->setOnSuccessCallback([this, start] {
        // The model is taken before start is removed, since start may be freed with the removal;
        // m_model then keeps the items alive for the power-up scene.
        m_model = start->getTutorialEquipChangeModel();
        start->removeFromParentAndCleanup(true);
        loadTexts();
    });
    start->setOnErr(toLobby);
    start->connect();
}

void TutorialEquipTopScene::loadTexts()
{
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setEndRemoveFlg(true);
    texts->setTutorialFlg(lessonKey());
    // The talk waits for this answer because its page is read from the texts being loaded.
    texts->setOnSuccessCallback([this] { sectionNPC(); });
    texts->setOnErr(toLobby);
    // The highest local z-order puts the download above the hub's other children, the overlay
    // included.
    addChild(texts, INT_MAX);
    texts->connect();
}

void TutorialEquipTopScene::sectionNPC()
{
    // The first callback is the skip, which goes directly to the lesson; the second follows the
    // talk's end and shows the button.
    NpcTourWindow::openPage(m_overlay.layer, lessonKey(), 1, [this] { replaceTutorialEquipPowerupScene(); },
        [this] { sectionPowerUpSelect(); });
}

void TutorialEquipTopScene::sectionPowerUpSelect()
{
    engine::Node* copy = makeLargeButton(
        "Parts/Equipment/IconBigEquipPowerUp.png", "強化", "Parts/Equipment/TextGreenPowerUp.png");
    if (!copy)
        return;
    copy->setName(kPowerupCopyName);
    engine::Node* icon = copy->getChildByName("icon");
    // Without an icon the width counts as 0, and the finger is attached to the copy itself further
    // down.
    const float iconWidth = icon ? icon->getContentSize().width : 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Sets the copy right of the screen's middle, half an icon further on. With a visible width of
    // 640, an origin of 0, an icon 100 wide and a copy 200 wide, x is 320 + 50 + 100 - 10 = 460.
    copy->setPosition(
        visible.width * 0.5f + iconWidth * 0.5f + copy->getContentSize().width * 0.5f - 10 + origin.x, origin.y + 260);
    if (BarPointedFinger* finger = BarPointedFinger::create(135, 5)) {
        finger->setPosition(10, 40);
        (icon ? icon : copy)->addChild(finger, 3);
    }
    TouchNode::addTouchNode(copy, [this](engine::Ref*) { replaceTutorialEquipPowerupScene(); }, nullptr, nullptr,
        nullptr, nullptr, nullptr, TouchSe::Select);
    // Added whole: the overlay raises the copy, its finger and its touch above the dimming.
    m_overlay.layer->addChild(copy);
}

void TutorialEquipTopScene::replaceTutorialEquipPowerupScene()
{
    // One way on: a second tap (or the skip after a tap) starts nothing.
    if (m_left)
        return;
    m_left = true;
    // The model goes over as a plain pointer, while m_model still holds it during the call.
    if (MyScene* lesson = TutorialEquipPowerupScene::scene(TutorialEquipPowerupScene::Full, m_model.get()))
        engine::Director::getInstance()->replaceScene(lesson);
}

void TutorialEquipTopScene::replaceEquipTopSceneWithUpdate()
{
    // Shares m_left with the way into the lesson, so the talk's end and its skip cannot both send
    // the report.
    if (m_left)
        return;
    m_left = true;
    // Captures nothing, so it can be copied into the report and into the scheduled call without
    // depending on this screen.
    const auto toHub = [] { engine::Director::getInstance()->replaceRootScene(EquipTopScene::scene(false)); };
    // The error popup is still up when the failure is told: the hub opens
    // once this screen runs again (its schedules are held while covered).
    NpcTourWindow::endAndReport(this, m_overlay.layer, lessonKey(), toHub,
        [this, toHub] { scheduleOnce([toHub](float) { toHub(); }, 0, "toEquipTop"); });
}
