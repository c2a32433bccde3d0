#pragma once

// Feeding ("ごほうび"): the player picks one owned guardian in the grid and a
// food ("ハピアメ"), sets the count on the slider and sees the attachment
// and motivation it should give; the decide button opens the check, whose
// success plays the feeding and then shows the values before and after.
// The chosen guardian and food come back on the next visit ("GFSD.plist").
// The first visit plays the feeding tour.
//
// Threads: main thread only.

#include "guardian/screens/GuardianCareSceneBase.h"

#include "ui/ControlSliderLib.h"
#include "ui/MyScene.h"

#include <cstdint>
#include <functional>

class GuardianCareTour;
class GuardianFoodListLayer;
class GuardianListTableIndex;
class MyUserGuardianManager;
struct ItemData;

class GuardianFoodSceneEx : public GuardianCareSceneBase, public ControlSliderListener {
public:
    static constexpr const char* kSortFile = "GuSorFoDa.plist";
    static constexpr const char* kSaveFile = "GFSD.plist";
    static constexpr const char* kHeadLayout = "Layouts/Guardian/GuardianFoodHead.csb";
    static constexpr const char* kButtonOn = "Parts/Guardian/Reward/ButtonReward.png";
    static constexpr const char* kButtonOff = "Parts/Guardian/Reward/ButtonRewardGray.png";
    static constexpr const char* kTourPicture = "Parts/Tutorial/TutorialGuardianReward.png";
    static constexpr const char* kRefreshKey = "foodNumViewUpdate";
    static constexpr int kDecideTag = 55;
    static constexpr int kButtonTag = 51;
    static constexpr int kSliderTag = 52;
    static constexpr int kFoodSlotTag = 173;
    static constexpr int kFoodPictureTag = 1019;
    static constexpr int kCountHolderTag = 256;
    static constexpr int kCountFontTag = 258;

    static MyScene* scene();
    static GuardianFoodSceneEx* create();

    bool init() override;
    // Keeps the chosen guardian and food for the next visit.
    void onExitTransitionDidStart() override;

    // A food of the feeding kind, or none (0); any other id chooses none.
    void changeFood(std::uint32_t itemId);
    // An item of the feeding kind.
    static bool isFood(std::uint32_t itemId);
    // The smallest owned food, else the first food there is.
    void changeFoodInit();
    void changeCharcter();
    void foodNumViewUpdate(float);
    void onChangeSliderValue(ControlSliderLib* slider, float value, std::int8_t source) override;
    void reloadDecideButton();
    void decide(engine::Ref* sender);
    void reset(std::uint32_t uid);
    void onSort();
    void onIndexSelectLong(GuardianListTableIndex* index);
    // The "ハピアメ選択" popup of the foods there are.
    void openFoodChoice();

    std::uint32_t getFoodItemId() const { return m_itemId; }
    std::int32_t getCount() const { return m_count; }
    GuardianFoodListLayer* getList() const { return m_list; }
    ControlSliderLib* getSlider() const { return m_slider; }
    GuardianCareTour* getTour() const { return m_tour; }
    UserGuardianManager* getManager() const;
    bool isDecideEnabled() const;

protected:
    GuardianFoodSceneEx() = default;

private:
    void initTutorial();
    void setText(std::initializer_list<int> tags, const std::string& text);
    void showFed(std::uint32_t uid, std::uint32_t prevEmotion, std::uint32_t prevMotivation);
    const ItemData* food() const;

    MyUserGuardianManager* m_manager { nullptr };
    GuardianFoodListLayer* m_list { nullptr };
    ControlSliderLib* m_slider { nullptr };
    GuardianCareTour* m_tour { nullptr };
    std::uint32_t m_itemId { 0 };
    std::int32_t m_count { 0 };
    std::function<void()> m_onEntered;
};
