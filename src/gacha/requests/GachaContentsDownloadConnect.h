#pragma once

// "gacha/download_gacha_contents.php": the whole contents list of one gacha
// (every reward a draw can give, by rarity, with its rate or box count),
// stored as the gacha's contents file for GachaData::getGachaList. A screen
// runs it only when that file is missing; the request hands it nothing else.
//
// An event box gacha (contents type 4) travels with bit 30 of its id flipped
// and "event_flg" 1. An answer whose "gacha_contents" is missing, no map or
// empty stores nothing: an empty file would stand for the contents until the
// gacha's directory is made anew, so the next opening asks again.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class GachaContentsDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "gacha/download_gacha_contents.php";
    static constexpr std::int32_t kEventIdBit = 0x40000000;
    static constexpr std::int32_t kEventContentsType = 4;

    ENGINE_CREATE_FUNC(GachaContentsDownloadConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::int32_t getGachaId() const { return m_gachaId; }
    void setGachaId(std::int32_t gachaId) { m_gachaId = gachaId; }
    std::int32_t getContentsType() const { return m_contentsType; }
    void setContentsType(std::int32_t type) { m_contentsType = type; }

private:
    GachaContentsDownloadConnect() = default;
    const char* getDumpKind() const override { return "GachaContentsDownloadConnect"; }

    std::int32_t m_gachaId { 0 };
    std::int32_t m_contentsType { 0 };
};
