#pragma once

// The check before a feeding: the food and the guardian, the food held now
// and after; "はい" sends the feeding once, and its success pops the popup
// and then, on the next frame, hands the guardian, whether the food suited
// it and its values before to the result callback. "いいえ" pops it.
//
// Threads: main thread only.

#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

class UserGuardian;

class GuardianFoodCheckSceneEx : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianFoodCheckEx.csb";
    static constexpr const char* kCandyIcon = "Parts/General/IconHappyCandySmall.png";
    static constexpr int kRequestTag = 100;

    using UpdatedCallback = std::function<void(std::uint32_t)>;
    using ResultCallback = std::function<void(std::uint32_t uid, bool match, std::int32_t prevEmotion, std::int32_t prevMotivation)>;

    // None without a guardian, a food or a count.
    static MyScene* scene(std::uint32_t itemId, UserGuardian* target, std::int32_t num, UpdatedCallback onUpdated);

    void confirm();
    void connectReady();
    void updateSuccess();
    void returnScene(engine::Ref* sender);

    virtual const UpdatedCallback& getOnUpdated() const { return m_onUpdated; }
    virtual UserGuardian* getTarget() const { return m_target.get(); }
    virtual std::uint32_t getTargetUid() const { return m_targetUid; }
    virtual std::uint32_t getItemId() const { return m_itemId; }
    virtual std::int32_t getNum() const { return m_num; }
    virtual bool getMatch() const { return m_match; }
    virtual std::int32_t getPrevEmotion() const { return m_prevEmotion; }
    virtual std::uint32_t getPrevMotivation() const { return m_prevMotivation; }
    virtual const ResultCallback& getOnResult() const { return m_onResult; }
    virtual void setOnResult(ResultCallback callback) { m_onResult = std::move(callback); }
    engine::Node* getLayout() const { return m_layout; }

protected:
    GuardianFoodCheckSceneEx() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t itemId, UserGuardian* target, std::int32_t num, UpdatedCallback onUpdated);

private:
    UpdatedCallback m_onUpdated;
    engine::RefPtr<UserGuardian> m_target;
    std::uint32_t m_targetUid { 0 };
    std::uint32_t m_itemId { 0 };
    std::int32_t m_num { 0 };
    bool m_match { false };
    std::int32_t m_prevEmotion { 0 };
    std::uint32_t m_prevMotivation { 0 };
    ResultCallback m_onResult;
    engine::Node* m_layout { nullptr };
    bool m_sending { false };
};
