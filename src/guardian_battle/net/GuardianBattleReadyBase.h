#pragma once

// The logic of the matching screen: the guardianBattleReady connection, the
// request for a matching room with the player's main guardian, the room's
// members and countdown, and the match, which hands the same connection to
// the start download. The screen derives from it and shows what it reports.
//
// A match that does not list this client gives it no slot: it is refused
// with the notice rather than taken as slot 0, the room host's, whose
// progress this client would then report and could mark finished.
//
// Threads: main thread only.

#include "guardian_battle/net/GuardianBattleDownloadRoomMatchData.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class GuardianBattleReadyModel;
class GuardianBattleSocket;
class Socket;

namespace engine {
class Node;
class Scene;
}

class GuardianBattleReadyBase {
public:
    // What "entry_matching_room" sends of the player.
    struct MatchingEntry {
        std::int8_t grade { 0 };
        std::int32_t imgId { 0 };
        std::int8_t tribeId { 0 };
        std::string ownName;
    };
    // The start download screen for the socket and the match; installed by
    // the screen's feature.
    using DownloadSceneBuilder = std::function<engine::Scene*(GuardianBattleSocket*, const GuardianBattleDownloadRoomMatchData&)>;

    GuardianBattleReadyBase() = default;
    virtual ~GuardianBattleReadyBase();
    GuardianBattleReadyBase(const GuardianBattleReadyBase&) = delete;
    GuardianBattleReadyBase& operator=(const GuardianBattleReadyBase&) = delete;

    // The model (a child of the parent, whose timers it runs on) and the
    // connection; matching starts once it connects.
    virtual bool init(engine::Node* parent);
    // Asks for a matching room (again after "roomNotFind").
    void startMatching();
    void emitCount(std::int8_t count);

    virtual void debugMegUpdate(const std::string& /*text*/) { }
    virtual void onSocketRoomMatch(Socket* socket, const VariantMap& map);
    virtual void onSocketRoomNotFind(Socket* /*socket*/, const VariantMap& /*map*/) { }
    virtual void onSocketRoomInfo(Socket* socket, const VariantMap& map);
    virtual void onSocketSuccess() { }
    void onSocketCountSet(Socket* socket, const VariantMap& map);

    // The match data of the room as it stands; none when it does not list
    // this client.
    std::optional<GuardianBattleDownloadRoomMatchData> makeMatchData() const;

    static void setDownloadSceneBuilder(DownloadSceneBuilder builder);

    GuardianBattleReadyModel* getReadyModel() const { return m_model.get(); }
    GuardianBattleSocket* getReadySocket() const { return m_socket.get(); }

protected:
    // The matching room's connection; a test's device gives its own.
    virtual GuardianBattleSocket* createSocket();
    // The player's main guardian and avatar name; none without a main guardian.
    virtual std::optional<MatchingEntry> matchingEntry() const;
    // Opens the start download for the match.
    virtual void openDownload(const GuardianBattleDownloadRoomMatchData& match);

private:
    void connected();

    engine::RefPtr<GuardianBattleReadyModel> m_model;
    engine::RefPtr<GuardianBattleSocket> m_socket;
};
