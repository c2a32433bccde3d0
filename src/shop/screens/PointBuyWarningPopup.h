#pragma once

// The confirmation of a stone purchase: "確認" with the stones to buy (paid
// and free), the shared stone purchase warning, "はい" and "いいえ". The
// screen below is drawn live behind it (its tap effect off while it shows)
// and kept alive; the answer flag tells which button closed it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

class PointBuyWarningPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    // The screen below is the running scene; the popup comes back through out.
    static MyScene* scene(engine::Node* below, PointBuyWarningPopup** out = nullptr);

    void setInfoMessage(std::int32_t paid, std::int32_t bonus, std::int32_t total);
    static std::string getFirstText(std::int32_t total);
    static std::string getSecondText(std::int32_t paid, std::int32_t bonus);

    bool getAnswerFlg() const { return m_answerFlg; }
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);

    ~PointBuyWarningPopup() override;

protected:
    const char* getDumpKind() const override { return "PointBuyWarningPopup"; }

private:
    PointBuyWarningPopup() = default;
    using PopupBaseScene::init;
    bool init(engine::Node* below);
    void layOut();

    engine::Label* m_first { nullptr };
    engine::Label* m_second { nullptr };
    PopupBase* m_frame { nullptr };
    bool m_answerFlg { false };
};
