#pragma once

#include "ui/PopupBase.h"

// The notice that an exchange's period has passed, which the guild's and the
// pair's exchanges show when the server refuses a trade for it: a 300 by 180
// frame with a close button and the centred text.
//
// Threads: main thread only.
PopupBase* createTradePeriodNotice(const PopupBase::Callback& close);
