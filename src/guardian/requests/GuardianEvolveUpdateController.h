#pragma once

// "guardian/evolve.php": evolves an owned guardian, keeping its look when
// asked. The answer's avatar data, items and the guardian's new row are
// stored. The server evolves a guardian of the kind the request names: one
// resent after a lost answer names the old kind and is refused, so an
// evolution never spends twice.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "engine/RefPtr.h"

#include <array>

class UserGuardian;

class GuardianEvolveUpdateController final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/evolve.php";

    ENGINE_CREATE_FUNC(GuardianEvolveUpdateController)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    UserGuardian* getTarget() const { return m_target.get(); }
    void setTarget(UserGuardian* target) { m_target = target; }
    bool getStayImgFlg() const { return m_stayImgFlg; }
    void setStayImgFlg(bool flag) { m_stayImgFlg = flag; }

    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { AnswerFieldRegistry::kAvatarData,
        AnswerFieldRegistry::kUserItem, AnswerFieldRegistry::kUserGuardian };

private:
    GuardianEvolveUpdateController() = default;
    const char* getDumpKind() const override { return "GuardianEvolveUpdateController"; }

    engine::RefPtr<UserGuardian> m_target;
    bool m_stayImgFlg { false };
};
