#pragma once

// "希望スタンス設定": whether other players may invite the player ("希望する"
// or "希望しない") and his desired battle and chat stances, each picked
// from the three names beside not set (the n-th name is id n). The screen
// edits copies; leaving it (by the header's back to the unpartnered hub or
// by a footer button to its destination) first sends a changed choice and
// leaves once the answer has become the player's partner state. A failed
// send shows the shared error popup: its retry sends again, giving up keeps
// the screen with the choice, so a later leave sends it again. Nothing is
// sent for an unchanged choice, nor while a send is on its way.
//
// Threads: main thread only.

#include "ui/Footer.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>

class MyScene;
class TouchNode;
namespace engine {
class Label;
}

class PartnerUserStanceScene final : public engine::Layer {
public:
    enum Row : std::uint8_t { Battle = 0, Chat = 1 };
    static constexpr const char* kPickerName = "stance_picker";
    static constexpr const char* kRequestName = "partner_user_stance";

    static MyScene* scene();
    static PartnerUserStanceScene* create();

    void callbackInviteFlg();
    void changeInvite();
    void openPicker(Row row);
    // The picked position of the row's names (0 the first).
    void pick(Row row, std::uint16_t position);
    // Leaves to the hub (no footer button) or the footer button's destination.
    void leave(engine::Node* footerButton);
    bool isChanged() const;
    bool isSending() const;

    std::uint8_t getInviteFlg() const { return m_inviteFlg; }
    std::uint8_t getBattleStanceId() const { return m_battleStanceId; }
    std::uint8_t getChatStanceId() const { return m_chatStanceId; }
    engine::Node* getInviteButton(bool want) const { return want ? m_want : m_noWant; }
    engine::Node* getStanceButton(Row row) const { return m_stanceButtons[row]; }

private:
    PartnerUserStanceScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerUserStanceScene"; }
    void go(engine::Node* footerButton);

    std::uint8_t m_inviteFlg { 0 };
    std::uint8_t m_battleStanceId { 0 };
    std::uint8_t m_chatStanceId { 0 };
    engine::Node* m_want { nullptr };
    engine::Node* m_noWant { nullptr };
    TouchNode* m_wantTouch { nullptr };
    TouchNode* m_noWantTouch { nullptr };
    engine::Node* m_stanceButtons[2] {};
    engine::Label* m_stanceTexts[2] {};
    Footer* m_footer { nullptr };
};

// A footer whose leaving buttons ask first: the screen's leave gets the
// button, and moves on with moveOn when it is ready; the row switches go on.
class PartnerAskingFooter final : public Footer {
public:
    static PartnerAskingFooter* create(std::function<void(engine::Node* button)> ask);
    void nextScene(engine::Node* sender) override;
    void moveOn(engine::Node* sender) { Footer::nextScene(sender); }

private:
    PartnerAskingFooter() = default;
    std::function<void(engine::Node* button)> m_ask;
};
