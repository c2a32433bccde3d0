/*
 * Lays a guided script over the normal match selection, in one of two directions fixed at
 * creation. On the way to the battle it fades, explains the screen and waits for the random
 * button, which leads to the ready scene; on the way back it fades and points at the header's
 * return button, which leads to the lesson top. onLoaded picks the section list, and sections that
 * don't wait for a tap call next when done. Both exits share m_left, so the screen is left only
 * once.
 */
#include "tutorial/lessons/TutorialGuardianLessonMatch.h"

#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"
#include "tutorial/lessons/TutorialGuardianLessonReady.h"
#include "tutorial/lessons/TutorialGuardianLessonTop.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <vector>

MyScene* TutorialGuardianBattleMatchSelect::scene(SectionType type)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialGuardianBattleMatchSelect");
    if (TutorialGuardianBattleMatchSelect* layer = create(type))
        scene->addChild(layer);
    return scene;
}

TutorialGuardianBattleMatchSelect* TutorialGuardianBattleMatchSelect::create(SectionType type)
{
    auto* layer = new TutorialGuardianBattleMatchSelect();
    return engine::autoreleaseIfInitialised(layer, layer->init(type));
}

bool TutorialGuardianBattleMatchSelect::init(SectionType type)
{
    m_type = type;
    if (!GuardianBattleMatchSelect::init())
        return false;
    // The overlay has to exist before the first section runs, as sectionFadeOut uses its layer
    // without a check.
    m_overlay = NpcTourWindow::addLockedOverlay(this, kLockName);
    return true;
}

void TutorialGuardianBattleMatchSelect::onLoaded()
{
    // The record the server sent does not hold the lesson's win yet.
    if (m_type == WayBack && getPerf())
        getPerf()->addWinCntWeek();
    // The win is added before the base handles the loaded record, so whatever the base reads from
    // it there already counts the lesson's battle.
    GuardianBattleMatchSelect::onLoaded();
    if (m_type == WayBack)
        m_sections.start({ FadeOut, RetTouch });
    else
        m_sections.start({ FadeOut, BattleComment, BattleTouch });
}

engine::Node* TutorialGuardianBattleMatchSelect::makeHeader()
{
    return HeaderEx::create(kTitle, [this] {
        if (m_left)
            return;
        m_left = true;
        MyTransition::fadeReplace([] { return TutorialGuardianTopScene::scene(TutorialGuardianTopScene::WayBack); });
    });
}

void TutorialGuardianBattleMatchSelect::pushEntry(engine::Ref*)
{
    // The button is already lifted during BattleComment, but a tap counts only once the script has
    // reached BattleTouch.
    if (m_type != WayToBattle || getSection() != BattleTouch || m_left)
        return;
    m_left = true;
    if (getRandomButton())
        getRandomButton()->stopAllActions();
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* ready = TutorialGuardianBattleReady::scene())
        director->replaceRootScene(ready);
}

void TutorialGuardianBattleMatchSelect::playSection(int section)
{
    switch (section) {
    case FadeOut:
        sectionFadeOut();
        break;
    case BattleComment:
        sectionBattleComment();
        break;
    case BattleTouch:
        sectionBattleTouch();
        break;
    case RetTouch:
        sectionRetTouch();
        break;
    default:
        break;
    }
}

void TutorialGuardianBattleMatchSelect::sectionFadeOut()
{
    m_overlay.layer->setVisible(true);
    m_overlay.layer->fadeOut([this] { m_sections.next(); });
}

void TutorialGuardianBattleMatchSelect::sectionBattleComment()
{
    // The talk has two ways out: one callback leaves for the download, the other moves on to
    // BattleTouch.
    NpcMessageWindow* window = TutorialGuardianLessonParts::talk(
        m_overlay, 3, [] { TutorialGuardianLessonParts::fadeToDownload(); }, [this] { m_sections.next(); });
    if (!window)
        return;
    window->setMsgFunc(2, [this] {
        if (engine::Node* panel = getChildByName(GuardianBattlePerfPanel::kName)) {
            m_overlay.layer->floatNode(panel, 0);
            TutorialGuardianLessonParts::point(m_overlay.arrow, panel, 180, 40, false);
        }
    });
    // Message 5 first puts back the panel lifted at message 2, so that only the random button
    // stands out.
    window->setMsgFunc(5, [this] {
        m_overlay.layer->endFloatNodeAll();
        if (engine::Node* button = getRandomButton()) {
            m_overlay.layer->floatNode(button, 0);
            TutorialGuardianLessonParts::point(m_overlay.arrow, button, 180, 40, true);
        }
    });
}

// Last section on the way to the battle: it never calls next, and pushEntry ends it. The overlay's
// touch is turned on only after the button is lifted.
void TutorialGuardianBattleMatchSelect::sectionBattleTouch()
{
    engine::Node* button = getRandomButton();
    if (!button)
        return;
    m_overlay.layer->floatNode(button, 0);
    m_overlay.layer->setTouchEnabled(true);
    TutorialGuardianLessonParts::point(m_overlay.finger, button, 245, 30, false);
}

// Gives null when the tagged child is missing or is no HeaderEx, or when the header has no title;
// sectionRetTouch then does nothing.
engine::Node* TutorialGuardianBattleMatchSelect::backButton() const
{
    auto* header = dynamic_cast<HeaderEx*>(getChildByTag(kHeaderTag));
    HeaderTitle* title = header ? header->getHeaderTitle() : nullptr;
    return title ? title->getReturn() : nullptr;
}

// Last section on the way back; the tap it waits for is handled by the callback given to the
// header in makeHeader.
void TutorialGuardianBattleMatchSelect::sectionRetTouch()
{
    engine::Node* back = backButton();
    if (!back)
        return;
    m_overlay.layer->floatNode(back, 0);
    m_overlay.layer->setTouchEnabled(true);
    TutorialGuardianLessonParts::point(m_overlay.finger, back, 245, 10, false);
}
