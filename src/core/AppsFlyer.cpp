/*
 * Hands event names and purchase amounts to the Java bridge unchanged and keeps no state.
 */
#include "core/AppsFlyer.h"

#include "device/JavaFacade.h"

void AppsFlyer::trackEvent(const std::string& name)
{
    device::AppsFlyerBridge::trackEvent(name);
}

void AppsFlyer::trackPurchase(double amount, const std::string& currency)
{
    device::AppsFlyerBridge::trackPurchase(amount, currency);
}
