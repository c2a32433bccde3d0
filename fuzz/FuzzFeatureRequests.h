#pragma once

// The table of the generic answers target beyond its own entries: a maker
// of each request, by the request's class name. A request whose screen
// hands it a model or an id before it is sent gets a small fixture of the
// stand-in's world (its avatar 2001, guardians 5002 and 5003, ...), so that
// its completion does with the answer what it does in a run.
//
// Every request under src/*/requests/ is in a target: its own, this table
// (a plain success handler) or client_answers (a completion that reads the
// client). Left out: the start-up's requests (LoginCheck, LoginUsual*,
// Regist*, Migration*), which run before the account and stores every answer
// target stands on exist (their common reading is connect_answer's); the
// socket controllers (the socket targets have them); the matching screens
// around a mix-in client_answers has; QuestKindDownloadTable, which only makes
// requests already here; and the shared parts with no request of their own
// (BattleRequestPost, BattleDownloadConfluence/Entrant/Setting, BattleUtil,
// GuardianBattleRequest, StatusRequest, FriendApplyRequest, the *ConnectBase
// and slot bases, QuestRoomInviteData).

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
