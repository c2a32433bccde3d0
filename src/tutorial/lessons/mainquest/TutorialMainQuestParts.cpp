/*
 * Supplies the guide's texts, talk window and pointers to the lesson's screens. A screen builds
 * its overlay, then runs the function from starter(), which fetches the texts first if they are
 * not held. Talks and pointers then work on that overlay.
 */
#include "tutorial/lessons/mainquest/TutorialMainQuestParts.h"

#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialTextDownload.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedBase.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"

#include <climits>
#include <utility>

namespace {

constexpr const char* kPlayKey = "playSection";

} // namespace

bool TutorialQuestLessonOverlay::build(engine::Node* screen, int z)
{
    layer = BubbleNodeLayer::create();
    finger = BarPointedFinger::create(135, 5);
    arrow = BarPointedArrow::create(135, 5);
    // Checked before anything is attached, so a false result leaves the screen untouched. A
    // missing finger or arrow is no failure; the loop skips it.
    if (!layer || !screen)
        return false;
    for (engine::Node* pointer : { static_cast<engine::Node*>(finger), static_cast<engine::Node*>(arrow) }) {
        if (!pointer)
            continue;
        pointer->setVisible(false);
        layer->addChild(pointer);
    }
    screen->addChild(layer, z);
    return true;
}

std::function<void()> TutorialQuestLessonOverlay::starter(engine::Node* screen, std::function<void()> play)
{
    // The texts are looked up when starter() is called, not when the returned function runs; if
    // they are held, that function is simply play itself.
    if (TutorialMainQuestParts::texts())
        return play;
    return [screen, play = std::move(play)] {
        TutorialBeginTextDownload* request = TutorialBeginTextDownload::create();
        if (!request)
            return;
        request->setEndRemoveFlg(true);
        request->setTutorialFlg(TutorialMainQuestParts::textFlag());
        // Play is put off through the screen's scheduler, so it does not run inside the request's
        // own success callback.
        request->setOnSuccessCallback(
            [screen, play] { screen->scheduleOnce([play](float) { play(); }, 0, kPlayKey); });
        screen->addChild(request, INT_MAX);
        request->connect();
    };
}

std::uint64_t TutorialMainQuestParts::textFlag()
{
    return TutorialController::getStepId(TutorialStepTable::Step::MainQuestScenario);
}

TutorialText* TutorialMainQuestParts::texts()
{
    TutorialTextManager* manager = TutorialTextManager::getInstance();
    // Existence is asked first, so callers get null for texts not yet loaded.
    return manager->isExistsBeginText(textFlag()) ? manager->getBeginText(textFlag()) : nullptr;
}

NpcMessageWindow* TutorialMainQuestParts::talk(BubbleNodeLayer* overlay, BarPointedBase* arrow, std::uint32_t page,
    NpcMessageWindow::Callback skip, std::function<void()> onEnd)
{
    // Clean-up comes before onEnd, so onEnd can lift and point at a new node without having it put
    // back at once.
    return NpcTourWindow::openPage(overlay, texts(), page, std::move(skip), [overlay, arrow, onEnd = std::move(onEnd)] {
        if (arrow)
            arrow->setVisible(false);
        if (overlay)
            overlay->endFloatNodeAll();
        if (onEnd)
            onEnd();
    });
}

void TutorialMainQuestParts::point(BarPointedBase* pointer, const engine::Node* node, float angle, float distance)
{
    if (!pointer || !node)
        return;
    // Placed before it is shown, so the pointer does not appear at its former spot.
    pointer->setPointMove(node, angle, distance, false, BarPointedBase::kNodeMoveTime);
    pointer->setVisible(true);
}
