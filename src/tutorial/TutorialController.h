#pragma once

// The beginning tutorial's step machine: the fixed chain of steps a new
// avatar walks after its first login, with a shortened chain (skip path) for
// later avatars of an account. Step ids are server constants. Step screens
// never build their successor: a screen that is done replaces itself with
// createNextScene(). The machine reports the step just left (the begin
// update), loads each step's data just in time behind the waiting screen
// (TutorialDownloadWaitScene) and emits "endSection" once the current step is
// ready. Screens and downloads come from TutorialStepTable.
//
// The ids must be above 0, below 255 and ascend along both chains and both
// load orders: the loader counts a step as loaded when its id is below the
// load pointer, and a repeated id would make it spin. A record that breaks
// this is logged, and the machine then ends on the title instead of walking.
//
// From a run's entry (initSet) the scene manager's key lock is set, so every
// new screen starts with its keys disabled; the end step (and delInstance)
// clears it. Creating the machine alone sets nothing.
//
// Threads: main thread only; request completions arrive there too.

#include "core/MyEmitter.h"
#include "tutorial/TutorialStepTable.h"

#include "engine/Node.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class TutorialModel;

class TutorialController final : public engine::Node, public MyEmitter {
public:
    static constexpr const char* kEndSectionEvent = "endSection";
    static constexpr const char* kBattleSectionFile = "battle_tutorial_section_file.dat";
    static constexpr std::uint8_t kAllLoaded = 255;

    using Completion = std::function<void()>;
    struct TutorialSection {
        std::function<engine::Scene*()> sceneFunc;
        std::function<void()> downloadFunc;
        std::function<void(Completion)> leaveFunc;
        // Indexed by the multi flag: [0] skips the step for the account's
        // first avatar, [1] for later ones.
        std::array<bool, 2> skipFlg { false, false };
    };

    static TutorialController* getInstance();
    static bool hasInstance();
    // Also clears the key lock of a run and tears down the tutorial texts.
    static void delInstance();

    // Entry: the last finished step (0 when none); picks the skip path for
    // the skip path's own steps; locks the keys for the run.
    void initSet(std::uint8_t finishedStep);
    void setSection();
    void setSectionSkip();

    // Leaves the current step and builds the next step's screen (or the
    // waiting screen when it is not ready).
    engine::Scene* createNextScene();
    engine::Scene* createNowScene();
    // The step after the current one in the chain, skip flags ignored; 0
    // when the current one is missing or last.
    std::uint8_t getNextTutorialId() const;
    bool checkDownloaded() const { return checkDownloaded(m_nowTutorialId); }
    bool checkDownloaded(std::uint8_t id) const { return id < m_nowLoadId; }

    // The loader.
    void download();
    void loadedSection();
    void loadSectionToNowScene();
    void nextLoadSection();
    void downloadStart();

    // The leave function of the steps that report themselves: the begin
    // update for the step left last; the completion runs on its answer.
    void updateNextTutorialFlg(Completion completion);

    // The first battle's saved section, a decimal text in the writable directory.
    static std::string getBattleTutorialSectionPath();
    static bool writeBattleTutorialSection(std::uint8_t section);
    // False for a missing file, and for one that holds no section number
    // (the stored number is then kept).
    bool readBattleTutorialSection();
    // True when the file is gone afterwards.
    static bool removeBattleTutorialSection();

    // Debug: straight to the final login.
    void TutorialSkipDebug();

    // The id a step has in the server's record.
    static std::uint8_t getStepId(TutorialStepTable::Step step);
    // False when the record's ids break the order the loader relies on.
    bool isValidOrder() const { return m_validOrder; }
    const std::vector<std::uint8_t>& getSectionIds() const { return m_sectionIds; }

    // Where the machine's log lines go (a missing screen, a step counted as
    // loaded, a broken order); empty: standard output.
    using LogSink = std::function<void(const std::string& line)>;
    static void setLogSink(LogSink sink);
    // A line to that sink (on standard output after "[tutorial] ").
    static void log(const std::string& line);

    virtual std::uint8_t getPrevTutorialId() const { return m_prevTutorialId; }
    virtual void setPrevTutorialId(std::uint8_t id) { m_prevTutorialId = id; }
    virtual std::uint8_t getNowTutorialId() const { return m_nowTutorialId; }
    virtual void setNowTutorialId(std::uint8_t id) { m_nowTutorialId = id; }
    virtual std::uint8_t getNowLoadId() const { return m_nowLoadId; }
    virtual void setNowLoadId(std::uint8_t id) { m_nowLoadId = id; }
    // The run's loaded step data, a child of the machine.
    virtual TutorialModel* getModel() const { return m_model; }
    virtual void setModel(TutorialModel* model);
    virtual bool getMultiFlg() const { return m_multiFlg; }
    virtual void setMultiFlg(bool multi) { m_multiFlg = multi; }
    virtual std::uint8_t getBattleTutorialSectionNum() const { return m_battleTutorialSectionNum; }

private:
    TutorialController() = default;
    bool init() override;
    const char* getDumpKind() const override { return "TutorialController"; }

    void buildSections();
    engine::Scene* buildStepScene(TutorialStepTable::Step step);
    std::function<void()> downloadOf(TutorialStepTable::Step step, int pastStep);
    bool isSkipped(std::uint8_t id) const;

    std::map<std::uint8_t, TutorialSection> m_sections;
    std::vector<std::uint8_t> m_sectionIds;
    std::vector<std::uint8_t> m_loadIds;
    bool m_downloadStartFlg { false };
    std::function<void(Completion)> m_pendingLeaveFunc;
    std::uint8_t m_prevTutorialId { 0 };
    std::uint8_t m_nowTutorialId { 0 };
    std::uint8_t m_nowLoadId { 0 };
    TutorialModel* m_model { nullptr };
    bool m_multiFlg { false };
    std::uint8_t m_battleTutorialSectionNum { 0 };
    bool m_validOrder { true };
};
