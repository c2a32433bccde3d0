#include "ui/ScreenEventEmitter.h"

ScreenEventEmitter* ScreenEventEmitter::getInstance()
{
    // Never destroyed: listeners held for the process may still unregister
    // while the process ends.
    static ScreenEventEmitter* instance = [] {
        auto* emitter = new ScreenEventEmitter();
        emitter->init();
        return emitter;
    }();
    return instance;
}
