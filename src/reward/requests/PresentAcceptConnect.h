#pragma once

// Accepting presents ("present/accept.php", sending "present_kind",
// "present_uid", "accept_flg" and "except_flg"): the answer's box and log
// replace the box's tables as a download's do, and its
// "result_present_data" becomes the stored accept result (an empty one when
// the answer has none, so that no earlier accept's result is shown again).
//
// A server may answer a resend (after a lost answer) with a result that
// grants nothing: the presents went with the first request. So the
// presents the accept asked for that the answer's box no longer holds and
// its log does are what the player received; when the result names fewer,
// the stored result lists those instead ("all_get_flg" 1 when none of the
// asked remain in the box), so the receipt shows what was granted.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <set>

class PresentAcceptConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "present/accept.php";

    static PresentAcceptConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getPresentKind() const { return m_presentKind; }
    void setPresentKind(std::uint8_t kind) { m_presentKind = kind; }
    std::uint32_t getPresentUid() const { return m_presentUid; }
    void setPresentUid(std::uint32_t uid) { m_presentUid = uid; }
    std::uint8_t getAcceptFlg() const { return m_acceptFlg; }
    void setAcceptFlg(std::uint8_t flag) { m_acceptFlg = flag; }
    std::uint8_t getExceptFlg() const { return m_exceptFlg; }
    void setExceptFlg(std::uint8_t flags) { m_exceptFlg = flags; }

protected:
    const char* getDumpKind() const override { return "PresentAcceptConnect"; }

private:
    PresentAcceptConnect() = default;

    std::uint8_t m_presentKind { 0 };
    std::uint32_t m_presentUid { 0 };
    std::uint8_t m_acceptFlg { 0 };
    std::uint8_t m_exceptFlg { 0 };
    // The box's presents that the accept asks for, as it was sent.
    std::set<std::uint32_t> m_asked;

    std::set<std::uint32_t> askedPresents() const;
};
