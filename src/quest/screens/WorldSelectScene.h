#pragma once

// The chapter list of the main quest: one row per world, newest first, with
// its banner, number, name and clear mark. A row opens the stage map at the
// newest area of its world. Opened with the fade, it shows itself behind a
// fading black layer and then pushes a second one without the fade, so two
// stand on the stack and a choice replaces only the upper one.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <vector>

class MyScene;
class QuestData;

class WorldSelectScene final : public engine::Layer,
                               public engine::ui::TableViewDataSource,
                               public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "チャプター選択";
    static constexpr const char* kGuide = "移動先を選択してください";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr float kRowHeight = 90;
    static constexpr const char* kCountName = "world_count";

    static MyScene* scene(bool fade);
    static WorldSelectScene* create(bool fade);

    void callbackReturn();
    void touchCallBack(engine::Ref* sender);
    std::size_t getCellNum() const { return m_worlds.size(); }
    // "[" worlds "/" the newest world's world_max "]".
    static std::string countText(const std::vector<WorldModel>& worlds);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }
    void scrollViewDidScroll(engine::ui::ScrollView*) override { }
    void scrollViewDidZoom(engine::ui::ScrollView*) override { }
    void update(float dt) override;

    engine::ui::TableView* getTableView() const { return m_table; }
    const std::vector<WorldModel>& getWorlds() const { return m_worlds; }
    void setDragging(bool dragging) { m_dragging = dragging; }

private:
    WorldSelectScene() = default;
    using engine::Layer::init;
    bool init(bool fade);
    const char* getDumpKind() const override { return "WorldSelectScene"; }
    engine::Node* makeBanner(std::size_t index);

    engine::ui::TableView* m_table { nullptr };
    engine::Size m_tableSize;
    engine::Vec2 m_tablePosition;
    engine::Size m_rowSize;
    std::size_t m_rowCount { 0 };
    bool m_dragging { false };
    QuestData* m_questData { nullptr }; // a child
    std::vector<WorldModel> m_worlds;
    std::map<std::uint32_t, std::uint8_t> m_completion;
};
