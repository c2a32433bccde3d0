/*
 * Forwards to the feature tour's window, with the set of texts fixed to the cooperative battle
 * lesson, whose id is read at each opening.
 */
#include "quest/screens/QuestLessonWindow.h"

#include "data/Define.h"

#include <utility>

QuestLessonWindow::Overlay QuestLessonWindow::createOverlay() { return NpcTourWindow::createOverlay(); }

NpcMessageWindow* QuestLessonWindow::open(BubbleNodeLayer* overlay, std::uint32_t textId,
    NpcMessageWindow::Callback skip)
{
    const auto lesson = static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_COOP_BATTLE);
    return NpcTourWindow::open(overlay, lesson, textId, std::move(skip));
}
