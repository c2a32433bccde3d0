/*
 * Lets a test drive a BattleSubjectLayer and read back what it did. A test makes a TestSubject and
 * passes it to TestLayer::create; the layer's init then builds a TestRig for the same subject and
 * installs it as the animation. Motions asked of the rig collect in its log, while the layer's own
 * section hooks collect in sections and, when one is attached, in a journal that several layers
 * can share. The subject's public fields may be changed at any time, and its getters answer with
 * the new values from then on.
 */
#pragma once

// The subject view layers' tests: a subject whose answers the test sets, a
// rig and a layer that record what they are asked.

#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleSubject.h"
#include "battle/view/BattleStagingAilmentEffect.h"
#include "battle/view/BattleSubjectAnim.h"
#include "battle/view/BattleSubjectLayer.h"

#include "engine/RefPtr.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace subjectlayertest {

inline constexpr std::uint32_t kId = 7;


// A subject whose answers the test sets.
class TestSubject final : public BattleSubject {
public:
    static TestSubject* create(std::uint8_t side, std::uint32_t id = kId, std::uint8_t sortId = 0)
    {
        auto* subject = new TestSubject();
        // Side and id are set before the base init, so a getter called during it already gives the
        // final answers.
        subject->m_side = side;
        subject->m_id = id;
        const bool done = subject->BattleSubject::init(nullptr, nullptr);
        subject->setSortId(sortId);
        return engine::autoreleaseIfInitialised(subject, done);
    }
    void updateCommon(float) override { }
    void updateMyself(float) override { }
    std::uint8_t getThemselves() override { return m_side; }
    std::uint32_t getSubjectId() override { return m_id; }
    std::uint32_t getNowHp() override { return hp; }
    bool getToRevival() override { return toRevival; }
    SubjectState getNowState() override { return SubjectState::None; }
    std::vector<engine::RefPtr<BattleOccurredEffect>> getNowSkillEffect() override { return effects; }
    std::string getFirstSkillName() override { return "Blaze"; }
    bool canApproachFirstAction() override { return approach; }
    bool isCenterSkillFirst() override { return centre; }
    // Occurred effects of these kinds, with their integer parameters.
    void setEffects(const std::vector<std::pair<int, int>>& kinds)
    {
        effects.clear();
        for (const auto& [kind, param] : kinds) {
            auto base = std::make_unique<BattleOccurredEffectBase>();
            base->setOccEffectKind(static_cast<OccEffectKind>(kind));
            base->setEffectParamInt(param);
            effects.emplace_back(BattleOccurredEffect::create(base.get(), 0));
            // create receives only a raw pointer, so the subject keeps the base. bases is not
            // emptied by the next setEffects, because an effect handed out earlier by
            // getNowSkillEffect may still be held.
            bases.push_back(std::move(base));
        }
    }

    std::uint32_t hp { 100 };
    bool toRevival { false };
    bool approach { true };
    bool centre { false };
    std::vector<engine::RefPtr<BattleOccurredEffect>> effects;
    std::vector<std::unique_ptr<BattleOccurredEffectBase>> bases;

private:
    TestSubject() = default;
    std::uint8_t m_side { 1 };
    std::uint32_t m_id { kId };
};

// Records what the layer asks of its rig.
class TestRig final : public BattleSubjectAnim {
public:
    static TestRig* create(BattleSubject* subject)
    {
        auto* rig = new TestRig();
        return engine::autoreleaseIfInitialised(rig, rig->init(subject));
    }
    void playBattleMotionWait() override { log.push_back("wait"); }
    void playBattleMotionDamage() override { log.push_back("damage"); }
    void playBattleMotionDown() override { log.push_back("down"); }
    void playBattleMotionFirstAction() override { log.push_back("first action"); }
    void playBattleMotionFirstSkill() override { log.push_back("first skill"); }
    // Keeps just the latest factor and does not pass it to the base rig.
    void setSpeedFactor(float factor) override { speed = factor; }
    void runAfterApproach(const Callback& callback, BattleSubjectAnim* target) override
    {
        log.push_back(target != nullptr ? "approach target" : "approach none");
        // The base still runs the approach, so when the callback fires is its decision; the log
        // entry is written before that.
        BattleSubjectAnim::runAfterApproach(callback, target);
    }
    void runAfterCenterApproach(const Callback& callback) override
    {
        log.push_back("approach centre");
        // No movement here: the callback runs inside this call, so whatever follows the approach
        // has been logged by the time it returns.
        callback();
    }
    std::vector<std::string> log;
    float speed { 1.0f };

private:
    TestRig() = default;
};

class TestLayer final : public BattleSubjectLayer {
public:
    static TestLayer* create(BattleSubject* subject)
    {
        auto* layer = new TestLayer();
        return engine::autoreleaseIfInitialised(layer, layer->init(subject, nullptr));
    }
    using BattleSubjectLayer::init;
    // The base init goes first, and its failure leaves rig null. The rig gets a fixed box of 100
    // by 200 at (100, 100), so positions derived from it can be predicted. rig is a plain pointer;
    // being a child of the layer keeps the node alive.
    bool init(BattleSubject* subject, BattleSubjectManager* manager) override
    {
        if (!BattleSubjectLayer::init(subject, manager))
            return false;
        rig = TestRig::create(subject);
        rig->setContentSize(engine::Size(100, 200));
        rig->setPosition(100, 100);
        addChild(rig);
        setAnim(rig);
        setAilmentEffect(BattleStagingAilmentEffect::create(1.0f));
        return true;
    }
    // Written to the rig's log rather than to sections, so its order among the motions shows.
    void revivalAfterCallBack() override { rig->log.push_back("after revival"); }
    // These hooks record and do not call the base, so its own handling of the section does not
    // run; update below records and then does call it.
    void runQuestStart() override { note("quest start"); }
    void runWaveReady() override { note("wave ready"); }
    void runBattleStart() override { note("battle start"); }
    void runBattle() override { note("battle"); }
    void runClear() override { note("clear"); }
    void runGameOver() override { note("game over"); }
    void runRetire() override { note("retire"); }
    void update(float dt) override
    {
        note("update");
        BattleSubjectLayer::update(dt);
    }
    // What the layer heard, also into the journal as "id what" when set.
    void note(const std::string& what)
    {
        sections.push_back(what);
        // With the default id a battle start adds "7 battle start", so a journal shared by layers
        // shows their order across subjects.
        if (journal != nullptr)
            journal->push_back(std::to_string(getSubject()->getSubjectId()) + " " + what);
    }
    TestRig* rig { nullptr };
    std::vector<std::string> sections;
    // Not owned: the test's vector must outlive the layer's last note.
    std::vector<std::string>* journal { nullptr };

private:
    TestLayer() = default;
};

} // namespace subjectlayertest
