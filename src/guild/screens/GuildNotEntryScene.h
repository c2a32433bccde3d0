#pragma once

// The guild screen of a player in no guild: found a guild, search guilds (or,
// while a join request is pending, see it instead), set the desired stance,
// see the guilds that invited the player (grey and inert without any, else
// with a count badge), and the help page. Founding and searching during the
// waiting period after leaving a guild show the time left instead.
//
// On the first visit a guided tour runs once the screen has come in and
// the tour's texts have arrived: the guide talks over the dimmed screen and
// points at the four entries in turn (the second entry is the search or,
// while a request is pending, the pending request), then a picture popup
// tells what a guild offers, and the tour's end is reported. Skipping the
// talk reports at once. Until the report has succeeded the back key does
// nothing; a failed report returns to the lobby (the tour runs again next
// time).
//
// Threads: main thread only.

#include "tutorial/HubTourGuide.h"

#include "engine/Layer.h"

#include <cstdint>

class BubbleNodeLayer;
class HeaderEx;
class MyScene;
class NpcMessageWindow;

// The picture popup at the tour's end ("ギルドに入ると"); its button pops it.
class GuildNotEntryTutorialPopup final : public HubTourPicturePopup {
public:
    static constexpr const char* kPicture = "Parts/Tutorial/TutorialGuild.png";
    static MyScene* scene();

private:
    GuildNotEntryTutorialPopup() = default;
    const char* getDumpKind() const override { return "GuildNotEntryTutorialPopup"; }
};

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

    using Section = HubTourGuide::Section;
    static constexpr Section SectionEnd = HubTourGuide::SectionEnd;
    static bool tourDone();
    // The tour's steps (see HubTourGuide); nothing once it is done.
    void playSection() { if (m_tour) m_tour->playSection(); }
    void sectionEnd() { if (m_tour) m_tour->sectionEnd(); }
    std::int32_t getSection() const { return m_tour ? m_tour->getSection() : SectionEnd; }
    BubbleNodeLayer* getOverlay() const { return m_tour ? m_tour->getOverlay() : nullptr; }
    NpcMessageWindow* getTalk() const { return m_tour ? m_tour->getTalk() : nullptr; }
    void onEnterTransitionDidFinish() override;

private:
    GuildNotEntryScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildNotEntryScene"; }
    engine::Node* addEntry(Entry entry, const char* caption, const char* icon, float top);

    // The back key acts once the tour is reported (each new header bar again).
    void guardBackKey();

    std::int32_t m_penaltyKind { PenaltyForm };
    engine::Node* m_menu { nullptr };
    HeaderEx* m_header { nullptr };
    HubTourGuide* m_tour { nullptr };
};
