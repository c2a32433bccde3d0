#pragma once

// "ランキング": the partner battle's two rankings under the tabs "自分の順位"
// (the private one, opened scrolled towards the own pair) and "TOP100",
// each a table of ranked pairs, or the counting notice when the list is
// empty, above the ranking's cautions. It asks no server; its back button
// leads to the partner battle's hub built from what is stored.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstddef>
#include <cstdint>

class HeaderEx;
class MyScene;
class MyTableViewLayer;
class SelectTabLayer;

class PartnerBattleRankingScene final : public engine::Layer {
public:
    static constexpr float kRowGap = 8;

    static MyScene* scene();
    static PartnerBattleRankingScene* create();
    bool init() override;

    // How far below its top the private ranking opens: (own index − 2) rows
    // from the third place on, none above it.
    static float openingScroll(std::size_t ownIndex, float rowHeight);

    void callbackReturn();
    void callbackPrivate();
    void callbackTop();

    std::uint8_t getKind() const { return m_kind; }
    MyTableViewLayer* getTable() const { return m_table; }
    SelectTabLayer* getTabs() const { return m_tabs; }

protected:
    const char* getDumpKind() const override { return "PartnerBattleRankingScene"; }

private:
    PartnerBattleRankingScene() = default;
    void createView();
    void createScrollView();

    std::uint8_t m_kind { 0 };
    HeaderEx* m_header { nullptr };
    float m_footerHeight { 0 };
    SelectTabLayer* m_tabs { nullptr };
    MyTableViewLayer* m_table { nullptr };
    bool m_left { false };
};
