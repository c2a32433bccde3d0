#pragma once

// The base layer of the download screens: a brown background, a yellow gauge
// with its percentage, a swaying now-loading caption with its animation, and
// a deck of tip cards to flick through while the sections work. The gauge
// shows the sections' weighted completion, climbing at most 10 % a second
// while any section is unfinished (100 % a second after). The subclass
// starts its work in onNext, once the tip request has ended either way, and
// onEnd runs 0.5 second after every section is complete and the gauge full.
// From the end of its enter transition to the start of its exit (leaving,
// or a popup pushed over it) the screen keeps the device awake.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WaitDownloadModel;
class TipsConnect;
namespace engine {
class Label;
class Sprite;
}

class WaitDownloadEx : public engine::Layer {
public:
    static constexpr const char* kTickKey = "updateProgress";
    static constexpr float kTickInterval = 1.0f / 30;
    static constexpr std::int8_t kTipsLarge = 1;
    static constexpr int kTipsKindDefault = 1;
    // The tutorial's begin flag below which the character introductions show.
    static constexpr int kIntroductionBeforeFlag = 200;

    struct TipsData {
        engine::Node* node { nullptr };
        std::string title;
        std::string message;
        int imageId { 0 };
        int infoId { 0 };
        int kind { 0 };
        bool viewed { false };
    };

    // The gauge's pictures: the background, the bars, the caption and its
    // animation's parts.
    static std::vector<std::string> getImageFiles();
    // Starts them decoding off the main thread, for a screen about to open
    // a download screen behind its transition: the gauge then builds from
    // the cache.
    static void loadImagesAhead();

    // Builds the screen over the models (the tips model is appended) and
    // sends the tip request; false when the layer cannot be built.
    virtual bool init(std::vector<WaitDownloadModel*> models);

    // Only the debug view's log shows the section names.
    void setSectionName(const std::string& name);
    void slideTips(bool forward);
    // The flick rule: angles (degrees) 30..150 slide back, 210..330 forward.
    void flickTips(std::int16_t angle);
    void update(float seconds) override;

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    virtual void onNext() = 0;
    virtual void onChipsPopEnd() { }
    virtual void onEnd() = 0;

    float getShown() const { return m_shown; }
    float getTotal() const { return m_total; }
    float getTarget() const;
    bool allDone() const;
    int getTipsKind() const { return m_tipsKind; }
    WaitDownloadModel* getTipsModel() const { return m_tipsModel; }
    const std::vector<TipsData>& getTips() const { return m_tips; }
    std::size_t getTipsIndex() const { return m_tipsIndex; }
    bool isSliding() const { return m_sliding; }
    bool isEndScheduled() const { return m_endAction; }
    bool isKeepingAwake() const { return m_keptAwake; }
    engine::Sprite* getGaugeFill() const { return m_fill; }
    engine::Label* getPercentageLabel() const { return m_label; }
    float getFullWidth() const { return m_fullWidth; }

    // ---- Hook the tutorial installs at start-up (empty: the general tips) ----
    static void setTutorialBeginFlagHook(std::function<int()> hook);

protected:
    WaitDownloadEx() = default;
    ~WaitDownloadEx() override;
    using engine::Layer::init;
    const char* getDumpKind() const override { return "WaitDownloadEx"; }

private:
    void buildGauge();
    void startTips();
    void createAddChips(const TipsConnect& request);
    engine::Node* makeCard(const TipsData& tip);
    void recordView(TipsData& tip, int kind);
    void keepAwake(bool on);

    std::vector<WaitDownloadModel*> m_models;
    float m_total { 0 };
    float m_shown { 0 };
    float m_fullWidth { 0 };
    engine::Sprite* m_fill { nullptr };
    engine::Label* m_label { nullptr };
    WaitDownloadModel* m_tipsModel { nullptr };
    int m_tipsKind { kTipsKindDefault };
    std::vector<TipsData> m_tips;
    std::size_t m_tipsIndex { 0 };
    bool m_sliding { false };
    bool m_endAction { false };
    bool m_keptAwake { false };
};
