#pragma once

// "便箋選択": the stationery the letter is written on. A pick records the
// item and its picture in the letter (and the first background when the
// letter has none) and asks for confirmation (LetterMakeStationalyCheckScene,
// the owned count before and after use); yes opens the editor. Nothing is
// spent here: the item goes to the server with the send. Without stationery
// the empty panel's "交換所" opens the exchange choice. Back chooses the
// addressee again. During the letter tutorial the only row is the tutorial
// friend's stationery, one sheet, and back and no do nothing.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "letter/screens/LetterTutorialBase.h"
#include "reward/data/ItemData.h"
#include "ui/PopupBaseScene.h"

#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class MyScene;
namespace engine {
class Sprite;
}

class LetterMakeStationalySelectScene final : public LetterTutorialBase,
                                              public engine::ui::TableViewDataSource,
                                              public engine::ui::TableViewDelegate {
public:
    static MyScene* scene(const SendLetterData& letter);
    static LetterMakeStationalySelectScene* create(const SendLetterData& letter);

    // The letter with the stationery chosen: its item and picture, and the
    // first background's picture when the letter has none (unless that is 0).
    static SendLetterData chooseStationery(
        SendLetterData letter, const UserItemData& item, const std::vector<std::uint32_t>& backgroundImgIds);

    void choose(std::size_t row);
    void callBackPopScene();

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { 320, 80 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows.size()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    const SendLetterData& getLetter() const { return m_letter; }
    const std::vector<UserItemData>& getRows() const { return m_rows; }
    engine::Node* getEmptyPanel() const;

private:
    LetterMakeStationalySelectScene() = default;
    using engine::Layer::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeStationalySelectScene"; }
    void tutorialSectionFirst();

    SendLetterData m_letter;
    std::vector<std::uint32_t> m_backgrounds;
    std::vector<UserItemData> m_rows;
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_tutorialRow { nullptr };
};

class LetterMakeStationalyCheckScene final : public PopupBaseScene {
public:
    static MyScene* scene(const SendLetterData& letter);
    // The owned count after one is used: never below 0.
    static std::string afterUseText(std::int32_t owned);
    static constexpr int kCountTag = 4;
    // The price mount of a sheet: thumbnail, name, detail in that colour and
    // "×" with the owned count (tag kCountTag).
    static engine::Sprite* makeMount(const UserItemData& item, std::int32_t owned, const engine::Color4B& detailColour);
    // "【所持数】", the count before and after use (tags 2 and 3 of the strip)
    // and the sheet's mount, on the frame's base.
    static void addOwnedCount(engine::Node* base, const UserItemData& item, std::int32_t owned);

    const SendLetterData& getLetter() const { return m_letter; }
    std::int32_t getOwned() const { return m_owned; }
    void callbackYes();
    void callbackNo(engine::Ref* sender);

private:
    LetterMakeStationalyCheckScene() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeStationalyCheckScene"; }

    SendLetterData m_letter;
    std::int32_t m_owned { 0 };
    bool m_tutorial { false };
};
