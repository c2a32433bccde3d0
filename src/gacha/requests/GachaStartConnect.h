#pragma once

// "gacha/download_gacha_start.php": run by the gacha top screen on every
// entry. It sends the check strings of the cached items ("chk": the stored
// gachas', the cautions' and the exchange line-up's), so that the server
// sends in full only what changed, and stores the answer: new check strings
// first, then the gacha list, the exchange line-up, the cautions, the event
// chips and the footer badge data.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class GachaStartConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "gacha/download_gacha_start.php";

    ENGINE_CREATE_FUNC(GachaStartConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

private:
    GachaStartConnect() = default;
    const char* getDumpKind() const override { return "GachaStartConnect"; }
};
