#pragma once

// The sent history: the letters the server last gave as sent, the newest at
// the top, each with its subject, date, addressee and stationery; a tap
// asks whether to read it and plays it in the story player, which comes
// back to a fresh history.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

class MyScene;

class LetterSendHistoryListScene final : public engine::Layer,
                                         public engine::ui::TableViewDataSource,
                                         public engine::ui::TableViewDelegate {
public:
    static MyScene* scene();
    static LetterSendHistoryListScene* create();
    static void callBackPopScene();

    void openLetter(std::size_t row);
    const std::vector<LetterSendHistoryData>& getLetters() const { return m_letters; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getEmptyPanel() const { return m_empty; }
    std::string getCounterText() const;

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { 320, 75 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_letters.size()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

private:
    LetterSendHistoryListScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LetterSendHistoryListScene"; }

    std::vector<LetterSendHistoryData> m_letters;
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_empty { nullptr };
};

class LetterSendHistoryCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const LetterSendHistoryData& letter);
    void callbackYes();
    const LetterSendHistoryData& getLetter() const { return m_letter; }

private:
    LetterSendHistoryCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const LetterSendHistoryData& letter);
    const char* getDumpKind() const override { return "LetterSendHistoryCheckPopup"; }

    LetterSendHistoryData m_letter;
};
