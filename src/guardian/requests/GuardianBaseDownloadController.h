#pragma once

// "guardian/download_guardian_base.php": fills a master record the caller
// hands over (an evolved form the screen indexes once filled) with the server's
// record of one kind at one level. A level of 0 is sent as 1. Without a
// record or a kind nothing is sent; on an error the record keeps its values.
//
// Threads: main thread only.

#include "guardian/data/BaseGuardian.h"

#include "core/ConnectBase.h"

#include "engine/RefPtr.h"

#include <cstdint>

class GuardianBaseDownloadController final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/download_guardian_base.php";

    ENGINE_CREATE_FUNC(GuardianBaseDownloadController)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    std::uint32_t getGuardianId() const { return m_guardianId; }
    void setGuardianId(std::uint32_t guardianId) { m_guardianId = guardianId; }
    std::uint32_t getLv() const { return m_lv; }
    void setLv(std::uint32_t lv) { m_lv = lv; }
    // Held until the request goes: the caller may let its record go while
    // the answer is on its way.
    BaseGuardian* getBaseGuardian() const { return m_baseGuardian.get(); }
    void setBaseGuardian(BaseGuardian* guardian) { m_baseGuardian = guardian; }

private:
    GuardianBaseDownloadController() = default;
    const char* getDumpKind() const override { return "GuardianBaseDownloadController"; }

    std::uint32_t m_guardianId { 0 };
    std::uint32_t m_lv { 0 };
    engine::RefPtr<BaseGuardian> m_baseGuardian;
};
