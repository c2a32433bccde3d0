#pragma once

// The guardian battle lesson's requests, each with only the common
// parameters:
// - TutorialInitGuardianBattleGetDummyGuardian ("get_dummy_guardian"): the
//   guardian lent for the lesson;
// - TutorialInitGuardianBattleReadyGetNpcConnect ("ready_get_npc"): the
//   computer opponents of the lesson's waiting screen;
// - TutorialGuardianBattleDownloadConnect ("download_ready"): the lesson
//   battle's start data, as the normal battle reads it;
// - TutorialGuardianFinishConnect ("download_finish"): the end of the lesson,
//   which gives the player's own guardians back.
//
// A non-empty kUserGuardian map replaces the avatar's guardian table in one
// transaction (UserGuardianManager::replaceAllData): deleted and written
// apart, a refused insert would leave the avatar without any guardian. An
// empty or missing map, or one without a single row, keeps the table.
// Start data the battle could not be played from is an error the player may
// retry, and no model is made.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleReadyModel.h"

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TutorialGuardianLessonAnswer final {
public:
    // The answer's kUserGuardian replaces the table as above.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::filled(AnswerFieldRegistry::kUserGuardian).by(GuardianAnswerFields::kAllGuardians)
    };
    // "ready_npc": one entry per map member, in the map's order (own and
    // avatar id both from "u_id", no name); members that are no map are left out.
    static std::vector<GuardianBattleReadyModel::EntryData> readNpcs(const VariantMap& answer);

    TutorialGuardianLessonAnswer() = delete;
};

// The base of the lesson's plain requests: the path, the guardian table and
// one callback without arguments.
class TutorialGuardianLessonConnect : public ConnectBase {
public:
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

protected:
    explicit TutorialGuardianLessonConnect(const char* path)
        : m_path(path)
    {
    }

private:
    const char* m_path;
    std::function<void()> m_onSuccess;
};

class TutorialInitGuardianBattleGetDummyGuardian final : public TutorialGuardianLessonConnect {
public:
    static constexpr const char* kPath = "tutorial/guardian/battle/get_dummy_guardian.php";
    ENGINE_CREATE_FUNC(TutorialInitGuardianBattleGetDummyGuardian)

private:
    TutorialInitGuardianBattleGetDummyGuardian()
        : TutorialGuardianLessonConnect(kPath)
    {
    }
    const char* getDumpKind() const override { return "TutorialInitGuardianBattleGetDummyGuardian"; }
};

class TutorialGuardianFinishConnect final : public TutorialGuardianLessonConnect {
public:
    static constexpr const char* kPath = "tutorial/guardian/battle/download_finish.php";
    ENGINE_CREATE_FUNC(TutorialGuardianFinishConnect)

private:
    TutorialGuardianFinishConnect()
        : TutorialGuardianLessonConnect(kPath)
    {
    }
    const char* getDumpKind() const override { return "TutorialGuardianFinishConnect"; }
};

class TutorialInitGuardianBattleReadyGetNpcConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/guardian/battle/ready_get_npc.php";
    using EntryList = std::vector<GuardianBattleReadyModel::EntryData>;
    ENGINE_CREATE_FUNC(TutorialInitGuardianBattleReadyGetNpcConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    const EntryList& getEntries() const { return m_entries; }
    void setOnSuccessCallback(std::function<void(EntryList)> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialInitGuardianBattleReadyGetNpcConnect() = default;
    const char* getDumpKind() const override { return "TutorialInitGuardianBattleReadyGetNpcConnect"; }

    EntryList m_entries;
    std::function<void(EntryList)> m_onSuccess;
};

class TutorialGuardianBattleDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/guardian/battle/download_ready.php";
    // The common retry popup's code for start data that cannot be played.
    static constexpr std::int16_t kCodeUnplayable = -1;
    using SuccessCallback = std::function<void(GuardianBattleMainModel*)>;
    ENGINE_CREATE_FUNC(TutorialGuardianBattleDownloadConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    const SuccessCallback& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(SuccessCallback callback) { m_onSuccess = std::move(callback); }
    GuardianBattleMainModel* getModel() const { return m_model.get(); }

private:
    TutorialGuardianBattleDownloadConnect() = default;
    ~TutorialGuardianBattleDownloadConnect() override;
    const char* getDumpKind() const override { return "TutorialGuardianBattleDownloadConnect"; }

    engine::RefPtr<GuardianBattleMainModel> m_model;
    SuccessCallback m_onSuccess;
    bool m_refused { false };
    bool m_removeWhenDone { false };
};
