#pragma once

// The lobby's notice banners: one banner (InfoBannerBase) read from its map,
// with its image from the on-demand pack "img/info/banner/<id>/<id>", and the
// list that can be shown (InfoBannerData): the stored "IBDa.plist" (the
// server's "info_banner_data" as received) less the banners whose image is
// missing, larger sort ids first.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
}

class InfoBannerBase : public engine::Node {
public:
    // Each field a 32-bit integer, 0 when missing.
    static InfoBannerBase* create(const VariantMap& map);

    virtual std::uint32_t getInfoId() const { return m_infoId; }
    virtual std::uint32_t getSortId() const { return m_sortId; }
    virtual std::uint32_t getImgId() const { return m_imgId; }
    virtual std::uint32_t getSceneId() const { return m_sceneId; }

    // A new sprite of the frame "info_banner_<id>.png"; null when the pack or
    // the frame is not there.
    engine::Sprite* getBannerImg() const;

protected:
    InfoBannerBase() = default;
    using engine::Node::init;
    bool init(const VariantMap& map);
    const char* getDumpKind() const override { return "InfoBannerBase"; }

private:
    std::uint32_t m_infoId { 0 };
    std::uint32_t m_sortId { 0 };
    std::uint32_t m_imgId { 0 };
    std::uint32_t m_sceneId { 0 };
};

class InfoBannerData final : public engine::Node {
public:
    static constexpr const char* kFileName = "IBDa.plist";

    // Reads the stored list.
    static InfoBannerData* create();
    // Stores a copy of the server's list; the store's success flag.
    static bool writeInfoBannerData(const VariantMap& map);

    // Reads the list again (the banners are children of this node).
    void readInfoBannerData();
    std::vector<InfoBannerBase*> getInfoBannerData() const { return m_banners; }
    // index < the count; the pager asks only for its own pages.
    InfoBannerBase* getInfoBannerData(std::size_t index) const { return m_banners.at(index); }
    std::size_t getCount() const { return m_banners.size(); }

private:
    InfoBannerData() = default;
    bool init() override;
    const char* getDumpKind() const override { return "InfoBannerData"; }

    std::vector<InfoBannerBase*> m_banners;
};
