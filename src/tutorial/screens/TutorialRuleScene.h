#pragma once

// The rules step's screen: the terms of use that the step's download put in
// the tutorial's model, scrolling in a popup frame, with "同意する" (the step
// machine leaves the step and reports it) and "同意しない" (back to the title,
// nothing reported, so the next login shows the terms again). No header, no
// footer; the tutorial's key lock leaves the back key off.
//
// Threads: main thread only.

#include "tutorial/screens/TutorialPageLayer.h"

#include <map>
#include <string>

class MyScene;

class TutorialRuleScene final : public TutorialPageLayer {
public:
    static constexpr const char* kSceneName = "TutorialRuleScene";

    static MyScene* scene();
    ENGINE_CREATE_FUNC(TutorialRuleScene)
    bool init() override;

    void onLoadInit();
    // Back to the title.
    void refuse();

    // The lines in key order, each followed by a line break.
    static std::string ruleText(const std::map<std::int32_t, std::string>& lines);

private:
    TutorialRuleScene() = default;
    const char* getDumpKind() const override { return "TutorialRuleScene"; }
};
