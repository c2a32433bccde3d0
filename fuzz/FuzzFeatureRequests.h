#pragma once

// The table of the generic answers target beyond its own entries: a maker
// of each request, by the request's class name. A request whose screen
// hands it a model or an id before it is sent gets a small fixture of the
// stand-in's world (its avatar 2001, guardians 5002 and 5003, ...), so that
// its completion does with the answer what it does in a run.

#include "core/ConnectBase.h"

#include <functional>
#include <map>
#include <string>

using FuzzRequestMaker = std::function<ConnectBase*()>;

// The request as its screen makes it, with nothing handed to it.
template <typename Request> FuzzRequestMaker fuzzMade()
{
    return [] { return static_cast<ConnectBase*>(Request::create()); };
}

// The request with what its screen hands it (`setup` on the new request).
template <typename Request, typename Setup> FuzzRequestMaker fuzzWith(Setup setup)
{
    return [setup] {
        Request* request = Request::create();
        if (request)
            setup(request);
        return static_cast<ConnectBase*>(request);
    };
}

const std::map<std::string, FuzzRequestMaker>& fuzzFeatureRequests();
