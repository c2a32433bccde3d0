/*
 * Holds one process-wide table of callbacks that install replaces whole.
 */
#include "core/GroundServices.h"

#include <utility>

namespace {

GroundServices::Slots& slots()
{
    // Built at the first call, so even a call during static initialisation finds a constructed
    // table.
    static GroundServices::Slots instance;
    return instance;
}

} // namespace

void GroundServices::install(Slots installed)
{
    slots() = std::move(installed);
}

const GroundServices::Slots& GroundServices::get()
{
    return slots();
}

GroundServices::AccountIdentity GroundServices::account()
{
    return slots().account ? slots().account() : AccountIdentity {};
}

GroundServices::ReturnCodes GroundServices::returnCodes()
{
    return slots().returnCodes ? slots().returnCodes() : ReturnCodes {};
}
