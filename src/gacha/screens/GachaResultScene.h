#pragma once

// The result of a draw: one item as its detail page, several as a ring of
// thumbnails around the first (a tap opens the paged detail view). Then the
// notices of the draw one after another: items sent to the present box, the
// extra presents, and the reset of an event box drawn empty. Thumbnails and
// the back button take taps only once the notices are done; back fades to
// the gacha top on the drawn gacha's tab, scrolled where the player was.
//
// Threads: main thread only.

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaRunResult.h"
#include "guardian/data/UserGuardianManager.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

class MyScene;
class ItemDetailPart;
class PopupBase;
class UserEquipmentManager;

class GachaResultScene : public engine::Layer {
public:
    static constexpr float kFirstNoticeDelay = 0.5f;
    static constexpr float kRingRadius = 120;
    static constexpr const char* kBackName = "gacha_result_back";
    static constexpr const char* kAllSent = "所持枠が一杯のため\nプレゼントBOXへ送りました";
    static constexpr const char* kSomeSent = "所持枠が一杯のため\n一部プレゼントBOXへ送りました";
    static constexpr const char* kBoxReset = "ガチャの中身を全て引いたため\nガチャをリセットしました";

    static MyScene* scene(const GachaRunResult& result);
    static GachaResultScene* create(const GachaRunResult& result);

    // Where reward index (1 .. count - 1) sits around the ring's centre.
    static engine::Vec2 ringPosition(std::size_t index, std::size_t count);
    // The present-box notice of the hits; empty when none was sent there.
    static std::string presentNotice(const std::vector<RewardModel>& hits);

    void resultPopUp();
    void callbackEquipTouch(std::size_t index);
    virtual void retScene(GachaKind kind);

    // The back button of the bottom bar, or null without the bar.
    engine::Node* getBackButton() const { return m_back; }
    bool getNoticesDone() const { return m_noticesDone; }
    const GachaRunResult& getResult() const { return m_result; }

protected:
    GachaResultScene() = default;
    using engine::Layer::init;
    virtual bool init(const GachaRunResult& result);
    const char* getDumpKind() const override { return "GachaResultScene"; }

private:
    PopupBase* makePresentPop();
    void pushNotice(const char* name, const std::string& title, const std::string& message, float size);
    void addSingle(float barHeight);
    void addRing();
    // The owned equipment's or guardian's page of a hit; null for any other
    // category or when the instance is not held here.
    ItemDetailPart* ownedPage(const RewardModel& hit, std::uint32_t detailId, bool newFlg);

    GachaRunResult m_result;
    engine::RefPtr<GachaData> m_gacha;
    engine::RefPtr<UserEquipmentManager> m_equipment;
    engine::RefPtr<UserGuardianManager> m_guardians;
    engine::Node* m_back { nullptr };
    std::int8_t m_noticeStep { 0 };
    bool m_noticesDone { false };
    bool m_leaving { false };
};
