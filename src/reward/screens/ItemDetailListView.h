#pragma once

// The full-screen detail viewer: one detail page at a time out of a list,
// turned by two arrows or a horizontal flick (wrapping at both ends), with
// the page counter n/N. With the update flag the pages of owned things
// collect their lock and main-guardian changes in two requests, which the
// close sends (guardians first, then equipment) before the view leaves; a
// failed request does not stop the closing, and a second close while one
// runs does nothing, so each change goes out once.
//
// DetailTapLayerColor is the transparent layer over the view that turns a
// flick into a page turn.
//
// Threads: main thread only.

#include "reward/screens/ItemDetailPart.h"
#include "ui/TapLayerColor.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class Label;
}
class HeaderEx;
class ItemDetailEquipmentConnect;
class ItemDetailGuardianConnect;
class MyScene;
class UserEquipmentManager;

class DetailTapLayerColor final : public TapLayerColor {
public:
    static constexpr float kLockSeconds = 0.5f;

    static DetailTapLayerColor* create(const engine::Color4B& color, float width, float height);

    void setOnFlick(std::int8_t code, std::function<void()> handler);
    // Runs the handler stored for exactly this code, then ignores flicks for
    // half a second.
    void onFlick(std::int8_t code);
    bool isLocked() const { return m_locked; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCanceled(engine::Touch* touch, engine::Event* event) override;

private:
    DetailTapLayerColor() = default;
    const char* getDumpKind() const override { return "DetailTapLayerColor"; }

    std::map<std::int8_t, std::function<void()>> m_handlers;
    bool m_locked { false };
};

class ItemDetailListView final : public engine::Node {
public:
    static constexpr const char* kSceneLayerName = "ItemDetailListView";
    static constexpr const char* kBackground = "Bg/BgDetail.png";
    static constexpr const char* kArrowImage = "Parts/General/FlickIcon.png";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRestY = 320;

    enum ViewType : std::uint8_t { AtOnce = 0, FromLeft = 1, FromRight = 2 };

    using Pages = std::vector<ItemDetailPart*>;
    using OnPop = std::function<void()>;

    static MyScene* scene(const Pages& pages, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg,
        std::uint8_t slotId);
    static MyScene* scene(ItemDetailPart* page, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg,
        std::uint8_t slotId);
    static ItemDetailListView* create(const Pages& pages, std::uint32_t startId, OnPop onPop, bool viewFlg,
        bool updateFlg, std::uint8_t slotId);

    ItemDetailPart::ParamData getParamData() const { return m_paramData; }
    void setParamData(ItemDetailPart::ParamData data) { m_paramData = data; }
    UserEquipmentManager* getUserEquipmentManager() const { return m_equipmentManager.get(); }
    void setUserEquipmentManager(UserEquipmentManager* manager);
    const OnPop& getOnPop() const { return m_onPop; }
    void setOnPop(OnPop onPop) { m_onPop = std::move(onPop); }

    void setNowPart(ItemDetailPart* page);
    ItemDetailPart* getNextPart() const;
    ItemDetailPart* getPrevPart() const;
    // False when nothing changed (no page, or the page already shown).
    bool itemView(std::uint8_t viewType);
    // The arrows' and flicks' turns; ignored while a page slides. True when
    // the page changed.
    bool turnNext();
    bool turnPrev();
    void scenePop();
    void popSection(std::uint8_t section);

    ItemDetailPart* getNowPart() const { return m_nowPart; }
    bool isBusy() const { return m_busy; }
    engine::Label* getPageLabel() const { return m_pageLabel; }
    DetailTapLayerColor* getTapLayer() const { return m_tapLayer; }
    ItemDetailGuardianConnect* getGuardianConnect() const { return m_guardianConnect; }
    ItemDetailEquipmentConnect* getEquipmentConnect() const { return m_equipmentConnect; }
    const std::vector<std::uint32_t>& getOrder() const { return m_order; }
    bool hasArrows() const { return m_arrows; }

private:
    ItemDetailListView() = default;
    using engine::Node::init;
    bool init(const Pages& pages, std::uint32_t startId, OnPop onPop, bool viewFlg, bool updateFlg,
        std::uint8_t slotId);
    const char* getDumpKind() const override { return "ItemDetailListView"; }
    ItemDetailPart* pageAt(std::size_t index) const;
    bool turn(ItemDetailPart* page, std::uint8_t viewType);

    std::map<std::uint32_t, ItemDetailPart*> m_pages; // children
    std::vector<std::uint32_t> m_order;
    ItemDetailPart* m_nowPart { nullptr };
    ItemDetailPart* m_prevPart { nullptr };
    ItemDetailPart::ParamData m_paramData { 0 };
    bool m_viewFlg { false };
    bool m_updateFlg { false };
    std::uint8_t m_slotId { 0 };
    bool m_busy { false };
    bool m_closing { false };
    bool m_arrows { false };
    ItemDetailGuardianConnect* m_guardianConnect { nullptr }; // a child, with the update flag
    ItemDetailEquipmentConnect* m_equipmentConnect { nullptr }; // a child, with the update flag
    engine::RefPtr<UserEquipmentManager> m_equipmentManager;
    OnPop m_onPop;
    HeaderEx* m_header { nullptr };
    engine::Label* m_pageLabel { nullptr };
    DetailTapLayerColor* m_tapLayer { nullptr };
    engine::Node* m_figure { nullptr };
    engine::Node* m_foot { nullptr };
    engine::Node* m_head { nullptr };
};
