#pragma once

// The base of every detail page of a collectable thing (equipment,
// guardians, the loading page). A page draws nothing into itself: it hands
// out a head, a foot and a figure, which a container arranges: the paged
// detail view, or the single-page layer that createLayer builds for result
// screens.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

namespace engine {
class Layer;
}

class ItemDetailEquipmentConnect;
class ItemDetailGuardianConnect;
class UserEquipment;
class UserGuardian;

class ItemDetailPart : public engine::Node {
public:
    enum ItemDetailType : std::uint8_t {
        None = 0,
        Equipment = 1,
        UserGuardian = 2,
        Load = 4,
        BaseGuardian = 5,
        Reward = 6,
    };
    using ParamData = std::uint8_t;

    static constexpr float kDefaultLayerMargin = 88;
    static constexpr float kFigureAboveFoot = 100;
    static constexpr float kRedrawSeconds = 1;
    static constexpr const char* kRedrawKey = "redraw";
    static constexpr const char* kBackground = "Bg/BgDetail.png";

    using GuardianPageMaker = std::function<ItemDetailPart*(std::uint32_t detailId, ::UserGuardian* guardian)>;
    using EquipmentPageMaker = std::function<ItemDetailPart*(std::uint32_t detailId, UserEquipment* item)>;

    // The page of an owned guardian (type 2) or an owned equipment item
    // (type 1); none without a record or before the owning feature has
    // installed its maker (the pages live above this library).
    static ItemDetailPart* createWithType(std::uint32_t detailId, ::UserGuardian* guardian);
    static ItemDetailPart* createWithType(std::uint32_t detailId, UserEquipment* item);
    static void setGuardianPageMaker(GuardianPageMaker maker);
    static void setEquipmentPageMaker(EquipmentPageMaker maker);

    // The page's nodes; nothing when a node is not ready (a figure whose
    // images are still on their way).
    virtual engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) = 0;
    virtual engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) = 0;
    virtual engine::Node* makeChar() = 0;

    virtual ItemDetailType getType() const { return m_type; }
    virtual void setType(ItemDetailType type) { m_type = type; }
    virtual std::uint32_t getDetailId() const { return m_detailId; }
    virtual void setDetailId(std::uint32_t id) { m_detailId = id; }
    virtual std::int32_t getIt() const { return m_it; }
    virtual void setIt(std::int32_t it) { m_it = it; }
    virtual std::uint32_t getAtNum() const { return m_atNum; }
    virtual void setAtNum(std::uint32_t atNum) { m_atNum = atNum; }
    virtual ParamData getParamData() const { return m_paramData; }
    virtual void setParamData(ParamData data) { m_paramData = data; }

    // The paged view hands the pages of owned things the requests that
    // collect their lock and main-guardian changes; the other pages ignore
    // them. A page showing the main guardian names its uid.
    virtual void setItemDetailEquipmentConnect(ItemDetailEquipmentConnect*) { }
    virtual void setItemDetailGuardianConnect(ItemDetailGuardianConnect*) { }
    virtual std::uint32_t getMainGuardianUid() const { return 0; }

    // One whole page in a layer of the visible width; a height of 0 is the
    // visible height less 88. A figure not ready yet is asked for again
    // every second until it comes.
    engine::Layer* createLayer(float height);
    void redrawAvatar();

    engine::Layer* getLayer() const { return m_layer.get(); }

protected:
    ItemDetailPart() = default;
    using engine::Node::init;
    virtual bool init(std::uint32_t detailId);
    const char* getDumpKind() const override { return "ItemDetailPart"; }

private:
    void placeFigure(engine::Node* figure);

    ItemDetailType m_type { None };
    std::uint32_t m_detailId { 0 };
    std::int32_t m_it { 0 };
    std::uint32_t m_atNum { 0 };
    ParamData m_paramData { 0 };
    engine::RefPtr<engine::Layer> m_layer; // the layer createLayer handed out
    engine::Node* m_layerFoot { nullptr }; // a child of m_layer
};
