#pragma once

// "イベント詳細": the guild battle explained on four banner pages
// (ui/BannerPagerLayer), the guild point counter in the header; its back
// leads to the guild battle's top built from what is stored.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <array>

class BannerPagerLayer;
class MyScene;

class GuildBattleEventDetailScene final : public engine::Layer {
public:
    static constexpr std::array<const char*, 4> kPages { "Parts/Guild/GuildBattleDescriptionBanner1.png",
        "Parts/Guild/GuildBattleDescriptionBanner2.png", "Parts/Guild/GuildBattleDescriptionBanner3.png",
        "Parts/Guild/GuildBattleDescriptionBanner4.png" };

    static MyScene* scene();
    void callbackReturn();
    BannerPagerLayer* getPages() const { return m_pages; }

private:
    GuildBattleEventDetailScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildBattleEventDetailScene"; }

    BannerPagerLayer* m_pages { nullptr };
    bool m_left { false };
};
