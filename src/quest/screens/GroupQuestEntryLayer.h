#pragma once

// The way into a group's quests (a guild's or a pair's, each with its battle
// kind): forming a new party opens the quest list of the kind, joining one
// opens the room search of the group's rooms, and the back button leads to
// the group's home. The feature's screen builds its own frame and header,
// then the entry below it; what differs between the groups it answers
// through the hooks.
//
// Threads: main thread only.

#include "ui/PartyEntryLayer.h"

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

class GroupQuestEntryLayer : public engine::Layer {
public:
    using Tag = PartyEntryLayer::Tag;
    static constexpr Tag kPartyTag = PartyEntryLayer::kPartyTag;
    static constexpr Tag kEntryTag = PartyEntryLayer::kEntryTag;

    void callbackReturn();
    void callbackPartyCreate();
    void callbackPartyEntry();
    engine::Node* getButton(Tag tag) const;
    std::uint8_t getQuestKind() const { return questKind(); }

protected:
    GroupQuestEntryLayer() = default;

    // The layer in a scene with the quest music, switched once the screen's
    // transition ends; the scene takes the layer's name when asked.
    static MyScene* sceneOf(GroupQuestEntryLayer* layer, bool named);
    // The two buttons under the header, with the note of what a cleared
    // quest earns.
    bool addEntry(const char* note, float headerBottom);

    virtual std::uint8_t questKind() const = 0;
    virtual MyScene* homeScene() const = 0;
    // Where the quest's end comes back to: this entry.
    virtual void writeEntrySceneType() const = 0;
    // The group whose rooms a join searches.
    virtual std::uint32_t groupId() const = 0;

private:
    PartyEntryLayer* m_entry { nullptr };
    // One way out per screen: a second tap while the first change runs does nothing.
    bool m_left { false };
    // A search pushed and this screen not yet in front again.
    bool m_searching { false };
};
