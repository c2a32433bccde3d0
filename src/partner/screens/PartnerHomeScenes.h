#pragma once

// The two screens the partner entry leads to: the partnered home
// (PartnerEntryScene) and the unpartnered hub (PartnerNotEntryScene). So
// far each is the partner frame alone, titled "パートナー", whose back
// button leads to the lobby; their menus are not built yet.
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
    // Default music.
    static MyScene* scene();
    static PartnerNotEntryScene* create();
    bool init() override;

private:
    PartnerNotEntryScene() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryScene"; }
};
