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

// The engine fixture plus the singletons and hooks of the scene framework,
// dropped after the director so that nodes dying with their scenes still
// find them.
class UiTest : public enginetest::EngineTest {
protected:
    void TearDown() override
    {
        EngineTest::TearDown();
        KeyBoardBaseManager::delInstance();
        MySceneManager::delInstance();
        ChatLog::delInstance();
        TouchSePlayer::setOnPlaySe(nullptr);
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        ResourceManager::delInstance();
    }

    static void backKey() { director()->getView()->handleKeyReleased(engine::KeyCode::Back); }
};

} // namespace uitest
