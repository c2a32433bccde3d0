#pragma once

// "tutorial/setting/birth_day_setting.php": the settings step's birth date
// ("year", "month", "day", the model's texts, only while the birthday set
// flag is on) and visibility ("birth_view_flg", 1 public, 0 private). The
// answer's "user_data" goes to UserData and its kAvatarData is stored as
// the current avatar's record, each only when it is a map; then the
// finished callback. Without a model nothing is sent (error path, -2).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"

#include "engine/RefPtr.h"

#include <array>

class TutorialSettingModel;

class TutorialSettingConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/setting/birth_day_setting.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { DataAnswerFields::kUser,
        AnswerFieldRegistry::kAvatarData };

    ENGINE_CREATE_FUNC(TutorialSettingConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    virtual TutorialSettingModel* getTutorialSettingModel() const { return m_model.get(); }
    virtual void setTutorialSettingModel(TutorialSettingModel* model) { m_model = model; }
    virtual bool getBirthDaySetFlg() const { return m_birthDaySetFlg; }
    virtual void setBirthDaySetFlg(bool flag) { m_birthDaySetFlg = flag; }

private:
    TutorialSettingConnect() = default;
    const char* getDumpKind() const override { return "TutorialSettingConnect"; }

    engine::RefPtr<TutorialSettingModel> m_model;
    bool m_birthDaySetFlg { true };
};
