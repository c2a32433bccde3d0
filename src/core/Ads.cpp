/*
 * Forwards each report to the Java activity wrapper and keeps no state.
 */
#include "core/Ads.h"

#include "device/JavaFacade.h"

void Ads::sendTutorialCompleted()
{
    device::MainActivity::sendTutorialCompleted();
}

void Ads::sendLoginCompleted()
{
    device::MainActivity::sendLoginCompleted();
}

void Ads::sendInviteCompleted()
{
    device::MainActivity::sendInviteCompleted();
}

void Ads::sendPaymentCompleted(const std::string& productId, std::int32_t price)
{
    // A float holds whole numbers exactly up to 16777216; larger prices may be rounded.
    device::MainActivity::sendPaymentCompleted(productId, static_cast<float>(price));
}
