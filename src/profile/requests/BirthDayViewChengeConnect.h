#pragma once

// The birthday visibility change ("status/birth_view_change.php"):
// "birth_view_flg" goes as the integer 0 or 1, not as a text; on success the
// avatar's data.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class BirthDayViewChengeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "status/birth_view_change.php";

    static BirthDayViewChengeConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    bool getBirthViewFlg() const { return m_birthViewFlg; }
    void setBirthViewFlg(bool value) { m_birthViewFlg = value; }

protected:
    const char* getDumpKind() const override { return "BirthDayViewChengeConnect"; }

private:
    BirthDayViewChengeConnect() = default;

    bool m_birthViewFlg { false };
};
