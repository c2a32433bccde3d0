#pragma once

// The running special event's top: a scrolling page stacked from the bottom
// up (the caution box, the gacha banner, the featured rewards, the kind's
// block ending in the button into the event's quests, the notice and reward
// buttons, the top banner with its period ribbon, the title plate) over the
// footer. Opened with its download, it first fetches the events and their
// files (a failure leads to the lobby) and fades in from black. With no open
// event it shows the period-over notice; opened on its rewards (next scene
// 1) it leaves for the reward screen instead of drawing.
//
// The page's buttons ignore taps while the page is dragged.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <string>

class Footer;
class MyScene;
class SpecialEventBase;

class SpecialEventScene final : public engine::Layer {
public:
    enum NextScene : std::uint8_t { kNextTop = 0, kNextReward = 1 };
    static constexpr const char* kBackground = "Bg/BgPatternBrown.png";
    static constexpr const char* kRibbon = "Parts/Quest/TitleEventRecomRibbon.png";
    static constexpr const char* kTitlePlate = "Parts/Quest/TitleEventRecomFull.png";
    static constexpr const char* kDetailMark = "Parts/General/MarkEvent.png";
    static constexpr const char* kRewardMark = "Parts/General/MarkPresent.png";
    static constexpr const char* kSimplePointJoin = "Parts/Quest/ButtonEventJoinSimplePoint.png";
    static constexpr const char* kAreaJoin = "Parts/Quest/ButtonEventJoinArea.png";
    static constexpr const char* kRaidFight = "Parts/Quest/ButtonEventRaidFight.png";
    static constexpr const char* kMultiJoin = "Parts/Quest/ButtonEventJoinMultiPlay.png";
    static constexpr const char* kClosedRibbon = "Parts/Quest/RibbonEventClose.png";
    static constexpr const char* kGachaBalloonText = "イベントを有利にする特効装備はこちら！";
    static constexpr const char* kPickupTitle = "イベント目玉報酬";
    static constexpr float kStart = 8;
    static constexpr float kGap = 8;
    // Node names of the page's buttons, for the roads.
    static constexpr const char* kDetailName = "eventDetail";
    static constexpr const char* kRewardName = "eventReward";
    static constexpr const char* kQuestName = "eventQuest";
    static constexpr const char* kTradeName = "eventTrade";
    static constexpr const char* kRaidPointName = "raidPoint";
    static constexpr const char* kCurrentPointTitle = "Parts/Quest/TextCurrentEventPoint.png";
    static constexpr const char* kPointIcon = "Parts/General/IconEventPointSmall.png";
    static constexpr float kRaidPointFrameHeight = 100;
    static constexpr float kRaidLevelFrameHeight = 60;
    static constexpr const char* kBossLvTitle = "Parts/Quest/TextBossLv.png";
    static constexpr const char* kBossLvIcon = "Parts/General/IconBossLvSmall.png";
    static constexpr const char* kRaidHelp = "Parts/Quest/ButtonEventRaidHelp.png";
    static constexpr const char* kHelpBadge = "Parts/General/IconInfoLarge.png";
    static constexpr const char* kNorapIcon = "Parts/General/IconNorapSmall.png";
    static constexpr const char* kBossLvName = "bossLv";
    static constexpr const char* kNorapName = "norap";
    static constexpr const char* kHelpName = "eventHelp";
    static constexpr const char* kHelpBadgeName = "helpBadge";
    static constexpr const char* kClosedRibbonName = "closedRibbon";
    static constexpr const char* kTotalPointTitle = "Parts/Quest/TextTotalEventPoint.png";
    static constexpr const char* kPointCompleteRibbon = "Parts/Quest/RibbonEventPointComplete.png";
    static constexpr const char* kDominateTitle = "Parts/Quest/TextDominateState.png";
    static constexpr const char* kAreaClearIcon = "Parts/Quest/QuestClearIcon.png";
    static constexpr const char* kAreaOngoing = "Parts/Quest/TextOngoingYellow.png";
    static constexpr const char* kAreaCompleteRibbon = "Parts/Quest/RibbonEventAreaComplete.png";
    static constexpr const char* kOwnChipTitle = "Parts/Quest/TextOwnChip.png";
    static constexpr const char* kChipIcon = "Parts/General/IconChipSmall.png";
    static constexpr float kPointFrameHeight = 125;
    static constexpr float kChipFrameHeight = 100;
    static constexpr const char* kTotalPointName = "totalPoint";
    static constexpr const char* kNextRewardName = "nextReward";
    static constexpr const char* kNextPointName = "nextPoint";
    static constexpr const char* kPointCompleteName = "pointComplete";
    static constexpr const char* kAreaName = "areaName";
    static constexpr const char* kAreaMarkName = "areaMark";
    static constexpr const char* kAreaCompleteName = "areaComplete";
    static constexpr const char* kAreaTargetName = "areaTarget";
    static constexpr const char* kChipName = "chip";
    static constexpr const char* kEventGachaName = "eventGacha";

