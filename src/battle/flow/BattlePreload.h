#pragma once

// Builds a quest battle's world and views before the battle scene exists, in
// sixteen named steps run one after another as a section of the download
// screen (progress: finished steps / 16): clears the image caches, builds the
// quest and the battle world from the downloaded maps, loads the shared
// effects and pools, and creates every view; the last step ends once the
// battle scene's own pictures are decoded too. The battle scene takes the
// finished objects out through the getters. A view whose creation fails is
// held as none and the steps go on.
//
// The background, wave strip, help button and combo counter it builds
// itself. The views that later work builds (the character layer and its
// avatar and enemy layers, energy, command, direction) are made through
// makers their owners install; without one the step holds none and goes on.
//
// Threads: main thread only; a step may end in a later frame.

#include "data/WaitDownloadModel.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class BattleCharacter;
class BattleQuest;
class BattleRoom;
class BattleStagingGuardianSummon;

class BattlePreload : public WaitDownloadWaterfallModel {
public:
    static constexpr int kStepCount = 16;
    using Done = std::function<void()>;
    using SummonViewMap = std::map<std::uint8_t, BattleStagingGuardianSummon*>;

    struct ViewMakers {
        std::function<engine::Node*(BattlePreload&)> charaLayer;
        // Each calls back when its layers are built.
        std::function<void(BattlePreload&, Done)> avatarLayers;
        std::function<void(BattlePreload&, Done)> enemyLayers;
        std::function<engine::Node*(BattlePreload&)> energy;
        std::function<engine::Node*(BattlePreload&)> command;
        std::function<engine::Node*(BattlePreload&)> direction;
    };
    static void setViewMakers(ViewMakers makers);
    // The makers installed so far, for an installer that adds its own.
    static ViewMakers getViewMakers();

    static BattlePreload* create();
    bool init() override;

    // Keeps the room (a later call replaces it) and starts the steps once.
    void start(BattleRoom* room);
    using WaitDownloadWaterfallModel::start;

    BattleRoom* getRoom() const { return m_room.get(); }
    BattleQuest* getQuest() const { return m_quest.get(); }
    BattleCharacter* getBattleChara() const { return m_chara.get(); }
    engine::Node* getBattleCharaLayer() const { return m_charaLayer.get(); }
    engine::Node* getBg() const { return m_bg.get(); }
    engine::Node* getWaveView() const { return m_wave.get(); }
    engine::Node* getEnergyView() const { return m_energy.get(); }
    engine::Node* getHelpView() const { return m_help.get(); }
    engine::Node* getBattleCommand() const { return m_command.get(); }
    engine::Node* getDirection() const { return m_direction.get(); }
    engine::Node* getComboView() const { return m_combo.get(); }
    SummonViewMap getSummonView() const;

protected:
    BattlePreload() = default;
    const char* getDumpKind() const override { return "BattlePreload"; }

    // The steps, in their order; each ends through callbackLoadEnd.
    virtual void sectionCacheClear(Done done);
    virtual void sectionMakeData(Done done);
    virtual void sectionLoadShareEffect(Done done);
    virtual void sectionLoadRequiredEffect(Done done);
    virtual void sectionLoadCharaRelationEffect(Done done);
    virtual void sectionLoadCharaLayer(Done done);
    virtual void sectionLoadAvatarLayer(Done done);
    virtual void sectionLoadEnemyLayer(Done done);
    virtual void sectionLoadBgView(Done done);
    virtual void sectionLoadWaveView(Done done);
    virtual void sectionLoadEnergyView(Done done);
    virtual void sectionLoadHelpView(Done done);
    virtual void sectionLoadCommandView(Done done);
    virtual void sectionLoadDirection(Done done);
    virtual void sectionLoadComboView(Done done);
    virtual void sectionLoadSummonView(Done done);

    // For a preload whose steps build other kinds of world and field.
    void setQuest(BattleQuest* quest);
    void setBattleChara(BattleCharacter* chara);
    void setBattleCharaLayer(engine::Node* layer);

    // Reports finished steps / 16, then continues.
    void callbackLoadEnd(const Done& done);
    // The continuation of a step that ends later: nothing once this preload
    // has gone.
    Done later(Done done);

private:
    void makeView(engine::RefPtr<engine::Node>& view,
        const std::function<engine::Node*(BattlePreload&)> ViewMakers::*maker, const Done& done);

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleCharacter> m_chara;
    engine::RefPtr<engine::Node> m_charaLayer;
    engine::RefPtr<engine::Node> m_bg;
    engine::RefPtr<engine::Node> m_wave;
    engine::RefPtr<engine::Node> m_energy;
    engine::RefPtr<engine::Node> m_help;
    engine::RefPtr<engine::Node> m_command;
    engine::RefPtr<engine::Node> m_direction;
    engine::RefPtr<engine::Node> m_combo;
    std::map<std::uint8_t, engine::RefPtr<BattleStagingGuardianSummon>> m_summonViews;
    bool m_started { false };
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
