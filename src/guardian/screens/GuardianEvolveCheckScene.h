#pragma once

// The check before an evolution: the guardian before and after on three
// pages (values, skills, what it takes), a plain evolution and one that
// keeps the current look, each asked once more in a popup. "はい" sends the
// evolution; its success replaces the whole scene by the evolution
// animation, made from the values the guardian had when the popup opened.
//
// Threads: main thread only.

#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class BaseGuardian;
class UserGuardian;

// What the animation shows of the guardian before its evolution.
struct GuardianEvolveAnimSceneData {
    std::int32_t imgId { 0 };
    std::int32_t tribeId { 0 };
    std::int32_t lvMax { 0 };
    std::int32_t atk { 0 };
    std::int32_t hp { 0 };
    std::int32_t sp { 0 };
    std::string evolutionMaterial;
    std::int8_t personalityId { 0 };

    static GuardianEvolveAnimSceneData from(const BaseGuardian& before);
};

class GuardianEvolveCheckScene : public PopupBaseScene {
public:
    enum DetailTag : std::int8_t { Param = 1, Skill = 2, Consume = 3 };
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianEvolveCheck.csb";
    static constexpr const char* kParamLayout = "Layouts/Guardian/GuardianEvolveCheckParam.csb";
    static constexpr const char* kSkillLayout = "Layouts/Guardian/GuardianEvolveCheckSkill.csb";
    static constexpr const char* kConsumeLayout = "Layouts/Guardian/GuardianEvolveCheckConsume.csb";
    static constexpr const char* kGoldIcon = "Images/Parts/General/GoldIcon.png";
    static constexpr const char* kStarIcon = "Parts/Guardian/Battle/SmallStarIcon.png";
    static constexpr int kRequestTag = 100;
    static constexpr int kNormalButtonTag = 566;
    static constexpr int kStayButtonTag = 723;

    // None when the guardian or the evolved form is missing.
    static MyScene* scene(UserGuardian* target, BaseGuardian* evolved, std::function<void()> onUpdated);
    static GuardianEvolveCheckScene* create(UserGuardian* target, BaseGuardian* evolved, std::function<void()> onUpdated);

    void setDetail(DetailTag tag);
    void EvolveReady(bool stayImg);
    void returnScene(engine::Ref* sender);
    void updateSuccess();

    const std::function<void()>& getOnUpdated() const { return m_onUpdated; }
    void setOnUpdated(std::function<void()> callback) { m_onUpdated = std::move(callback); }
    UserGuardian* getTarget() const { return m_target.get(); }
    void setTarget(UserGuardian* target) { m_target = target; }
    BaseGuardian* getNextData() const { return m_nextData.get(); }
    void setNextData(BaseGuardian* data) { m_nextData = data; }
    DetailTag getDetail() const { return m_detail; }
    engine::Node* getPage(DetailTag tag) const;
    engine::Node* getLayout() const { return m_layout; }

    // The question of the confirmation popup.
    static std::string questionText(const std::string& name, bool stayImg);

protected:
    GuardianEvolveCheckScene() = default;
    using PopupBaseScene::init;
    bool init(UserGuardian* target, BaseGuardian* evolved, std::function<void()> onUpdated);

private:
    engine::Node* makeParamPage(BaseGuardian* evolved) const;
    engine::Node* makeSkillPage(BaseGuardian* evolved) const;
    engine::Node* makeConsumePage() const;
    void sendEvolve(bool stayImg);

    std::function<void()> m_onUpdated;
    engine::RefPtr<UserGuardian> m_target;
    engine::RefPtr<BaseGuardian> m_nextData;
    std::map<DetailTag, engine::Node*> m_pages;
    std::map<DetailTag, engine::Node*> m_tabs;
    engine::Node* m_activeFrame { nullptr };
    engine::Node* m_layout { nullptr };
    DetailTag m_detail { Param };
    std::uint32_t m_targetUid { 0 };
    BaseGuardian* m_before { nullptr };
    bool m_sending { false };
};
