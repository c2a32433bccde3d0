#pragma once

// The loading page: a detail page that stands in for a reward's master page
// inside a container (the viewer, a single-page layer). It hands out
// placeholders with loading icons at once, fetches the master record when
// its figure is first asked for, and then fills the placeholders with the
// master page's nodes; from then on it passes every request to that page.
// A failed fetch pops the running screen once its error popup closes; a
// kind that is neither equipment nor guardian keeps its empty placeholders
// and drops its loading icons, as no record will come.
//
// Threads: main thread only.

#include "reward/screens/ItemDetailPart.h"

#include <cstdint>

class ConnectBase;
class RetainStack;

class ItemDetailLoadPart final : public ItemDetailPart {
public:
    static constexpr float kFootHeight = 210;
    static constexpr float kFigureSide = 30;
    static constexpr float kIconFadeSeconds = 0.1f;

    static ItemDetailLoadPart* create(std::uint32_t detailId, std::uint8_t kind, std::uint32_t id, std::uint16_t level);

    engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) override;
    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;
    void onLoadInit();

    ItemDetailPart* getRealPart() const { return m_realPart; }
    ConnectBase* getFetch() const { return m_fetch; }

private:
    ItemDetailLoadPart() = default;
    using ItemDetailPart::init;
    bool init(std::uint32_t detailId, std::uint8_t kind, std::uint32_t id, std::uint16_t level);
    const char* getDumpKind() const override { return "ItemDetailLoadPart"; }
    static void fill(engine::Node* placeholder, engine::Node* node, bool centred);
    static void fadeOut(engine::Node*& icon);

    std::uint8_t m_kind { 0 };
    std::uint32_t m_id { 0 };
    std::uint16_t m_level { 0 };
    RetainStack* m_keep { nullptr }; // a child
    ConnectBase* m_fetch { nullptr }; // a child once started
    ItemDetailPart* m_realPart { nullptr }; // a child
    engine::RefPtr<engine::Node> m_head;
    engine::RefPtr<engine::Node> m_foot;
    engine::RefPtr<engine::Node> m_figure;
    bool m_nothingComing { false };
    engine::Node* m_footIcon { nullptr }; // a child of the foot placeholder
    engine::Node* m_figureIcon { nullptr }; // a child of the figure placeholder
};
