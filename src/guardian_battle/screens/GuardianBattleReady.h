#pragma once

// The matching screen between the match select and the start download: the
// weekly record, the seconds left and the guardians of the up to four
// players in the room, the own one marked. No opponent offers a new search
// or the way back; no connection within 5 s, no match within 20 s of
// connecting, or a lost connection shows the notice back to the match
// select. A match replaces it with the start download (the base's).
//
// Threads: main thread only.

#include "guardian_battle/net/GuardianBattleReadyBase.h"

#include "engine/Layer.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <map>

class GuardianAnim;
class MyScene;

namespace engine {
class EventCustom;
namespace ui {
class Text;
}
}

class GuardianBattleReady : public GuardianBattleReadyBase, public engine::Layer {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleReady.csb";
    static constexpr const char* kYouMark = "Parts/Guardian/Battle/YouText.png";
    static constexpr const char* kWaitName = "wait";
    static constexpr const char* kTimeOutKey = "errTimeOut";
    static constexpr float kConnectSeconds = 5;
    static constexpr float kMatchSeconds = 20;

    struct ViewEntryData {
        std::int32_t ownId { 0 };
        GuardianAnim* anim { nullptr };
        engine::Node* holder { nullptr };
    };

    static MyScene* scene(bool flag);
    static GuardianBattleReady* create();
    using GuardianBattleReadyBase::init;
    using engine::Layer::init;
    bool init() override;

    void onSocketSuccess() override;
    void onSocketRoomNotFind(Socket* socket, const VariantMap& map) override;
    void roomEntryUpdate();
    void removeGuardian(std::int8_t slot);
    void errTimeOut(float elapsed);
    void errDisConnect(engine::EventCustom* event);

    const std::map<std::int8_t, ViewEntryData>& getViewEntries() const { return m_entries; }
    engine::ui::Text* getCountLabel() const { return m_countLabel; }

protected:
    GuardianBattleReady() = default;
    const char* getDumpKind() const override { return "GuardianBattleReady"; }

private:
    void drawCount(std::int8_t count);

    std::map<std::int8_t, engine::Vec2> m_slotPositions { { 0, { 160, 342 } }, { 1, { 50, 302 } }, { 2, { 160, 215 } },
        { 3, { 262, 302 } } };
    std::map<std::int8_t, ViewEntryData> m_entries;
    engine::ui::Text* m_countLabel { nullptr };
    bool m_noticeShown { false };
};
