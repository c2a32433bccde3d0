#pragma once

// The congratulation pushed by an area-conquest event's map when its last
// area has been cleared. When the animation ends for that kind, the notice
// that the event's areas are all cleared is pushed over it, and the screen
// pops itself once the notice has closed (its schedules wait while the
// notice is on top). The notice comes from the special events, which
// install its builder; without it the screen pops at once.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "anim/AnimListener.h"

#include <cstdint>
#include <functional>

namespace anim {
class AnimNode;
}
namespace engine {
class Scene;
}

class QuestAllAreaCompleteAnimScene final : public PopupBaseScene, public anim::AnimListener {
public:
    static constexpr const char* kFile = "Quest/Congratulations/Congratulations.sam";
    static constexpr const char* kSection = "congratulations";

    static MyScene* scene(std::uint8_t questKind);
    static QuestAllAreaCompleteAnimScene* create(std::uint8_t questKind);
    static void setEndNoticeBuilder(std::function<engine::Scene*()> builder);

    void returnScene();
    anim::AnimNode* getAnim() const { return m_anim; }
    void onAnimSectionEnd(int id, const std::string& label) override;

private:
    QuestAllAreaCompleteAnimScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t questKind);
    const char* getDumpKind() const override { return "QuestAllAreaCompleteAnimScene"; }

    anim::AnimNode* m_anim { nullptr };
    std::uint8_t m_questKind { 0 };
};