    // Where an area-conquest event stands, from its areas in the list's
    // order (conquered or not): the last area conquered in an unbroken run
    // from the first, whether every area is, and the area to conquer next.
    struct AreaProgress {
        std::optional<std::size_t> lastConquered;
        bool complete { false };
        std::optional<std::size_t> target;
    };
    static AreaProgress getAreaProgress(const std::vector<bool>& conquered);

    static MyScene* scene(std::uint8_t nextScene, bool download);
    static SpecialEventScene* create(std::uint8_t nextScene, bool download);

    void downloadEnd();
    // Every pushed scene dropped, the event list replaces the root.
    void returnScene();
    void callbackDetail();
    void callbackReward();
    void callbackQuest();
    // The raid's event-point trade on its equipment tab, returning here.
    void callbackTrade();
    // The raid's help-request list.
    void callbackHelp();

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    // "開催期間：\n" start " 〜 " end in Japan time, or once the event's own
    // period is over "交換期間：\n" end " 〜 " trade end.
    static std::string getPeriodText(const SpecialEventBase& event);

    engine::Node* getContent() const { return m_content; }
    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    Footer* getFooter() const { return m_footer; }
    bool isDragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    std::uint8_t getQuestKind() const { return m_questKind; }

protected:
    const char* getDumpKind() const override { return "SpecialEventScene"; }

private:
    SpecialEventScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t nextScene, bool download);
    void startDownload();
    // Runs now when the screen is on stage, else once it is: a scene change
    // must not start while the screen is still being built.
    void whenOnStage(std::function<void()> action);
    void drawPage(SpecialEventBase& event);
    // Places the block centred on the running height and raises it.
    void stack(engine::Node* block, float gap);
    // The kind's block, chosen by the event's quest kind; each kind's layer
    // stacks its frames from the running height up and ends with the button
    // into the event's quests.
    void addKindBlock(SpecialEventBase& event);
    void layerDrawSinglePoint(SpecialEventBase& event);
    void layerDrawAreaAggression(SpecialEventBase& event);
    // The raid's block: the current points with the button to the
    // event-point trade, the subjugation level, and the fight and help
    // buttons, greyed without taps under the closed ribbon once the event's
    // own period is over.
    void layerDrawRaid(SpecialEventBase& event);
    // Masked and without taps while the event's own period is over.
    void layerDrawDifficultyMulti(SpecialEventBase& event);
    void addJoinButton(SpecialEventBase& event, const char* image, bool closesWithPeriod);
    void addRaidTradeFrame();
    // The player's total points with the next reward (or the complete
    // ribbon once every reward is received).
    void addPointFrame(SpecialEventBase& event);
    // The areas conquered so far and the next area's reward; nothing for an
    // event without area rewards.
    void addAreaFrame(SpecialEventBase& event);
    // The chips held with the button to the event's gacha.
    void addChipFrame(SpecialEventBase& event);
    void addButtons();
    void addTopBanner(SpecialEventBase& event);
    // A button of the page: the dragging check, the button sound, then the action.
    void makeButton(engine::Node* node, const char* name, void (SpecialEventScene::*action)());

    std::uint8_t m_nextScene { kNextTop };
    bool m_download { false };
    bool m_dragging { false };
    bool m_drawn { false };
    std::uint8_t m_questKind { 0 };
    Footer* m_footer { nullptr };
    engine::Node* m_content { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    float m_height { kStart };
    std::function<void()> m_onStage;
};
