// A story script as the story download hands it to the player: its XML, the
// records inside its attributes (a guardian's JSON, positions, lists), its
// sounds and pictures by name, played with taps through its shots and
// choices and drawn. A first line "read_adv JSON" is the answer of the read
// report the quest's story sends once played ("adv/read_adv.php"): opened as
// Connect opens it and handed to the request's success twice, as a resent
// report gets it; what it stored (the unlocked letter backgrounds, the next
// list's reward animations) read back as their screens read them, and the
// holdings unchanged by the second.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzStoryStage.h"
#include "FuzzTargetRegistry.h"

#include "letter/data/UserLetterBg.h"
#include "quest/data/BaseQuestData.h"
#include "quest/requests/QuestAdventureConnect.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <string>

namespace {

constexpr const char* kReport = "read_adv ";

void report(const std::string& json)
{
    const VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(json));
    if (answer.empty())
        return;
    FuzzAnswers::applyTwice("the story's read report", [&answer] {
        const engine::RefPtr<QuestAdventureConnect> request(QuestAdventureConnect::create());
        if (!request)
            return;
        request->setQuestKind(1);
        request->setQuestId(1);
        request->setAdvKind(1);
        request->setAdvId(1);
        engine::Director::getInstance()->getRunningScene()->addChild(request.get());
        VariantMap received = answer;
        request->onConnectSuccess(received);
        request->removeFromParentAndCleanup(true);
    });
    (void)UserLetterBg::getData(UserLetterBg::readUnlockData());
    (void)BaseQuestData::readQuestRewardAnimationData();
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace

VELMORA_FUZZ_TARGET(story_script)
{
    std::string script = fuzzText(data, size);
    std::string answer;
    if (script.rfind(kReport, 0) == 0) {
        const std::size_t end = script.find('\n');
        answer = script.substr(std::string(kReport).size(), end == std::string::npos ? end : end - std::string(kReport).size());
        script = end == std::string::npos ? std::string() : script.substr(end + 1);
    }
    FuzzStoryStage::play(script);
    if (!answer.empty())
        report(answer);
    return 0;
}
