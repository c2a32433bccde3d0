#pragma once

// Turns a locked feature's button into a press-and-hold hint: while the
// finger is down, a small popup tells the rank at which the feature opens.
// The view lives on the target, so the hint goes with it.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

class UnlockView final : public engine::Node {
public:
    static constexpr const char* kPopupFile = "Layouts/Popup/PopupMini.csb";
    static constexpr int kPopupZ = 2147483647;
    static constexpr std::uint8_t kMaskOpacity = 100;
    // The kinds the unlock ranks are kept for.
    enum Kind : std::uint8_t { Guild = 1, Partner = 2, EquipStamp = 3, Foppery = 4, Repository = 5, Guardian = 6 };

    static UnlockView* create(engine::Node* target, std::uint8_t kind);

    engine::Node* getPopup() const { return m_popup; }

    ~UnlockView() override;

private:
    UnlockView() = default;
    using Node::init;
    bool init(engine::Node* target, std::uint8_t kind);
    void show();
    void hide();
    const char* getDumpKind() const override { return "UnlockView"; }

    std::uint8_t m_kind { 0 };
    engine::Node* m_popup { nullptr };
};
