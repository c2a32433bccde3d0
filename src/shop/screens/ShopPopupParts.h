#pragma once

// What the shop's confirmation, result and limit popups share: their labels,
// the stones held, the "old → new" plate, and the confirmation base whose
// yes and no write the shop screen's one-byte flag before the popup closes.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/Color.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}
class FlexibleLayer;

class ShopPopupParts final {
public:
    static constexpr float kLineHeight = 27;

    // In the game font, centred.
    static engine::Label* label(const std::string& text, float size, const engine::Color3B& colour);
    static engine::Label* label(const std::string& text, float size, const engine::Color3B& colour, float lineHeight);
    // The current avatar's stones (0 without an avatar).
    static std::int64_t currentStones();
    // A dark brown plate with "→" in its middle, the old value left of it and
    // the new one right of it in yellow ("before", "after" by name).
    static engine::Node* makeChangePlate(const engine::Size& size, std::int64_t before, std::int64_t after);
    // A dark brown plate with the value in its middle ("value").
    static engine::Node* makeValuePlate(const engine::Size& size, std::int64_t value);
    // A centred label dy above the base's middle.
    static engine::Label* addLabel(engine::Node* base, const std::string& text, float size, float dy);
    // A limit popup's contents: why, the caption and the value held.
    static void addLimitContents(engine::Node* base, const std::string& caption, std::int64_t value);
    // A result's plate (half the base's width) with the old and the new value, 30 below the middle.
    static void addResultPlate(engine::Node* base, std::int64_t before, std::int64_t after);
    // A confirmation's column of the question, the free-stones-first note and
    // the stones before and after the price (spaced by gap before the stones).
    static FlexibleLayer* makeCostColumn(const std::string& question, std::int32_t price, float gap);
    // A stacking column centred on the base, 10 above its middle.
    static void placeColumn(engine::Node* base, engine::Node* column);

private:
    ShopPopupParts() = delete;
};

// A shop popup: its frame at the visible centre.
class ShopPopupBase : public PopupBaseScene {
protected:
    ShopPopupBase() = default;
    // The small one-button frame whose button pops the popup; the base to
    // write on (nullptr when the frame has none). False without a frame.
    bool setOpenMiniFrame(const std::string& title, engine::Node*& base);
    // Places a made frame; its base as above. False without a frame.
    bool placeFrame(PopupBase* frame, engine::Node*& base);
};

// A confirmation: "はい" writes 1 into the flag, "いいえ" 0, and each pops the
// popup; the popup itself sends nothing.
class ShopCheckPopupBase : public ShopPopupBase {
public:
    void callBackPopSceneNext(engine::Ref* sender);
    void callBackPopScene(engine::Ref* sender);

protected:
    ShopCheckPopupBase() = default;
    void setFlag(std::uint8_t* flag) { m_flag = flag; }
    // The " 確認 " frame with "はい" and "いいえ" (the big one for an item).
    bool setBranchFrame(bool big, engine::Node*& base);

private:
    void answer(std::uint8_t value, engine::Ref* sender);
    std::uint8_t* m_flag { nullptr };
};
