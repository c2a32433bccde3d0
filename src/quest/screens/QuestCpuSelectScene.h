#pragma once

// "助っ人選択": the host picks exactly the required number of computer
// companions from candidate players and NPCs, sorted into three role tabs;
// the first tab suits the host's weapon. "決定" hands the choice to the
// waiting room, whose answer decides whether the popup closes; "やめる"
// runs the cancel callback and closes. The waiting room reloads it when a
// member joins or leaves.
//
// Threads: main thread only.

#include "quest/screens/QuestLayerPopup.h"

#include "ui/MyTableViewLayer.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BattleRoom;
class CpuSelectData;
class CpuSelectDataBase;
class MyTableViewLayer;
class PopupBase;
class QuestAvatarData;
namespace engine {
class Label;
}

class QuestCpuSelectScene : public QuestLayerPopup {
public:
    static constexpr int kThisLayerTag = 1000;
    static constexpr engine::Size kFrameSize { 300, 555 };

    using Selection = std::vector<engine::RefPtr<QuestAvatarData>>;
    using Decision = std::function<bool(const Selection& chosen)>;
    using Cancel = std::function<void()>;

    // The role (specialty) of the host's main weapon; the equipment feature
    // installs it, and until then the vanguard tab opens.
    static void setMainWeaponSpecialtySource(std::function<std::uint8_t()> source);
    // The tabs in order of preference for a host of the role; empty for a
    // role that is none of the three.
    static std::vector<std::uint8_t> tabOrder(std::uint8_t hostRole);

    static QuestCpuSelectScene* create(BattleRoom* room, std::uint8_t required, Decision decision, Cancel cancel);
    static QuestCpuSelectScene* addNowScene(
        engine::Node* layer, BattleRoom* room, std::uint8_t required, Decision decision, Cancel cancel);

    // Candidates afresh: entrants who joined meanwhile leave the candidates
    // and the selection.
    void reloadData(std::uint8_t required);
    void callbackProximityTab(engine::Ref* button);
    void callbackShootingTab(engine::Ref* button);
    void callbackRecoveryTab(engine::Ref* button);
    // The select button of the current tab's candidate at the index.
    virtual void callbackSelectCpu(std::size_t index);
    void reloadView();
    void callbackDecide(engine::Ref* button);
    void callbackCancel(engine::Ref* button);

    const Selection& getSelection() const { return m_selection; }
    std::uint8_t getCurrentTab() const { return m_currentTab; }
    std::string getMessage() const;
    bool isDecideEnabled() const { return m_selection.size() >= m_required && m_required > 0; }
    // The candidates of the current tab.
    std::vector<CpuSelectDataBase*> currentCandidates() const;
    // Whether the tab of the role answers taps.
    bool isTabTouchable(std::uint8_t role) const;

protected:
    QuestCpuSelectScene() = default;
    bool init(BattleRoom* room, std::uint8_t required, Decision decision, Cancel cancel);
    const char* getDumpKind() const override { return "QuestCpuSelectScene"; }
    // The cancel button, for a derived popup's own handling.
    virtual void closeButtonInit(engine::Node* button);
    PopupBase* getFrame() const { return m_frame; }
    MyTableViewLayer* getTable() const { return m_table; }
    Selection& selection() { return m_selection; }
    const Decision& getDecision() const { return m_decision; }

private:
    using PopupBaseScene::init;
    void filterCandidates();
    void createTab();
    void createPopupMsg();
    void selectTab(std::uint8_t role);
    std::vector<MyTableViewLayer::MyTableViewCell> makeCells();
    engine::Node* makeRow(std::size_t index);
    std::ptrdiff_t findChosen(const CpuSelectDataBase& candidate) const;

    engine::RefPtr<BattleRoom> m_room;
    std::uint8_t m_required { 0 };
    Selection m_selection;
    CpuSelectData* m_candidates { nullptr };
    std::uint8_t m_currentTab { 0 };
    Decision m_decision;
    Cancel m_cancel;
    PopupBase* m_frame { nullptr };
    engine::Node* m_inner { nullptr };
    engine::Node* m_tabs { nullptr };
    engine::Label* m_message { nullptr };
    MyTableViewLayer* m_table { nullptr };
    engine::Size m_rowSize;
};
