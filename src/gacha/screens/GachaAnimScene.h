#pragma once

// The staging of a draw, on "Gacha/Gacha.sam": an idle motion that waits for
// a downward swipe, the opening, then per drawn item a combo of its sections
// (choice, cut-in, reveal, closing) in which taps hurry along, and the
// result screen after the last. An item above the lowest rarity may first
// show a lower one (GachaStagingPlan, on the engine's shared generator). The
// skip button leads to the result from any state.
//
// Threads: main thread only.

#include "gacha/data/GachaRunResult.h"
#include "gacha/data/GachaStagingPlan.h"

#include "ui/AnimBase.h"

#include "engine/Layer.h"

#include <array>
#include <string>
#include <vector>

class MyScene;
class TouchNode;

class GachaAnimScene : public engine::Layer {
public:
    static constexpr const char* kFile = "Gacha/Gacha.sam";
    static constexpr const char* kIdleMotion = "touch";
    static constexpr const char* kBeginCombo = "comboGachaBegin";
    static constexpr const char* kItemSprite = "Gacha/Gacha_104x104_9.png";
    static constexpr const char* kSkipName = "gacha_skip";
    static constexpr float kWaitingSeconds = 1.6f;

    static MyScene* scene(const GachaRunResult& result);
    static GachaAnimScene* create(const GachaRunResult& result);

    void play();
    // The swipe: directions 110 to 220 (downwards) start the opening.
    void onFlick(std::int16_t direction);
    void animEndCallback();
    virtual void finish();

    // The combo of the item being shown, as registered.
    const std::vector<std::string>& getItemSections() const { return m_itemSections; }
    std::int8_t getItemCounter() const { return m_counter; }
    AnimBase* getAnim() const { return m_anim; }
    TouchNode* getTouchNode() const { return m_touch; }
    const GachaRunResult& getResult() const { return m_result; }

protected:
    GachaAnimScene() = default;
    using engine::Layer::init;
    virtual bool init(const GachaRunResult& result);
    const char* getDumpKind() const override { return "GachaAnimScene"; }

private:
    // Adds the sounds of the sections listed on top of the callbacks held.
    void addSoundCallFunc(AnimBase::CallbackMap& callbacks, const std::vector<std::string>& sections);
    void replaceSprites();
    void setTap(std::function<void()> tap);

    GachaRunResult m_result;
    AnimBase* m_anim { nullptr };
    TouchNode* m_touch { nullptr };
    std::int8_t m_counter { 0 };
    GachaRarities m_rarities;
    std::vector<std::string> m_itemSections;
    bool m_finished { false };
};
