#pragma once

#include "platform/engine/EngineTest.h"

#include "ui/KeyBoardBase.h"

namespace uitest {

// The engine fixture plus the singletons of the scene framework, dropped
// after the director so that nodes dying with their scenes still find them.
class UiTest : public enginetest::EngineTest {
protected:
    void TearDown() override
    {
        EngineTest::TearDown();
        KeyBoardBaseManager::delInstance();
    }

    static void backKey() { director()->getView()->handleKeyReleased(engine::KeyCode::Back); }
};

} // namespace uitest
