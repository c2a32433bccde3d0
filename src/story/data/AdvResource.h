#pragma once

// Story backgrounds and their thumbnails by background id. Each answers a
// sprite at once: the picture when its pack is on the device, else a
// placeholder whose texture changes in place when the pack has arrived (and
// stays when the pack cannot be fetched).
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

class AdvResource final {
public:
    static constexpr const char* kFallbackBg = "Bg/BgAdv.png";
    static constexpr const char* kFallbackThum = "Parts/Letter/ThumBgQuestion.png";

    static engine::Sprite* getAdvBgImg(std::uint32_t bgId);
    static engine::Sprite* getAdvBgThumImg(std::uint32_t bgId);

    // "img/adv/bg/<id>.zip": the pack of a background and its thumbnail.
    static std::string getPackPath(std::uint32_t bgId);

private:
    AdvResource() = delete;
};
