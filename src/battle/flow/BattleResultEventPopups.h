#pragma once

// The small popups of special-event results: the event chips earned (base
// chips times the equipment bonus and the MVP rate) with the chips held, the
// event currency Norap earned with the Norap held, and a one-message notice.
// Only "次へ" (or the back key) closes them.
//
// Threads: main thread only.

#include "battle/flow/BattleResultPopup.h"

#include <cstdint>
#include <string>

class BattleResultGetEventChipPopup final : public BattleResultPopup {
public:
    static constexpr float kHeight = 335;
    static constexpr const char* kChipIcon = "Parts/General/IconChipSmall.png";

    static MyScene* scene(const ResultEventDetailData& detail);
    static BattleResultGetEventChipPopup* create(const ResultEventDetailData& detail);
    static float getPopupSizeHeight(const ResultEventDetailData& detail);
    // Base chips times the equipment bonus (1.0 unless its flag is set) and
    // the MVP rate, cut to a whole number and held within 32 bits.
    static std::uint32_t chipTotal(const ResultEventDetailData& detail);

    void drawScore(const std::string& label, const std::string& value, float y, float size, bool iconFlg);
    void drawBonus(const std::string& label, const std::string& value, float y, float size);

private:
    BattleResultGetEventChipPopup() = default;
    using PopupBaseScene::init;
    bool init(const ResultEventDetailData& detail);
    const char* getDumpKind() const override { return "BattleResultGetEventChipPopup"; }
};

class BattleResultGetEventNorapPopup final : public BattleResultPopup {
public:
    static constexpr const char* kNorapIcon = "Parts/General/IconNorapSmall.png";

    static MyScene* scene(const ResultEventDetailData& detail);
    static BattleResultGetEventNorapPopup* create(const ResultEventDetailData& detail);
    void drawScore(const std::string& label, const std::string& value, float y, float size, bool iconFlg);

private:
    BattleResultGetEventNorapPopup() = default;
    using PopupBaseScene::init;
    bool init(const ResultEventDetailData& detail);
    const char* getDumpKind() const override { return "BattleResultGetEventNorapPopup"; }
};

class BattleResultGetPointPopup final : public BattleResultPopup {
public:
    // The snapshot is of the given layer.
    static MyScene* scene(engine::Node* layer, const std::string& message);
    static BattleResultGetPointPopup* create(const std::string& message);
    void callbackClose(engine::Ref* button) { callBackPopScene(button); }

private:
    BattleResultGetPointPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& message);
    const char* getDumpKind() const override { return "BattleResultGetPointPopup"; }
};
