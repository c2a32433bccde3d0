#pragma once

// The editor's popups for the current page: the expression choice (every
// expression previewed on the sender, "決定" back to the editor with code 4)
// and the message edit ("決定" back with code 5), each on its own copy of
// the letter; and the two notices before a send or a preview: no page holds
// text, or some pages hold none (yes goes on). During the letter tutorial
// "やめる" does nothing, and the expression choice and the message edit
// each hold their part of the tour (a talk, then the finger on what to press).
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "letter/screens/LetterScreenParts.h"
#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AvatarAnimLobby;
class MyScene;

class LetterMakeExpressionChangePopup final : public PopupBaseScene,
                                              public engine::ui::TableViewDataSource,
                                              public engine::ui::TableViewDelegate {
public:
    static constexpr std::uint8_t kExpressionCount = 8;
    static const char* labelOf(std::uint8_t expression);

    static MyScene* scene(const SendLetterData& letter);

    void selectExpression(std::uint8_t expression);
    void callbackYes();
    void callbackNo(engine::Ref* sender);
    std::uint8_t getSelected() const { return m_selected; }
    const SendLetterData& getLetter() const { return m_letter; }
    // The button of the expression's row while it is built; null otherwise.
    engine::Node* getRowButton(std::uint8_t expression) const;
    engine::Node* getYesButton() const { return m_yes; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getScrollBar() const { return m_scrollBar; }
    AvatarAnimLobby* getPreview() const { return m_preview; }
    engine::Node* getPreviewBox() const { return m_previewBox; }
    const LetterScreenParts::PopupTour& getTour() const { return m_tour; }
    void onEndScaling() override;

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { m_cellWidth, 40 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return kExpressionCount; }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

private:
    LetterMakeExpressionChangePopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeExpressionChangePopup"; }
    void reloadTable();
    void tutorialSectionFirst();
    void tutorialSectionSecond();

    SendLetterData m_letter;
    std::uint8_t m_selected { 0 };
    float m_cellWidth { 100 };
    engine::ui::TableView* m_table { nullptr };
    AvatarAnimLobby* m_preview { nullptr };
    engine::Node* m_body { nullptr };
    engine::Node* m_yes { nullptr };
    engine::Node* m_list { nullptr };
    engine::Node* m_previewBox { nullptr };
    engine::Node* m_scrollBar { nullptr };
    std::map<std::uint8_t, engine::Node*> m_rowButtons;
    LetterScreenParts::PopupTour m_tour;
    bool m_tutorial { false };
};

class LetterMakeTextEditPopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static MyScene* scene(const SendLetterData& letter);

    // The caption, the line and length hint and the text box of a page's
    // text, on the frame's base of that size; nothing without a box.
    static MyEditBox* addTextInput(engine::Node* target, const engine::Size& size, const std::string& caption,
        const std::string& text, MyEditBoxListener* listener);
    // A typed text as the page takes it.
    void setCommemnt(const std::string& text);
    void callbackUpdate();
    void callbackCancel(engine::Ref* sender);
    const std::string& getTakenText() const { return m_taken; }
    MyEditBox* getBox() const { return m_box; }
    engine::Node* getYesButton() const { return m_yes; }
    const LetterScreenParts::PopupTour& getTour() const { return m_tour; }
    void onEndScaling() override;

    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;

private:
    LetterMakeTextEditPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeTextEditPopup"; }

    SendLetterData m_letter;
    std::string m_taken;
    MyEditBox* m_box { nullptr };
    engine::Node* m_body { nullptr };
    engine::Node* m_yes { nullptr };
    LetterScreenParts::PopupTour m_tour;
};

class LetterMakeTextNotInputCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::function<void()> yes);

    void callbackYes();

private:
    LetterMakeTextNotInputCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::function<void()> yes);
    const char* getDumpKind() const override { return "LetterMakeTextNotInputCheckPopup"; }

    std::function<void()> m_yes;
};

class LetterMakeTextNotInputPopup final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    LetterMakeTextNotInputPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterMakeTextNotInputPopup"; }
};
