/*
 * Stands in for a real socket: handlers are kept by event name so that a test can fire them
 * itself, and emitted messages are stored, not sent. Emits and clears share one log, so their
 * relative order can be checked, while the payloads are kept separately.
 */
#pragma once

// A socket of the walking rooms' tests that records instead of talking.

#include "core/CryptoEx.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace roomtest {

class RecordingSocket final : public Socket {
public:
    static RecordingSocket* create()
    {
        auto* socket = new RecordingSocket();
        socket->init(nullptr, SocketNameSpace::Lobby);
        // Whoever keeps the socket must retain it.
        socket->autorelease();
        return socket;
    }
    // A later handler for the same event replaces the earlier one.
    void on(const std::string& event, const SocketHandler& handler) override { handlers[event] = handler; }
    using Socket::on;
    void clearEvent() override
    {
        handlers.clear();
        log.push_back("clearEvent");
    }
    void emit(const std::string& event, const VariantMap& map) override
    {
        log.push_back(event);
        sent.emplace_back(event, map);
    }
    using Socket::emit;

    std::map<std::string, SocketHandler> handlers;
    std::vector<std::string> log;
    std::vector<std::pair<std::string, VariantMap>> sent;
};

} // namespace roomtest
