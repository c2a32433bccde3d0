/*
 * Runs a lesson screen's sections in order and gives the screens a shared talk, pointer and fade
 * to the battle's download. The runner hands a section number to the screen's handler and then
 * waits: the section calls next() when its animation or talk has ended, so control moves on by
 * callback and not in a loop. The download's scene builder sits in one static, so it has to be set
 * before a screen fades to it.
 */
#include "tutorial/lessons/TutorialGuardianLessonParts.h"

#include "data/Define.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedBase.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyTransition.h"

#include <iostream>

void TutorialGuardianSectionRunner::start(std::vector<int> list, std::function<void()> endAction)
{
    m_list = std::move(list);
    m_index = 0;
    if (endAction)
        m_endAction = std::move(endAction);
    play();
}

void TutorialGuardianSectionRunner::next()
{
    // A call after the last section finds the index equal to the list's size and stops here, so
    // the end action cannot run again.
    if (m_index >= m_list.size())
        return;
    ++m_index;
    if (m_index < m_list.size()) {
        play();
        return;
    }
    // Moved out and cleared before the call, so the end action may itself call start() with a new
    // list and end action without losing them afterwards.
    std::function<void()> end = std::move(m_endAction);
    m_endAction = nullptr;
    if (end)
        end();
}

void TutorialGuardianSectionRunner::play() const
{
    if (m_index < m_list.size() && m_handler)
        m_handler(m_list[m_index]);
}

std::uint64_t TutorialGuardianLessonParts::lessonKey()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_BATTLE);
}

NpcMessageWindow* TutorialGuardianLessonParts::talk(const NpcTourWindow::Overlay& overlay, std::uint32_t page,
    NpcMessageWindow::Callback skip, std::function<void()> onEnd)
{
    BubbleNodeLayer* layer = overlay.layer;
    BarPointedBase* arrow = overlay.arrow;
    return NpcTourWindow::openPage(layer, lessonKey(), page, std::move(skip), [layer, arrow, onEnd = std::move(onEnd)] {
        if (arrow)
            arrow->setVisible(false);
        layer->endFloatNodeAll();
        if (onEnd)
            onEnd();
    });
}

void TutorialGuardianLessonParts::point(
    BarPointedBase* pointer, const engine::Node* node, float angle, float distance, bool animate)
{
    if (!pointer || !node)
        return;
    pointer->setPointMove(node, angle, distance, animate, BarPointedBase::kNodeMoveTime);
    pointer->setVisible(true);
}

namespace {

TutorialGuardianLessonParts::SceneBuilder& downloadBuilder()
{
    static TutorialGuardianLessonParts::SceneBuilder builder;
    return builder;
}

} // namespace

void TutorialGuardianLessonParts::setDownloadBuilder(SceneBuilder builder) { downloadBuilder() = std::move(builder); }

void TutorialGuardianLessonParts::fadeToDownload()
{
    if (!downloadBuilder()) {
        std::cout << "[tutorial] guardian lesson: no battle download installed" << std::endl;
        return;
    }
    MyTransition::fadeReplace(downloadBuilder());
}
