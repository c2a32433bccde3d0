#pragma once

// The own status download ("status/get_my_status.php"): the answer's
// "partner_data" (empty when missing: no partner) becomes the partner of a
// new MyStatusAll, which the own status manager keeps.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class MyStatusDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "status/get_my_status.php";

    static MyStatusDownloadConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "MyStatusDownloadConnect"; }

private:
    MyStatusDownloadConnect() = default;
};
