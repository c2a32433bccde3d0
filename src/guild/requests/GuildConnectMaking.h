#pragma once

// What the guild requests' create and init share.
//
// Threads: main thread only.

#include "engine/RefPtr.h"

#include <string>

// The request, autoreleased, when its init succeeds; else none.
template <class Request> Request* guildMadeConnect(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

// Points url at path; true, so an init can chain it after the base's.
inline bool guildPointAt(std::string& url, const char* path)
{
    url = path;
    return true;
}
