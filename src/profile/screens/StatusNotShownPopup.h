#pragma once

// The notice of a status screen whose panels could not be built from what
// was downloaded (a status that could not be kept, a record the panels
// cannot show). Closing it closes the status screen below as well.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

class StatusNotShownPopup final : public NoticePopup {
public:
    static constexpr const char* kText = "ステータスを表示できませんでした";

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene();
    bool init() override;
    void callbackYes(engine::Ref* button) override;

private:
    using NoticePopup::init;
    StatusNotShownPopup() = default;
    const char* getDumpKind() const override { return "StatusNotShownPopup"; }
    bool m_closed { false };
};
