/*
 * Forwards each call unchanged to the Java-side Facebook bridge and keeps no state.
 */
#include "core/FacebookSdk.h"

#include "device/JavaFacade.h"

void FacebookSdk::logEvent(const std::string& name)
{
    device::FacebookBridge::logEvent(name);
}

void FacebookSdk::logPurchase(double amount, const std::string& currency)
{
    device::FacebookBridge::logPurchase(amount, currency);
}
