// The tutorial's step downloads that read their answer from the client, as
// the tutorial's controller starts them: the rules ("rule", TutorialRuleConnect
// over the terms' request) and a story step ("adv", TutorialAdvConnect, its
// script, then the packs and resources the answer lists), each into a fresh
// tutorial model. The first line names the step, the rest is its answer's
// JSON, sealed and sent over HTTPS by the in-process API host
// (FuzzAnswerHost) to the request as it posts. A malformed answer's
// reconnect popup is closed; what the model then holds is read back as the
// tutorial's screens read it.

#include "FuzzAnswerHost.h"
#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"


#include "tutorial/data/TutorialModel.h"
#include "tutorial/requests/TutorialAdvConnect.h"
#include "tutorial/requests/TutorialRuleConnect.h"

#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The story step the tutorial downloads first.
constexpr std::uint32_t kStory = 1;

// A step's request joins the running scene, as it joins the tutorial's controller.
void attach(engine::Node* request)
{
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(request);
}

void rules(TutorialModel* model)
{
    bool ended = false;
    engine::RefPtr<TutorialRuleConnect> request;
    FuzzAnswerHost::send(
        [&] {
            request = TutorialRuleConnect::create(
                model, [&ended] { ended = true; }, [&ended](std::int16_t) { ended = true; });
            if (request)
                attach(request.get());
            else
                ended = true;
        },
        [&] { return ended; }, "the tutorial's rules");
    if (request)
        request->removeFromParent();
    if (const TutorialModel::TutorialRuleData* rules = model->getRuleData()) {
        std::size_t length = 0;
        for (const auto& [number, text] : rules->getTexts())
            length += text.size();
        (void)length;
    }
}

void story(TutorialModel* model)
{
    bool ended = false;
    engine::RefPtr<TutorialAdvConnect> request;
    FuzzAnswerHost::send(
        [&] {
            request = TutorialAdvConnect::create(DefineUtil::getDefine().DEF_ADV_KIND_TUTORIAL, kStory, std::string());
            if (!request) {
                ended = true;
                return;
            }
            request->setModel(model);
            request->setSuccessCallback([&ended] { ended = true; });
            request->setErrCallback([&ended](std::int16_t) { ended = true; });
            attach(request.get());
            request->nextSection(false);
        },
        [&] { return ended; }, "the tutorial's story");
    if (request) {
        (void)request->getScript().size();
        request->removeFromParent();
    }
    if (const TutorialModel::TutorialAdvData* data = model->getAdvData(kStory))
        (void)data->getScript().size();
}

} // namespace

VELMORA_FUZZ_TARGET(tutorial_steps)
{
    FuzzAnswers::stage();
    FuzzAnswerHost::start();
    FuzzAnswers::stageDefines();
    const std::string text = fuzzText(data, size);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return 0;
    const std::string kind = text.substr(0, end);
    void (*step)(TutorialModel*) = kind == "rule" ? rules : kind == "adv" ? story : nullptr;
    if (step == nullptr)
        return 0;
    const engine::RefPtr<TutorialModel> model(TutorialModel::create());
    if (!model)
        return 0;
    FuzzAnswerHost::answerWith(FuzzAnswers::seal(text.substr(end + 1)));
    step(model.get());
    FuzzAnswers::settle();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
