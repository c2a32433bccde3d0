#pragma once

// One section of a long download as the progress screen weighs it: its
// completion (0.0 to 1.0), its weight and the text of what it does now.
// WaitDownloadWaterfallModel runs a chain of steps and reports the runner's
// progress after each. Both are nodes: the screen holds them as children.
//
// Threads: main thread only.

#include "core/WaterfallFunction.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class WaitDownloadModel : public engine::Node {
public:
    static constexpr std::int8_t kDefaultLarge = 10;

    ENGINE_CREATE_FUNC(WaitDownloadModel)

    // Stores the text, then tells the callback.
    void setSectionName(const std::string& name);
    void setPercentage(float fraction, const std::string& name);
    // For a nearly finished state: stores fraction - 0.01, so this call never
    // completes the section.
    void setPercentageProcess(float fraction, const std::string& name);

    virtual const std::string& getSectionName() const { return m_sectionName; }
    virtual float getNowPercentage() const { return m_nowPercentage; }
    virtual std::int8_t getLarge() const { return m_large; }
    virtual void setLarge(std::int8_t large) { m_large = large; }
    virtual const std::function<void(const std::string&)>& getOnSetSectionName() const { return m_onSetSectionName; }
    virtual void setOnSetSectionName(std::function<void(const std::string&)> callback)
    {
        m_onSetSectionName = std::move(callback);
    }

protected:
    WaitDownloadModel() = default;
    const char* getDumpKind() const override { return "WaitDownloadModel"; }

private:
    std::string m_sectionName;
    float m_nowPercentage { 0 };
    std::int8_t m_large { kDefaultLarge };
    std::function<void(const std::string&)> m_onSetSectionName;
};

class WaitDownloadWaterfallModel : public WaitDownloadModel {
public:
    ENGINE_CREATE_FUNC(WaitDownloadWaterfallModel)
    bool init() override;

    // Runs the steps; at the end reports 1.0, then the finish callback.
    virtual void start();
    // Wraps a step's continuation: reports the runner's progress, then goes on.
    std::function<void()> makeEndCallback(std::function<void()> next);

    WaterfallFunction* getWaterfall() const { return m_waterfall; }
    virtual const std::function<void()>& getFinishCallback() const { return m_finish; }
    virtual void setFinishCallback(std::function<void()> callback) { m_finish = std::move(callback); }

protected:
    WaitDownloadWaterfallModel() = default;
    ~WaitDownloadWaterfallModel() override { *m_self = nullptr; }
    const char* getDumpKind() const override { return "WaitDownloadWaterfallModel"; }

private:
    // The runner outlives this model while it runs; its callbacks look here
    // first, and holding the model instead would keep it alive for ever.
    std::shared_ptr<WaitDownloadWaterfallModel*> m_self { std::make_shared<WaitDownloadWaterfallModel*>(this) };
    WaterfallFunction* m_waterfall { nullptr };
    std::function<void()> m_finish;
};
