#pragma once

#include "platform/engine/EngineTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/ResourceManager.h"
#include "room/data/ChatLog.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/TouchSe.h"

namespace uitest {

// Drops the scene framework's singletons and hooks (the music asked for, the
// back-key stack, the default-music flag...), so that no test meets the
// state a screen of another left. Call it after the director goes.
inline void dropSceneFramework()
{
    KeyBoardBaseManager::delInstance();
    MySceneManager::delInstance();
    ChatLog::delInstance();
    TouchSePlayer::setOnPlaySe(nullptr);
    SoundManager::delInstance();
    qiv::AudioEngine::destroyInstance();
    ResourceManager::delInstance();
}

// The engine fixture plus the singletons and hooks of the scene framework,
// dropped after the director so that nodes dying with their scenes still
// find them.
class UiTest : public enginetest::EngineTest {
protected:
    void TearDown() override
    {
        EngineTest::TearDown();
        dropSceneFramework();
    }

    static void backKey() { director()->getView()->handleKeyReleased(engine::KeyCode::Back); }
};

} // namespace uitest
