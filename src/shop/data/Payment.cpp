/*
 * Passes each call straight to the main activity and keeps no state, so every getter asks the Java
 * side anew.
 */
#include "shop/data/Payment.h"

#include "device/JavaFacade.h"

void Payment::send(std::int32_t productIndex) { device::MainActivity::sendBuyRequest(productIndex); }

std::int32_t Payment::getResult() { return device::MainActivity::getPaymentResult(); }

std::int32_t Payment::getState() { return device::MainActivity::getPaymentState(); }

std::int32_t Payment::getCancel() { return device::MainActivity::getPaymentCancel(); }
