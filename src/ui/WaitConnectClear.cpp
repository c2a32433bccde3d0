/*
 * Builds a layer whose whole setup is enabling touch.
 */
#include "ui/WaitConnectClear.h"

bool WaitConnectClear::init()
{
    if (!Layer::init())
        return false;
    enableTouch(this, this, true);
    return true;
}
