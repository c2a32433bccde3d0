#pragma once

// What a guild's detail screens share (a search hit, the pending request,
// an invitation): a copy of the guild's record taken from its list, the
// outsider frame with a header and its back action, and the guild's detail
// panel 10 points above the middle with the screen's action button, the
// chat button and the member button. A row past the end of its list makes
// no screen.
//
// The chat button opens the guild's chat, read only, when the guild
// publishes it (the guild becomes the chat's guild), else the notice that
// it does not; the room's detail popup uses the same button. The member
// button pushes the guild's member list.
//
// Threads: main thread only.

#include "guild/data/GuildNotEntryData.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;

class GuildDetailLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 20;

    virtual void callbackIsSubscription(engine::Ref* node) = 0;
    void callbackChat(engine::Ref* node);
    void callbackMember(engine::Ref* node);

    std::uint32_t getGuildId() const { return m_guildId; }
    bool isChatPublic() const { return m_chatFlg; }
    const BaseGuildNotEntryData::Data& getRecord() const { return m_record; }

    // The chat button's action for a guild.
    static void openChat(const BaseGuildNotEntryData::Data& guild);
    // The member button's: the guild's own member list and maximum, pushed.
    static void openMembers(const BaseGuildNotEntryData::Data& guild);
    // The record's panel with the three buttons calling the layer.
    static engine::Node* createPanel(GuildDetailLayer* layer, const BaseGuildNotEntryData::Data& guild,
        const std::string& buttonText);

protected:
    GuildDetailLayer() = default;
    using Layer::init;
    // Takes the row's record of the list; false for a row past its end.
    bool initDetail(const BaseGuildNotEntryData& list, std::size_t row, const std::string& title,
        const std::string& buttonText, const std::function<void()>& back);
    // The layer alone in a new scene (the music goes on); null when init failed.
    static MyScene* sceneOf(GuildDetailLayer* layer, bool initialised);

private:
    std::uint32_t m_guildId { 0 };
    bool m_chatFlg { false };
    BaseGuildNotEntryData::Data m_record;
};
