#pragma once

// The guild screen of a player in no guild: found a guild, search guilds (or,
// while a join request is pending, see it instead), set the desired stance,
// see the guilds that invited the player (grey and inert without any, else
// with a count badge), and the help page. Founding and searching during the
// waiting period after leaving a guild show the time left instead.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

class GuildNotEntryScene final : public engine::Layer {
public:
    // The entries' tags.
    enum Entry : std::uint8_t {
        Form = 0,
        Search = 1,
        Stance = 2,
        Solicitation = 3,
        RequestDelete = 4,
    };
    enum PenaltyKind : std::int32_t {
        PenaltyForm = 0,
        PenaltyJoin = 1,
    };

    static MyScene* scene();
    static GuildNotEntryScene* create();

    void callbackForm(engine::Ref* node);
    void callbackSearch(engine::Ref* node);
    void callbackRequestDelete(engine::Ref* node);
    void callbackStance(engine::Ref* node);
    void callbackSolicitation(engine::Ref* node);
    void callbackHelp(engine::Ref* node);
    void createPenaltyPopup();

    engine::Node* getEntry(Entry entry) const;

private:
    GuildNotEntryScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildNotEntryScene"; }
    engine::Node* addEntry(Entry entry, const char* caption, const char* icon, float top);

    std::int32_t m_penaltyKind { PenaltyForm };
    engine::Node* m_menu { nullptr };
};
