#pragma once

// The battle log of one client: a text file that each battle appends to, so
// that two clients of one room can be compared line by line. Lines without
// a leading "# " hold only what every client of the battle applies alike, in
// the order it applies it:
//   message <event> <time key> <field>=<value> ...   a host-stamped message
//   action <themselves>/<subject>:<action>:<seed>:<hits,...>
//   wave <n> end: <subject> ...                      with the host's start of wave n + 1
//   clear: <subject> ... / game over: <subject> ...  at those sections
// Lines starting with "# " are this client's own notes (the start, single
// play, a host change, the end) and hold whatever differs between clients.
//
// Every line goes to the file in one write as it happens, so a killed
// process leaves every line written up to then. A file that cannot be opened
// or written gives one error line on stderr and no (further) log; the
// battle goes on either way.
//
// Threads: main thread only.

#include "battle/engine/BattleCharacter.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <memory>
#include <string>

class BattleRoom;

class BattleLogWriter final : public engine::Node {
public:
    // Listens on the current battle bus and channel and chains the world's
    // action report: make it once the battle's controller stands. Null when
    // the file cannot be opened.
    static BattleLogWriter* create(const std::string& path, BattleRoom* room, BattleCharacter* world);
    // With the BattleLogFile setting; null when it is empty.
    static BattleLogWriter* createFromSetting(BattleRoom* room, BattleCharacter* world);
    bool init(const std::string& path, BattleRoom* room, BattleCharacter* world);
    using Node::init;

    // "message <event> <time key> <sorted fields>", without the envelope.
    static std::string describeMessage(const std::string& eventName, const VariantMap& message);
    static std::string describeAction(const BattleCharacter::AppliedAction& action);
    // Every avatar ("a<id> hp=.. sp=.. up|down") and enemy of the wave
    // ("e<id> hp=.. up|down"), by id.
    static std::string describeState(const BattleCharacter& world);
    // Text of a value: structure marks, '%', spaces and control bytes as %XX.
    static std::string escape(const std::string& text);

    // "# " and the text.
    void writeNote(const std::string& text);
    void writeLine(const std::string& line);
    bool isOpen() const;

    ~BattleLogWriter() override;

private:
    BattleLogWriter() = default;

    struct Sink;
    void listen();
    // A host-stamped message; with the host's start of the next wave, the state.
    void onTimeline(const std::string& eventName, const VariantMap& message);
    // Notes a host change or the turn to single play once.
    void checkRoom();
    void writeState(const std::string& head);

    // Shared with the hooks on the world and the channel, which hold it
    // weakly: they may outlive this node.
    std::shared_ptr<Sink> m_sink;
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleCharacter> m_world;
};
