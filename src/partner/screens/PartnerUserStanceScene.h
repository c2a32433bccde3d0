#pragma once

// "希望スタンス設定": whether other players may invite the player ("希望する"
// or "希望しない") and his desired battle and chat stances, each picked
// from the three names beside not set (the n-th name is id n). Nothing is
// sent while the screen is open; whenever it leaves the running scene (its
// back to the unpartnered hub, the footer, a scene pushed over it) the
// three values go to the server if one differs from the partner state, and
// the answer writes them there, also once the screen is gone.
//
// Threads: main thread only.

#include "partner/requests/PartnerPairConnects.h"

#include "engine/Layer.h"

#include <cstdint>

class MyScene;
class TouchNode;
namespace engine {
class Label;
}

class PartnerUserStanceScene final : public engine::Layer, public PartnerUserStanceConnect {
public:
    enum Row : std::uint8_t { Battle = 0, Chat = 1 };
    static constexpr const char* kPickerName = "stance_picker";

    static MyScene* scene();
    static PartnerUserStanceScene* create();

    void callbackInviteFlg();
    void changeInvite();
    void openPicker(Row row);
    // The picked position of the row's names (0 the first).
    void pick(Row row, std::uint16_t position);
    bool isChanged() const;
    void onExit() override;

    void onErrorUpdate(const std::int16_t& /*code*/) override {}
    void onFinishedUpdate() override {}

    std::uint8_t getInviteFlg() const { return m_inviteFlg; }
    std::uint8_t getBattleStanceId() const { return m_battleStanceId; }
    std::uint8_t getChatStanceId() const { return m_chatStanceId; }
    engine::Node* getInviteButton(bool want) const { return want ? m_want : m_noWant; }
    engine::Node* getStanceButton(Row row) const { return m_stanceButtons[row]; }

private:
    PartnerUserStanceScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerUserStanceScene"; }

    std::uint8_t m_inviteFlg { 0 };
    std::uint8_t m_battleStanceId { 0 };
    std::uint8_t m_chatStanceId { 0 };
    engine::Node* m_want { nullptr };
    engine::Node* m_noWant { nullptr };
    TouchNode* m_wantTouch { nullptr };
    TouchNode* m_noWantTouch { nullptr };
    engine::Node* m_stanceButtons[2] {};
    engine::Label* m_stanceTexts[2] {};
};
