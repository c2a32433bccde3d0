#pragma once

// "報酬一覧": what today's expeditions can bring, from the stored offer
// alone: the reward skills by skill id (tab "技") and the soul items by
// reward id (tab "たましい"), each list followed by the offer's caution box.
// Pushed over the expedition screens; its back pops it.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class GuardianTreasureToday;
class HeaderEx;
class MyScene;
class MyTableViewLayer;
class SelectTabLayer;

class GuardianTreasureRewardListScene final : public engine::Layer {
public:
    static constexpr const char* kSkillRow = "Layouts/Guardian/GuardianTreasureRewardSkill.csb";
    static constexpr const char* kItemRow = "Layouts/Guardian/GuardianTreasureRewardItem.csb";
    static constexpr const char* kContentsName = "contents";
    static constexpr std::int32_t kSkillTab = 1;
    static constexpr std::int32_t kSoulTab = 2;

    static MyScene* scene();
    static GuardianTreasureRewardListScene* create();

    // Shows the tab's list in place of the one shown.
    void selectTab(std::int32_t tab);
    MyTableViewLayer* makeSkillList(const engine::Size& size);
    MyTableViewLayer* makeMaterialList(const engine::Size& size);

    SelectTabLayer* getTabBar() const { return m_tabs; }
    // The rows of the list shown, top first (the caution box last).
    engine::Node* getListContent() const { return m_content; }

private:
    GuardianTreasureRewardListScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuardianTreasureRewardListScene"; }

    engine::Node* makeStack(bool skills);
    MyTableViewLayer* wrapList(engine::Node* stack, const engine::Size& size);

    GuardianTreasureToday* m_today { nullptr };
    HeaderEx* m_header { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    engine::Size m_listSize;
    float m_footerTop { 0 };
    engine::Node* m_content { nullptr };
};
