#pragma once

// The regular-event list: a scrolling column of the banners of the period
// events and the week events open now, each with its time left and the mark
// of its stage's state, leading into the quest list of the tapped stage.
// Opened with download, it first refreshes the list and the resources it
// needs; a failed list request returns to the lobby, a failed resource
// download offers a retry.
//
// The running special event, when the event feature tells of one, heads the
// list in a window of its own whose banner leads to the special-event top.
//
// The stage marks: 2 complete, 3 cleared with an uncompleted quest, 1 a new
// quest, 0 nothing. A stage without quests has none left to clear and
// shows the complete mark.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestModels.h"

#include "engine/Layer.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;

class EventListScene final : public engine::Layer, public ResourceDownload {
public:
    static constexpr const char* kTitle = "イベント一覧";
    static constexpr float kMargin = 15;

    static constexpr const char* kRecomTitle = "Parts/Quest/TitleEventRecomFull.png";

    // The running special event: its banner (autoreleased) and the end of
    // its period. Installed by the event feature; without it, or when it
    // answers nothing, the list has no special-event window.
    struct RecomEvent {
        engine::Node* banner { nullptr };
        std::int32_t endDate { 0 };
    };
    static void setRecomEventSource(std::function<std::optional<RecomEvent>()> source);

    static MyScene* scene(bool download);
    static EventListScene* create(bool download);
    bool init(bool download);
    using engine::Layer::init;

    void update(float dt) override;

    // The banner's tag is its stage id.
    void callBackStagePush(engine::Ref* banner);
    void callBackRecomPush(engine::Ref* banner);
    void callbackReturn();
    static std::uint8_t getEventStageState(const std::vector<QuestModel>& quests);
    void addIconSprite(engine::Node* banner, const std::vector<QuestModel>& quests);
    void addRemainTimeSprite(engine::Node* banner, std::int32_t endDate);
    void eventListDraw();

    void onFinishedResourceDownload() override;
    void onErrorResourceDownload(std::int16_t code) override;

    HeaderEx* getHeader() const { return m_header; }
    Footer* getFooter() const { return m_footer; }
    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getContainer() const { return m_container; }

protected:
    const char* getDumpKind() const override { return "EventListScene"; }

private:
    EventListScene() = default;
    // Adds the banners of one list, growing the running height.
    void scrollViewSizeAdd(const std::vector<EventListModel>& events, std::vector<engine::Node*>& banners, float& height);
    // The special-event window, or null when no event runs or it has no banner.
    engine::Node* makeRecomWindow();
    // A tap on the banner within the list area, with touch sound 1.
    void addBannerTouch(engine::Node* banner, const std::function<void(engine::Ref*)>& callback);

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_listArea { nullptr };
    engine::Node* m_waitLayer { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    engine::Node* m_container { nullptr };
    bool m_moving { false };
};
