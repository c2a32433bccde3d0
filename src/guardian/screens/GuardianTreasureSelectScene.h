#pragma once

// Starting an expedition from a free slot: the list of today's
// expeditions, one row per area in ascending area order
// (GuardianTreasureSelectScene), then the guardian grid for the chosen
// expedition (GuardianTreasureListScene), where guardians that cannot go are
// disabled and those of the favoured attribute or tribe blink. A chosen
// guardian is asked for, the start is sent once, and its success plays the
// departure and returns to the hub; a changed offer returns to the hub
// after a notice.
//
// Threads: main thread only.

#include "guardian/screens/GuardianCareSceneBase.h"
#include "guardian/screens/GuardianListTableLayer.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class GuardianListTableIndex;
class GuardianTreasure;
class GuardianTreasureToday;
class MyScene;
class ShareMyUserGuardianManager;

namespace engine::ui {
class ScrollView;
}

class GuardianTreasureSelectScene final : public engine::Layer {
public:
    static constexpr const char* kRowLayout = "Layouts/Guardian/GuardianTreasureSelectIndex.csb";

    static MyScene* scene(std::int8_t slot);
    static GuardianTreasureSelectScene* create(std::int8_t slot);

    engine::Node* makeIndex(GuardianTreasure* treasure);
    // "1時間30分", "2時間", "45分".
    static std::string durationText(std::uint32_t minutes);

    // The rows shown, top first.
    const std::vector<engine::Node*>& getRows() const { return m_rows; }
    engine::ui::ScrollView* getScrollView() const { return m_scroll; }

private:
    GuardianTreasureSelectScene() = default;
    using engine::Layer::init;
    bool init(std::int8_t slot);
    const char* getDumpKind() const override { return "GuardianTreasureSelectScene"; }

    std::int8_t m_slot { 0 };
    GuardianTreasureToday* m_today { nullptr };
    engine::ui::ScrollView* m_scroll { nullptr };
    std::vector<engine::Node*> m_rows;
};

class GuardianTreasureListTableLayer final : public GuardianListTableLayer {
public:
    static constexpr const char* kSortFile = "GuSorLiDa.plist";
    static constexpr const char* kChanceIcon = "Parts/Guardian/Expedition/IconSkillGetUp.png.png";
    static constexpr const char* kChanceName = "skillChance";

    static GuardianTreasureListTableLayer* create(
        UserGuardianManager* manager, const engine::Size& size, GuardianTreasure* treasure);

    // The guardian may bring back the expedition's skill more often.
    static bool isFavoured(const UserGuardian* guardian, const GuardianTreasure* treasure);

protected:
    bool checkItemTouch(UserGuardian* guardian) override;
    engine::Node* makeThumTrue(UserGuardian* guardian) override;
    engine::Node* makeThumFalse(UserGuardian* guardian) override;

private:
    GuardianTreasureListTableLayer() = default;
    using GuardianListTableLayer::init;
    bool init(UserGuardianManager* manager, const engine::Size& size, GuardianTreasure* treasure);
    const char* getDumpKind() const override { return "GuardianTreasureListTableLayer"; }
    engine::Node* addChance(engine::Node* thumb, UserGuardian* guardian) const;

    engine::RefPtr<GuardianTreasure> m_treasure;
};

class GuardianTreasureListScene final : public GuardianCareSceneBase {
public:
    static MyScene* scene(std::int8_t slot, GuardianTreasure* treasure);
    static GuardianTreasureListScene* create(std::int8_t slot, GuardianTreasure* treasure);

    void onIndexSelect(GuardianListTableIndex* index);
    void onIndexLongSelect(GuardianListTableIndex* index);
    void onPushConnect();
    void onEndConnect();
    void onErrDayToDay();
    void onSort();

    GuardianTreasureListTableLayer* getTable() const { return m_table; }

private:
    GuardianTreasureListScene() = default;
    using GuardianCareSceneBase::init;
    bool init(std::int8_t slot, GuardianTreasure* treasure);
    const char* getDumpKind() const override { return "GuardianTreasureListScene"; }

    std::int8_t m_slot { 0 };
    engine::RefPtr<GuardianTreasure> m_treasure;
    ShareMyUserGuardianManager* m_share { nullptr };
    GuardianTreasureListTableLayer* m_table { nullptr };
    std::uint32_t m_selectedUid { 0 };
    bool m_sending { false };
};
