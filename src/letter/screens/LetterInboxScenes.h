#pragma once

// The inbox. LetterInboxConnectScene fetches it whole from the server (the
// only way in from the letter top) and opens the reading list;
// LetterInboxReadSelectScene lists the stored letters, the newest at the top,
// a tap asks to read or protect; LetterInboxDeleteSelectScene marks the
// unprotected letters and deletes them on the server. The lists never fetch:
// they show the store as the last inbox request left it.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MyScene;

class LetterInboxConnectScene final : public engine::Layer {
public:
    static MyScene* scene();
    static LetterInboxConnectScene* create();
    void callBackConnectEnd();

private:
    LetterInboxConnectScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LetterInboxConnectScene"; }
};

// The frame the reading and the deletion lists share.
class LetterInboxListBase : public engine::Layer,
                            public engine::ui::TableViewDataSource,
                            public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kCaution = "所持上限を超えると、未保護の\n古い手紙から自動削除されます";
    static void callBackPopScene();

    const std::vector<LetterInboxData>& getLetters() const { return m_letters; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getModeButton() const { return m_modeButton; }
    std::string getCounterText() const;

    engine::Size cellSizeForTable(engine::ui::TableView*) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_letters.size()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

protected:
    LetterInboxListBase() = default;
    // Background, header, footer, the letters, the caution panel with the
    // mode button and the strip with its hint and counter; the height left
    // for the table.
    float buildFrame(const std::string& modeLabel, bool blueMode, const std::string& hint);
    void addTable(float height, float bottom, bool topDown);

    std::vector<LetterInboxData> m_letters;
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_modeButton { nullptr };
    engine::Node* m_panel { nullptr };
    float m_footerHeight { 0 };
};

class LetterInboxReadSelectScene final : public LetterInboxListBase {
public:
    static MyScene* scene();
    static LetterInboxReadSelectScene* create();
    // The check popup of the letter of the row.
    void openLetter(std::size_t row);
    engine::Node* getEmptyPanel() const { return m_empty; }

    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;

private:
    LetterInboxReadSelectScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LetterInboxReadSelectScene"; }

    engine::Node* m_empty { nullptr };
};

class LetterInboxDeleteSelectScene final : public LetterInboxListBase {
public:
    static MyScene* scene();
    static LetterInboxDeleteSelectScene* create();

    // Flips the mark of an unprotected row.
    void toggleRow(std::size_t row);
    // The marked letters' ids in row order.
    std::vector<std::uint32_t> markedIds() const;
    void callBackDelete();
    void callBackDeleteEnd();
    const std::map<std::int32_t, bool>& getMarks() const { return m_marks; }

    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;

private:
    LetterInboxDeleteSelectScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LetterInboxDeleteSelectScene"; }
    void sendDelete(const std::vector<std::uint32_t>& ids);

    std::map<std::int32_t, bool> m_marks;
};
