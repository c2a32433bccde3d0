#pragma once

// "ギルド": one guild of the own guild's matching, pushed from the guild
// battle top by a tap or a long press on its master's thumbnail: the
// guild's detail panel with its chat and member buttons. The own guild's
// chat opens as the own one, whatever its publicity; another guild's opens
// read only when it publishes it, else the notice that it does not. The
// member list shows that guild's members and maximum. Its back pops it.
//
// Threads: main thread only.

#include "guild/data/GuildNotEntryData.h"

#include "engine/Layer.h"

#include <cstddef>

class MyScene;

class GuildBattleDetailScene final : public engine::Layer {
public:
    // The row of the battle's top list; none for a row past its end (the
    // list may have been refilled since the tap).
    static MyScene* scene(std::size_t row);
    void callbackReturn();
    void callbackChat();
    void callbackMember();

    bool isOwnGuild() const { return m_own; }
    const BaseGuildNotEntryData::Data& getRecord() const { return m_record; }

private:
    GuildBattleDetailScene() = default;
    using engine::Layer::init;
    bool init(std::size_t row);
    const char* getDumpKind() const override { return "GuildBattleDetailScene"; }

    bool m_chatAllowed { false };
    bool m_own { false };
    BaseGuildNotEntryData::Data m_record;
    bool m_left { false };
};
