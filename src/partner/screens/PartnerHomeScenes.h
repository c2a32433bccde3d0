#pragma once

// The two screens the partner entry leads to: the partnered home
// (PartnerEntryScene, so far the partner frame alone) and the unpartnered
// hub (PartnerNotEntryScene): the banner, the search (or, while a sent
// request is pending, the sent requests), the desired stances, the received
// requests (grey and inert without any, else with a count badge) and the
// help page. Both are titled "パートナー"; their back button leads to the
// lobby.
//
// Threads: main thread only.

#include "engine/Layer.h"

class MyScene;

class PartnerEntryScene final : public engine::Layer {
public:
    // Default music. fromPresentBox: reached back from the partner box.
    static MyScene* scene(bool fromPresentBox);
    static PartnerEntryScene* create(bool fromPresentBox);

    bool isFromPresentBox() const { return m_fromPresentBox; }

private:
    PartnerEntryScene() = default;
    using engine::Layer::init;
    bool init(bool fromPresentBox);
    const char* getDumpKind() const override { return "PartnerEntryScene"; }
    bool m_fromPresentBox { false };
};

class PartnerNotEntryScene final : public engine::Layer {
public:
    static constexpr const char* kBanner = "Parts/Partner/PartnerTopBanner.png";
    // The entries' tags; the top one is the search, or while a sent request
    // is pending the sent requests.
    enum Entry : int {
        Search = 1,
        Stance = 2,
        Solicitation = 3,
        RequestDelete = 4,
    };

    // Default music.
    static MyScene* scene();
    static PartnerNotEntryScene* create();
    bool init() override;

    // The search during a waiting period after a pair ended shows the time left.
    void callbackSearch(engine::Ref* node);
    void callbackRequestDelete(engine::Ref* node);
    void callbackStance(engine::Ref* node);
    void callbackSolicitation(engine::Ref* node);
    void callbackHelp(engine::Ref* node);
    void createPenaltyPopup();

    engine::Node* getEntry(Entry entry) const;

private:
    PartnerNotEntryScene() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryScene"; }
    engine::Node* m_menu { nullptr };
};
