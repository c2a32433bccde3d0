/*
 * Sends the lesson's flag to the server through a request node and wraps the way out so that
 * success, an error and a request that could not be created all lead to the same single call.
 */
#include "tutorial/lessons/coop/CoopLessonReport.h"

#include "tutorial/tours/TutorialEachUpdate.h"

#include "data/Define.h"

#include "engine/Node.h"

#include <climits>
#include <memory>

namespace CoopLessonReport {

std::uint64_t lessonFlag()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_COOP_BATTLE);
}

void send(engine::Node* owner, std::function<void()> leave)
{
    // The callbacks hold copies of run, so they share this one function; emptying it before go()
    // makes a later or nested call return early.
    auto once = std::make_shared<std::function<void()>>(std::move(leave));
    auto run = [once] {
        if (!*once)
            return;
        const std::function<void()> go = std::move(*once);
        *once = nullptr;
        go();
    };
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    if (report == nullptr) {
        run();
        return;
    }
    report->setEndRemoveFlg(true);
    report->setUpdateEachId(lessonFlag());
    report->setOnSuccessCallback(run);
    report->setOnErr([owner, run] { owner->scheduleOnce([run](float) { run(); }, 0, "coopLessonLeave"); });
    owner->addChild(report, INT_MAX);
    report->connect();
}

} // namespace CoopLessonReport
