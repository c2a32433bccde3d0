#pragma once

// The regular-event list: a scrolling column of the banners of the period
// events and the week events open now, each with its time left and the mark
// of its stage's state, leading into the quest list of the tapped stage.
// Opened with download, it first refreshes the list and the resources it
// needs; a failed list request returns to the lobby, a failed resource
// download offers a retry.
//
// The stage marks: 2 complete, 3 cleared with an uncompleted quest, 1 a new
// quest, 0 nothing. A stage without quests shows nothing: there is nothing
// cleared to mark.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestModels.h"

#include "engine/Layer.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;

class EventListScene final : public engine::Layer, public ResourceDownload {
public:
    static constexpr const char* kTitle = "イベント一覧";
    static constexpr float kMargin = 15;

    static MyScene* scene(bool download);
    static EventListScene* create(bool download);
    bool init(bool download);
    using engine::Layer::init;

    void update(float dt) override;

    // The banner's tag is its stage id.
    void callBackStagePush(engine::Ref* banner);
    void callbackReturn();
    static std::uint8_t getEventStageState(const std::vector<QuestModel>& quests);
    void addIconSprite(engine::Node* banner, const std::vector<QuestModel>& quests);
    void addRemainTimeSprite(engine::Node* banner, std::int32_t endDate);
    void eventListDraw();

    void onFinishedResourceDownload() override;
    void onErrorResourceDownload(std::int16_t code) override;

    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getContainer() const { return m_container; }

protected:
    const char* getDumpKind() const override { return "EventListScene"; }

private:
    EventListScene() = default;
    // Adds the banners of one list, growing the running height.
    void scrollViewSizeAdd(const std::vector<EventListModel>& events, std::vector<engine::Node*>& banners, float& height);

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_listArea { nullptr };
    engine::Node* m_waitLayer { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    engine::Node* m_container { nullptr };
    bool m_moving { false };
};
