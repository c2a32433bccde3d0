#pragma once

// A posted avatar picture shown large: the avatar drawn from the posted
// look and under it the equipment it wears as outfit, fetched with
// "chat/get_img_scale_data.php" (a failed request leads to the lobby). It
// opens growing from nothing and closes shrinking when a tap lands above
// or below the equipment list.
//
// Threads: main thread only.

#include "room/data/ChatLogData.h"
#include "ui/RenderSceneBase.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class ChatImgScaleData;
class EquipmentBase;
class MyScene;
class MyTableViewLayer;

class ChatImgScaleScene final : public RenderSceneBase {
public:
    static constexpr float kOpenSeconds = 0.15f;
    static constexpr float kFrameHeight = 230;
    static constexpr float kUnitScale = 0.9f;

    static MyScene* scene(const ChatLogData& entry);
    static ChatImgScaleScene* create(const ChatLogData& entry);

    // The parts listed for a look, in ascending order, with their picture
    // sub-kinds: one hair piece when front and back are the same hair.
    struct Part {
        std::uint8_t part { 0 };
        std::uint8_t subKind { 0 };
    };
    static std::vector<Part> listParts(std::uint32_t hairFront, std::uint32_t hairBack);
    struct Rows {
        std::uint8_t perRow { 0 };
        engine::Size cellSize;
        float leftMargin { 0 };
        std::size_t rows { 0 };
    };
    // The rows of the items on an inner frame of the width, for a
    // thumbnail unit of the size (before its 0.9 scale).
    static Rows rowsFor(std::size_t items, float innerWidth, const engine::Size& unit);

    void downloadEnd();
    void close();
    const std::vector<engine::RefPtr<EquipmentBase>>& getItems() const { return m_items; }
    const std::vector<std::uint8_t>& getSubKinds() const { return m_subKinds; }
    const Rows& getRows() const { return m_rows; }
    engine::Node* getContainer() const { return m_container; }

private:
    ChatImgScaleScene() = default;
    using RenderSceneBase::init;
    bool init(const ChatLogData& entry);
    const char* getDumpKind() const override { return "ChatImgScaleScene"; }
    engine::Node* makeRow(std::size_t row);
    void addCloseArea(const engine::Size& size, const engine::Vec2& lowerLeft);

    ChatLogData m_entry;
    ChatImgScaleData* m_answer { nullptr };
    std::vector<std::uint8_t> m_subKinds;
    std::vector<engine::RefPtr<EquipmentBase>> m_items;
    engine::Node* m_container { nullptr };
    Rows m_rows;
    MyTableViewLayer* m_table { nullptr };
    bool m_closing { false };
};
