#pragma once

// The choice after an expedition brought back a skill the server did not
// put on the guardian: the figure, the current and the new expedition
// skill, and whether to replace it. "はい" sends the skill update once
// while it runs; its success shows the learnt notice, whose close ends
// this choice too. "いいえ" sends nothing and keeps the current skill.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>

class GuardianSkillBase;
class ShareMyUserGuardianManager;

class GuardianTreasureSelectSkillScene final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianTreasureSelectSkill.csb";
    static constexpr int kRequestZ = 100;

    // Null without the guardian or the skill.
    static MyScene* scene(
        std::uint32_t guardianUid, GuardianSkillBase* newSkill, std::uint8_t slot, std::function<void(bool)> callback);

    void connectReady();
    void updateSuccess();

    bool isSending() const { return m_sending; }

private:
    GuardianTreasureSelectSkillScene() = default;
    using PopupBaseScene::init;
    bool init(
        std::uint32_t guardianUid, GuardianSkillBase* newSkill, std::uint8_t slot, std::function<void(bool)> callback);
    const char* getDumpKind() const override { return "GuardianTreasureSelectSkillScene"; }

    std::function<void(bool)> m_callback;
    std::uint32_t m_guardianUid { 0 };
    std::uint32_t m_newSkillId { 0 };
    std::uint8_t m_slot { 0 };
    ShareMyUserGuardianManager* m_share { nullptr };
    bool m_sending { false };
};
