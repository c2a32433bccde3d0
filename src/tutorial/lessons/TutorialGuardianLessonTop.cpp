/*
 * Runs the hub as a list of sections, picked in init from the section type and stepped through by
 * m_sections, which calls playSection. A section moves on when a callback calls next(): a finished
 * load, fade, talk or request. The way in stops at the battle button, whose tap replaces the root
 * scene. The way back sends the lesson's end, then the done report, and only then fades to the
 * normal guardian top. The sections share one overlay, made in init, with the layer, arrow and
 * finger they use.
 */
#include "tutorial/lessons/TutorialGuardianLessonTop.h"

#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/TutorialGuardianLessonMatch.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <climits>
#include <vector>

MyScene* TutorialGuardianTopScene::scene(SectionType type)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialGuardianTopScene");
    if (TutorialGuardianTopScene* layer = create(type))
        scene->addChild(layer);
    return scene;
}

TutorialGuardianTopScene* TutorialGuardianTopScene::create(SectionType type)
{
    auto* layer = new TutorialGuardianTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(type));
}

bool TutorialGuardianTopScene::init(SectionType type)
{
    // The base is set up without its guardian view, because on the way in the guardian to show is
    // known only once the loan has answered. initGuardian() fills the view in later.
    if (!initWithoutViewGuardian())
        return false;
    setName("TutorialGuardianTopScene");
    m_type = type;
    m_overlay = NpcTourWindow::addLockedOverlay(this, kLockName);
    // Both lists begin with None, for which playSection does nothing, so the first real section
    // waits for the next() calls below.
    const std::vector<int> wayIn { None, GetTutorialText, FadeOut, BattleComment, BattleTouch };
    const std::vector<int> wayBack { None, GetTutorialText, FadeOut, RetComment, Finish };
    m_sections.start(type == WayIn ? wayIn : wayBack);
    if (type != WayIn) {
        initGuardian();
        m_sections.next();
        return true;
    }
    // The lent guardian is the one shown and fought with.
    auto* lend = TutorialInitGuardianBattleGetDummyGuardian::create();
    if (!lend)
        return false;
    lend->setEndRemoveFlg(true);
    addChild(lend);
    // The view is filled before the first section plays. Until the loan succeeds the lesson stays
    // at None.
    lend->setOnSuccessCallback([this] {
        initGuardian();
        m_sections.next();
    });
    lend->connect();
    return true;
}

void TutorialGuardianTopScene::playSection(int section)
{
    switch (section) {
    case GetTutorialText:
        sectionGetTutorialText();
        break;
    case FadeOut:
        sectionFadeOut();
        break;
    case BattleComment:
        sectionBattleComment();
        break;
    case BattleTouch:
        sectionBattleTouch();
        break;
    case RetComment:
        sectionRetComment();
        break;
    case Finish:
        sectionFinish();
        break;
    default:
        break;
    }
}

// When the lesson's texts are already on the device the section ends within this call, without a
// request.
void TutorialGuardianTopScene::sectionGetTutorialText()
{
    const std::uint64_t key = TutorialGuardianLessonParts::lessonKey();
    if (TutorialTextManager::getInstance()->isExistsEachText(key)) {
        m_sections.next();
        return;
    }
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] { m_sections.next(); });
    addChild(texts, INT_MAX);
    texts->setTutorialFlg(key);
    texts->connect();
}

// The layer is shown before it fades, as a hidden one would fade unseen. The talk starts only when
// the fade has ended.
void TutorialGuardianTopScene::sectionFadeOut()
{
    m_overlay.layer->setVisible(true);
    m_overlay.layer->fadeOut([this] { m_sections.next(); });
}

// Searches the direct children of each child, so the button is found whichever child holds it.
// Returns null when there is none, and the callers then point at nothing.
engine::Node* TutorialGuardianTopScene::battleButton() const
{
    for (engine::Node* child : getChildren())
        if (engine::Node* button = child->getChildByTag(kBattleButtonTag))
            return button;
    return nullptr;
}

void TutorialGuardianTopScene::sectionBattleComment()
{
    NpcMessageWindow* window = TutorialGuardianLessonParts::talk(
        m_overlay, 2, [] { TutorialGuardianLessonParts::fadeToDownload(); }, [this] { m_sections.next(); });
    if (!window)
        return;
    // The button is looked up when the message comes up, not when the talk opens, so no pointer to
    // it is kept in between.
    window->setMsgFunc(3, [this] {
        if (engine::Node* button = battleButton()) {
            m_overlay.layer->floatNode(button, 0);
            TutorialGuardianLessonParts::point(m_overlay.arrow, button, 0, 30, false);
        }
    });
}

// Nothing here calls next(): the lesson rests in this section until onPushedBattleButton accepts a
// tap.
void TutorialGuardianTopScene::sectionBattleTouch()
{
    engine::Node* button = battleButton();
    if (!button)
        return;
    m_overlay.layer->floatNode(button, 0);
    m_overlay.layer->setTouchEnabled(true);
    TutorialGuardianLessonParts::point(m_overlay.finger, button, 45, 30, false);
}

void TutorialGuardianTopScene::onPushedBattleButton(engine::Node*)
{
    // Only once the lesson points at the button; one tap leaves.
    if (m_type != WayIn || getSection() != BattleTouch || m_battlePushed)
        return;
    // Set before the scene is built, so a second tap cannot open another match select.
    m_battlePushed = true;
    if (engine::Scene* next = TutorialGuardianBattleMatchSelect::scene(TutorialGuardianBattleMatchSelect::WayToBattle))
        engine::Director::getInstance()->replaceRootScene(next);
}

void TutorialGuardianTopScene::sectionRetComment()
{
    // The skip goes on to the lesson's end as well.
    TutorialGuardianLessonParts::talk(m_overlay, 13, [this] {
        m_overlay.layer->removeTouchLayer();
        m_overlay.layer->endFloatNodeAll();
        m_sections.next();
    },
        [this] { m_sections.next(); });
}

void TutorialGuardianTopScene::sectionFinish()
{
    auto* finish = TutorialGuardianFinishConnect::create();
    if (!finish)
        return;
    addChild(finish);
    finish->setEndRemoveFlg(true);
    // The done report goes out only after the lesson's end has succeeded.
    finish->setOnSuccessCallback([this] {
        m_sections.next();
        replaceTopSceneWithUpdate();
    });
    finish->connect();
}

void TutorialGuardianTopScene::replaceTopSceneWithUpdate()
{
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    if (!report)
        return;
    addChild(report);
    report->setEndRemoveFlg(true);
    report->setUpdateEachId(TutorialGuardianLessonParts::lessonKey());
    // Captures nothing, so it can be copied into both callbacks and into the scheduled call
    // without depending on the hub's state.
    const auto toTop = [] { MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::GuardianTop); }); };
    report->setOnSuccessCallback(toTop);
    // The error popup is still up when this runs: the fade waits until the
    // hub runs again (its schedules are held while it is covered).
    report->setOnErr([this, toTop] { scheduleOnce([toTop](float) { toTop(); }, 0, "toGuardianTop"); });
    report->connect();
}
