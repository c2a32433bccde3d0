#pragma once

// The loaded data of the beginning tutorial's steps, waiting for the step's
// screen to read it: the terms of the rules step, the four story scripts,
// the avatar-making, equipment-lesson and settings models. One model per
// run, a child of the step machine (TutorialController), filled by the step
// downloads and read by the step screens. Each member is held (retained)
// until it is replaced or the model goes.
//
// Threads: main thread only.

#include "core/RetainStack.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialEquipChangeModel.h"
#include "tutorial/data/TutorialSettingModel.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class TutorialModel final : public engine::Node {
public:
    // The numbered pieces of the terms of use, in number order.
    class TutorialRuleData final : public engine::Ref {
    public:
        static TutorialRuleData* create(std::map<std::int32_t, std::string> texts);
        const std::map<std::int32_t, std::string>& getTexts() const { return m_texts; }

    private:
        TutorialRuleData() = default;
        std::map<std::int32_t, std::string> m_texts;
    };

    // One story part's script as the server sent it.
    class TutorialAdvData final : public engine::Ref {
    public:
        static TutorialAdvData* create(std::uint8_t advKind, std::uint32_t advId, std::string script);
        std::uint8_t getAdvKind() const { return m_advKind; }
        std::uint32_t getAdvId() const { return m_advId; }
        const std::string& getScript() const { return m_script; }

    private:
        TutorialAdvData() = default;
        std::uint8_t m_advKind { 0 };
        std::uint32_t m_advId { 0 };
        std::string m_script;
    };

    ENGINE_CREATE_FUNC(TutorialModel)
    bool init() override;

    virtual TutorialRuleData* getRuleData() const { return m_ruleData.get(); }
    virtual void setRuleData(TutorialRuleData* data) { m_ruleData = data; }
    virtual TutorialAdvData* getAdvData1() const { return m_advData[0].get(); }
    virtual void setAdvData1(TutorialAdvData* data) { m_advData[0] = data; }
    virtual TutorialAdvData* getAdvData2() const { return m_advData[1].get(); }
    virtual void setAdvData2(TutorialAdvData* data) { m_advData[1] = data; }
    virtual TutorialAdvData* getAdvData3() const { return m_advData[2].get(); }
    virtual void setAdvData3(TutorialAdvData* data) { m_advData[2] = data; }
    virtual TutorialAdvData* getAdvData4() const { return m_advData[3].get(); }
    virtual void setAdvData4(TutorialAdvData* data) { m_advData[3] = data; }
    virtual TutorialAvatarMakeModel* getTutorialAvatarMakeModel() const { return m_avatarMakeModel.get(); }
    virtual void setTutorialAvatarMakeModel(TutorialAvatarMakeModel* model) { m_avatarMakeModel = model; }
    virtual TutorialEquipChangeModel* getTutorialEquipChangeModel() const { return m_equipChangeModel.get(); }
    virtual void setTutorialEquipChangeModel(TutorialEquipChangeModel* model) { m_equipChangeModel = model; }
    virtual TutorialSettingModel* getTutorialSettingModel() const { return m_settingModel.get(); }
    virtual void setTutorialSettingModel(TutorialSettingModel* model) { m_settingModel = model; }

    // Story part 1 to 4; null for another number.
    TutorialAdvData* getAdvData(std::uint32_t number) const;
    // Stores story part 1 to 4; false (nothing stored) for another number.
    bool setAdvData(std::uint32_t number, TutorialAdvData* data);

private:
    TutorialModel() = default;
    const char* getDumpKind() const override { return "TutorialModel"; }

    RetainStack* m_retainStack { nullptr };
    engine::RefPtr<TutorialRuleData> m_ruleData;
    engine::RefPtr<TutorialAdvData> m_advData[4];
    engine::RefPtr<TutorialAvatarMakeModel> m_avatarMakeModel;
    engine::RefPtr<TutorialEquipChangeModel> m_equipChangeModel;
    engine::RefPtr<TutorialSettingModel> m_settingModel;
};
