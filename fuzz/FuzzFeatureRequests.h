#pragma once

// The table of the generic answers target beyond its own entries: a maker
// of each request, by the request's class name.

#include "core/ConnectBase.h"

#include <functional>
#include <map>
#include <string>

using FuzzRequestMaker = std::function<ConnectBase*()>;

const std::map<std::string, FuzzRequestMaker>& fuzzFeatureRequests();
