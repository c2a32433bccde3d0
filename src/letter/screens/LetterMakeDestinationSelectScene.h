#pragma once

// "手紙を送る": whom to write to, in three tabs (friends, the own guild's
// members without the player, the partner), after the guild and the partner
// downloads (a failure leaves for the lobby). A locked guild or partner tab
// shows the feature-lock notice and keeps the tab; an empty list its
// shortcut. "選択" starts a new letter for that player and asks for
// confirmation (LetterMakeDestinationSelectCheckPopup); yes goes on to the
// stationery. During the letter tutorial the only row is the stored
// tutorial friend, and back and no do nothing.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "letter/screens/LetterTutorialBase.h"
#include "ui/PopupBaseScene.h"

#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class MyScene;
class SelectTabLayer;

// A row of the addressee lists.
struct LetterAddressee {
    std::uint32_t ownId { 0 };
    std::uint32_t avatarId { 0 };
    std::string name;
    std::int32_t rank { 0 };
    std::int32_t lastLoginDate { 0 };
    std::int32_t totalPower { 0 };
    AvatarAppearanceData appearance;
    // The last-login text the row shows.
    std::string lastLogin;
};

class LetterMakeDestinationSelectScene final : public LetterTutorialBase,
                                               public engine::ui::TableViewDataSource,
                                               public engine::ui::TableViewDelegate {
public:
    enum Tab : std::uint8_t { Friends = 0, Guild = 1, Partner = 2 };
    static constexpr int kScrollBarTag = 2;
    static constexpr int kDetailTag = 5;
    static constexpr float kDetailHeight = 60;

    static MyScene* scene();
    static LetterMakeDestinationSelectScene* create();

    // A new letter to the addressee from the current avatar: no pages, page 1,
    // no weapon in either figure.
    static SendLetterData makeLetter(const LetterAddressee& to);
    // The guild's members as rows, without the current avatar.
    static std::vector<LetterAddressee> guildRows(std::uint32_t currentAvatarId);
    // The tutorial friend as stored.
    static LetterAddressee tutorialRow();
    // The counter line's right text for the tab.
    std::string counterText() const;

    void callbackFriend();
    void callbackGuild();
    void callbackPartner();
    void callBackPopScene();
    void sectionExe();
    void choose(std::size_t row);

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return m_cellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return m_rowCount; }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    std::uint8_t getSelectTab() const { return m_selectTab; }
    int getSection() const { return m_section; }
    const std::vector<LetterAddressee>& rowsOf(std::uint8_t tab) const;
    SelectTabLayer* getTabs() const { return m_tabs; }
    engine::Node* getEmptyPanel() const;
    engine::Node* getDetail() const { return getChildByTag(kDetailTag); }

private:
    LetterMakeDestinationSelectScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterMakeDestinationSelectScene"; }
    void buildLists();
    void createSelectTab();
    void tabUpdate();
    void tableCreate();
    void settingScrollBar();
    void detailAreaUpdate();
    void rebuild();
    void tutorialSectionFirst();
    engine::Node* makeRow(const LetterAddressee& row, std::size_t index);

    std::uint8_t m_selectTab { Friends };
    int m_section { 0 };
    std::vector<LetterAddressee> m_rows[3];
    ssize_t m_rowCount { 0 };
    engine::Size m_cellSize;
    float m_footerHeight { 0 };
    float m_headerHeight { 0 };
    SelectTabLayer* m_tabs { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_tutorialRow { nullptr };
    engine::Node* m_tutorialButton { nullptr };
};

class LetterMakeDestinationSelectCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const SendLetterData& letter);

    const SendLetterData& getLetter() const { return m_letter; }
    void callbackYes();
    void callbackNo(engine::Ref* sender);

private:
    LetterMakeDestinationSelectCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeDestinationSelectCheckPopup"; }

    SendLetterData m_letter;
    bool m_tutorial { false };
};
