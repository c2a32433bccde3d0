#pragma once

// After a quest clear, over a still picture of the quest list: the rewards
// the server marked for display, one treasure animation after another in
// ascending display type, then a notice for each letter background the
// clear unlocked, then back to the list (a hosted quest, or a type 2
// reward) or to the remembered return screen. The area clear reward (type
// 4) is played on the stage map instead, which takes over from there.
//
// The treasure animation comes from the reward feature and the background
// thumbnails from the story feature, through setTreasureScene and
// setBgThumbnail; until they are installed nothing is pushed for a reward
// and the notice shows an empty mount.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "quest/screens/QuestSelectScene.h"
#include "reward/data/RewardModel.h"
#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class MyScene;

class QuestClearRewardScene : public engine::Layer {
public:
    static constexpr std::uint8_t kAreaClearType = 4;
    static constexpr std::uint8_t kGoBackType = 2;

    using TreasureScene = std::function<engine::Scene*(std::uint8_t type, const RewardModel& reward)>;
    static void setTreasureScene(TreasureScene scene);

    static MyScene* scene(engine::Node* layer, const QuestSelectScene::Rewards& rewards, std::uint8_t questKind);
    static QuestClearRewardScene* create(const QuestSelectScene::Rewards& rewards, std::uint8_t questKind);

    void rewardAnimSceneTransition();
    virtual void letterPopScene();
    virtual void nextScene();
    virtual void otherScene();

    std::uint8_t getAnnouncedCount() const { return m_announced; }
    const std::vector<LetterBgData>& getUnlockedBackgrounds() const { return m_unlocked; }

protected:
    QuestClearRewardScene() = default;
    using engine::Layer::init;
    bool init(const QuestSelectScene::Rewards& rewards, std::uint8_t questKind);
    const char* getDumpKind() const override { return "QuestClearRewardScene"; }

private:
    QuestSelectScene::Rewards m_rewards;
    QuestSelectScene::Rewards::const_iterator m_cursor;
    std::uint8_t m_questKind { 0 };
    std::uint32_t m_questId { 0 };
    bool m_goBackFlg { false };
    std::vector<LetterBgData> m_unlocked;
    std::uint8_t m_announced { 0 };
};

class QuestLetterBgUnlockPopupScene final : public PopupBaseScene {
public:
    static constexpr const char* kText = "手紙機能で新しい背景が\n使用可能になりました";

    // The background's thumbnail by its picture id.
    using BgThumbnail = std::function<engine::Node*(std::uint32_t imgId)>;
    static void setBgThumbnail(BgThumbnail thumbnail);

    static MyScene* scene(const LetterBgData& background);
    static QuestLetterBgUnlockPopupScene* create(const LetterBgData& background);

private:
    QuestLetterBgUnlockPopupScene() = default;
    using PopupBaseScene::init;
    bool init(const LetterBgData& background);
    const char* getDumpKind() const override { return "QuestLetterBgUnlockPopupScene"; }
};
