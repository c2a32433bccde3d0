#pragma once

// "ギルドバトル", the guild battle's top: in one scroll list from the top,
// the banner with the battle's number and the period, the reward list,
// event and ranking buttons, the quest button that follows the period, the
// guilds of the own guild's matching (the own one yellow, the others red)
// or the notice that the guild cannot join today's battle, the medal and GP
// figures and the battle's notice box. Opened with the download from the
// guild home, without it from the battle's own screens; a failed download
// leads to the lobby, the back to the guild home.
//
// The battle day starts at 03:00 Japan time, so the notice names the next
// 03:00 on the server clock: the same date before 03:00, the next after.
// Without a battle setting the period shows its label alone.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <string>

class GuildBattleData;
class MyScene;

class GuildBattleScene final : public engine::Layer {
public:
    struct QuestButton {
        std::string image;
        bool active { false };
        std::string periodText;
    };

    static MyScene* scene(bool download);

    // The quest button of the period and the top list's emptiness.
    static QuestButton questButton(const GuildBattleData& data, bool emptyList);
    // "m月d日 AM3:00" of the next battle start after the server time now.
    static std::string nextStartText(std::int32_t now);

    void downloadEnd();
    void callbackQuest();
    void callbackEventDetail();
    void callbackRanking();
    void callbackRewardList();
    void callbackReturn();

    engine::Node* getList() const { return m_list; }

private:
    GuildBattleScene() = default;
    using engine::Layer::init;
    bool init(bool download);
    const char* getDumpKind() const override { return "GuildBattleScene"; }
    engine::Node* createTopBanner(const engine::Size& size, const std::string& period, std::int32_t number) const;

    float m_headerHeight { 0 };
    float m_footerHeight { 0 };
    engine::Node* m_list { nullptr };
};
