#pragma once

// The detail of a reward the client may hold no master record of: over a
// still picture of the running screen, the record is fetched behind the
// dark waiting layer and then shown as its master page under the header
// "詳細". A failed fetch pops the screen once its error popup closes.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class ConnectBase;
class HeaderEx;
class ItemDetailPart;
class MyScene;
class RetainStack;

class ItemDetailLoadScene final : public engine::Layer {
public:
    static constexpr const char* kSceneName = "ItemDetailLoadScene";
    static constexpr float kLayerOverlap = 30;

    // None for a kind that is neither equipment nor guardian.
    static MyScene* scene(std::uint8_t kind, std::uint32_t id, std::uint16_t level);
    static ItemDetailLoadScene* create(std::uint8_t kind, std::uint32_t id, std::uint16_t level);

    void onLoadInit();

    ConnectBase* getFetch() const { return m_fetch; }
    ItemDetailPart* getPage() const { return m_page; }
    HeaderEx* getHeader() const { return m_header; }

private:
    ItemDetailLoadScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t kind, std::uint32_t id, std::uint16_t level);
    const char* getDumpKind() const override { return "ItemDetailLoadScene"; }
    void popThis();

    std::uint8_t m_kind { 0 };
    std::uint32_t m_id { 0 };
    ConnectBase* m_fetch { nullptr }; // a child
    RetainStack* m_keep { nullptr }; // a child
    HeaderEx* m_header { nullptr };
    ItemDetailPart* m_page { nullptr };
    bool m_popped { false };
};
