#pragma once

// The fixed phrases from the editor: the list of the slots (the bottom scene
// while the player works with phrases; back rebuilds the editor with the
// letter as it came), a slot's popup (load, rename, register a new text)
// and the load confirmation, which puts the phrase's text into the current
// page and rebuilds the editor with entry code 2. Each screen keeps its own
// copy of the letter and its own store of the phrases.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class MyScene;
class UserLetterFixedPhrase;
namespace engine {
class Scene;
}

class LetterMakeFixedPhraseListScene final : public engine::Layer,
                                             public engine::ui::TableViewDataSource,
                                             public engine::ui::TableViewDelegate {
public:
    using Phrases = std::map<std::uint8_t, LetterFixedPhraseData>;
    static constexpr int kNameButtonTag = 3;
    static MyScene* scene(const SendLetterData& letter);
    static LetterMakeFixedPhraseListScene* create(const SendLetterData& letter);

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { 320, 135 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return m_rowCount; }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    // The slot's popup, unless the press ends a drag of the list; the rows
    // are read again once the player is back.
    void openSlot(std::uint8_t slot);
    void tableReload();
    void callBackPopScene();
    void update(float dt) override;

    const SendLetterData& getLetter() const { return m_letter; }
    const Phrases& getPhrases() const { return m_phrases; }
    engine::ui::TableView* getTable() const { return m_table; }
    void setDragging(bool dragging) { m_dragging = dragging; }

private:
    LetterMakeFixedPhraseListScene() = default;
    using engine::Layer::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseListScene"; }
    void readStore();

    SendLetterData m_letter;
    UserLetterFixedPhrase* m_store { nullptr };
    Phrases m_phrases;
    ssize_t m_rowCount { 0 };
    engine::ui::TableView* m_table { nullptr };
    bool m_dragging { false };
};

class LetterMakeFixedPhraseEditPopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static MyScene* scene(const SendLetterData& letter, std::uint8_t slot);
    // Whether a name's length in characters lies within the limits.
    static bool isNameWithinLimits(const std::string& name);

    void callbackLoad();
    void callbackRegister();
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;

    const std::string& getName() const { return m_name; }
    MyEditBox* getBox() const { return m_box; }
    bool isRegisterLocked() const { return m_chatLimited; }

private:
    LetterMakeFixedPhraseEditPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter, std::uint8_t slot);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseEditPopup"; }
    void createEditBox(const std::string& name);

    SendLetterData m_letter;
    std::uint8_t m_slot { 0 };
    std::map<std::uint8_t, LetterFixedPhraseData> m_phrases;
    MyEditBox* m_box { nullptr };
    std::string m_name;
    bool m_chatLimited { false };
};

class LetterMakeFixedPhraseLoadCheckPopup final : public PopupBaseScene {
public:
    static constexpr std::uint8_t kEntryCode = 2;
    static MyScene* scene(const SendLetterData& letter, std::uint8_t slot);
    // The letter with the current page's text replaced by the phrase (the
    // page made, expression 0, when the letter had none).
    static SendLetterData loadPhrase(SendLetterData letter, const std::string& text);

    void callbackYes();
    const std::string& getText() const { return m_text; }

private:
    LetterMakeFixedPhraseLoadCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter, std::uint8_t slot);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseLoadCheckPopup"; }

    SendLetterData m_letter;
    std::string m_text;
};

// A new name within the limits: yes sends it once, and the notice follows;
// a player who gives up the retry leaves for the lobby.
class LetterMakeFixedPhraseCheckScene final : public PopupBaseScene {
public:
    static MyScene* scene(const SendLetterData& letter, std::uint8_t slot, const std::string& name);

    void callbackYes();
    void sectionExe();
    bool isSending() const { return m_sending; }

private:
    LetterMakeFixedPhraseCheckScene() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter, std::uint8_t slot, const std::string& name);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseCheckScene"; }

    SendLetterData m_letter;
    std::uint8_t m_slot { 0 };
    std::string m_name;
    bool m_sending { false };
};

// After a change: "閉じる" goes back to the list, which shows the change.
class LetterMakeFixedPhraseChangeEndPopup final : public PopupBaseScene {
public:
    enum Kind : std::uint8_t { Name = 0, Text = 1 };
    static MyScene* scene(const SendLetterData& letter, std::uint8_t kind);
    static std::string getText(std::uint8_t kind);

    void callbackClose();

private:
    LetterMakeFixedPhraseChangeEndPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t kind);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseChangeEndPopup"; }
};

// A new text for a slot: typed text re-wrapped to the lines of a page (the
// box shows the result when editing ends); "決定" the confirmation, "やめる"
// back to the slot's popup. The server checks the length.
class LetterMakeFixedPhraseTextEditPopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static MyScene* scene(const SendLetterData& letter, std::uint8_t slot);
    // The typed text as the phrase takes it.
    static std::string wrapText(const std::string& typed);

    void callbackUpdate();
    void callbackCancel(engine::Ref* sender);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;

    const std::string& getEditText() const { return m_editText; }
    MyEditBox* getBox() const { return m_box; }

private:
    LetterMakeFixedPhraseTextEditPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter, std::uint8_t slot);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseTextEditPopup"; }

    SendLetterData m_letter;
    std::uint8_t m_slot { 0 };
    MyEditBox* m_box { nullptr };
    std::string m_editText;
};

// The stored and the new text; yes sends the new one (one request at a
// time; a player who gives up the retry stays here and may send again).
class LetterMakeFixedPhraseTextEditCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const SendLetterData& letter, std::uint8_t slot, const std::string& text);

    void callbackYes();
    void sectionExe();
    bool isSending() const;

private:
    static constexpr const char* kRequestName = "text_change";
    LetterMakeFixedPhraseTextEditCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter, std::uint8_t slot, const std::string& text);
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseTextEditCheckPopup"; }

    SendLetterData m_letter;
    std::uint8_t m_slot { 0 };
    std::string m_text;
};
