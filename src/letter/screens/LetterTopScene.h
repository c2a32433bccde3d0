#pragma once

// "手紙": the letter hub. Entering downloads the letter data (a failure leaves
// for the lobby) and fetches the letter music behind a waiting layer (a
// failed fetch only takes the layer away: the letters play without it);
// then four destinations (write, inbox with its unread badge, sent history,
// owned stationery) and the help page. A player who has not finished the
// letter tutorial is led from here to write a first letter (the opening
// sections) and, entered after sending it, shown the other buttons (the
// closing section), which ends the tutorial.
//
// Threads: main thread only.

#include "letter/screens/LetterTutorialBase.h"

#include <cstdint>

class MyScene;

class LetterTopScene final : public LetterTutorialBase {
public:
    static constexpr const char* kBackground = "Bg/BgCommunityTop.png";
    static constexpr const char* kReturnSound = "Se/General/ButtonReturn.ogg";
    enum ButtonTag : int { Write = 1, Inbox = 2, SentHistory = 3, OwnedStationery = 4 };
    static constexpr int kBadgeTag = 20;
    static constexpr int kHelpTag = 5;
    enum Section : std::uint8_t { NoSection = 0, Opening, Pointing, Closing, Ended };

    static MyScene* scene(bool afterSend);
    static LetterTopScene* create(bool afterSend);
    // The lobby with the fade.
    static void returnScene();

    engine::Node* getButton(int tag) const;
    bool isBuilt() const { return m_built; }
    bool isFetchingMusic() const { return m_musicWait != nullptr; }
    Section getSection() const { return m_section; }
    // The count the inbox badge shows; 0 without a badge.
    static std::uint32_t badgeCount(std::int32_t unread);

private:
    LetterTopScene() = default;
    using engine::Layer::init;
    bool init(bool afterSend);
    const char* getDumpKind() const override { return "LetterTopScene"; }
    void fetchMusic();
    void transitionAfter();
    engine::Node* makeButton(int tag, float y, const char* icon, const char* label, const char* caption);
    void addHelpButton();
    void startTutorial();
    void sectionOpening();
    void sectionPointing();
    void sectionClosing();

    bool m_afterSend { false };
    bool m_built { false };
    engine::Node* m_musicWait { nullptr };
    Section m_section { NoSection };
};
