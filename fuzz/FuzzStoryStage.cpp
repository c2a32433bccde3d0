/*
 * Runs one script through a real story scene for a bounded number of frames and taps, then takes
 * the scene down again. The scene is released before the sound manager and the autorelease pool
 * are cleared, so the next input starts without them.
 */
#include "FuzzStoryStage.h"

#include "FuzzDrawStage.h"

#include "letter/data/LetterData.h"
#include "story/data/AdvSoundManager.h"
#include "story/screens/AdvScene.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace {

// Enough taps for a few shots and their choices; each costs frames.
constexpr int kTaps = 8;
// With 8 taps this makes 96 frames of 1/30 s, about 3.2 s of story time per input.
constexpr int kFramesPerTap = 12;

// Both endings are emptied, so a script that finishes or fails early leaves the player in place
// for the remaining taps.
class FuzzAdvScene final : public AdvScene {
public:
    static FuzzAdvScene* create(const std::string& script, const SendLetterData* letter)
    {
        auto* layer = new FuzzAdvScene();
        const bool made = letter ? layer->init(script, *letter, ReturnType::LetterReceived)
                                 : layer->init(script, 1, 1, 0, 0, nullptr);
        return engine::autoreleaseIfInitialised(layer, made);
    }
    void finishedPlay(float) override { }
    void finishedError(float) override { }
};

} // namespace

void FuzzStoryStage::play(const std::string& script, const SendLetterData* letter)
{
    FuzzDrawStage::stage();
    engine::Director* director = engine::Director::getInstance();
    {
        // This reference keeps the player alive until the block ends, even if a script detaches it
        // from the scene.
        const engine::RefPtr<FuzzAdvScene> player(FuzzAdvScene::create(script, letter));
        if (player) {
            director->getRunningScene()->addChild(player.get());
            for (int tap = 0; tap < kTaps; ++tap) {
                for (int frame = 0; frame < kFramesPerTap; ++frame)
                    director->mainLoop(1.0f / 30);
                FuzzDrawStage::tap(160, 300);
            }
            FuzzDrawStage::draw();
            FuzzDrawStage::dropPushedScenes();
            player->removeFromParentAndCleanup(true);
        }
    }
    director->mainLoop(1.0f / 30);
    AdvSoundManager::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
}
