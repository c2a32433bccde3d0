#pragma once

// The offer to revive the player's fallen avatar: it shows what a revival
// consumes (revive items when enough of one kind are held, else the paid
// currency, free balance first) and what remains. "はい" starts the revival
// (through the caller's callback, or straight through the battle channel
// without one) and closes; "いいえ" and the back key ask whether to retire
// instead, and either answer there closes this popup too.
//
// Threads: main thread only.

#include "battle/flow/BattlePopup.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>

class BattleAvatar;
class BattleRoom;
class BattleUsefulItemManager;
class FlexibleLayer;

class BattleRevivalScene final : public BattlePopupLayer {
public:
    static constexpr const char* LAYER_NAME = "BattleRevivalScene";
    using Revival = std::function<void()>;

    // None without an avatar or an items manager.
    static BattleRevivalScene* create(
        BattleRoom* room, BattleAvatar* avatar, BattleUsefulItemManager* items, Revival revival);
    static BattleRevivalScene* addNowScene(
        engine::Node* parent, BattleRoom* room, BattleAvatar* avatar, BattleUsefulItemManager* items, Revival revival);

    // Opens the retire confirmation over this popup's parent; this popup stays.
    void callbackNo(engine::Ref* sender) override;

    // "<text>を消費して" / "復活しますか？", and the free-first note when paid.
    static engine::Node* localCreateConsumeLabelView(const std::string& text, bool paid);

    FlexibleLayer* getConsumeView() const { return m_consume; }

private:
    BattleRevivalScene() = default;
    using BattlePopupLayer::init;
    bool init(BattleRoom* room, BattleAvatar* avatar, BattleUsefulItemManager* items, Revival revival);

    engine::RefPtr<BattleRoom> m_room;
    BattleUsefulItemManager* m_items { nullptr }; // the controller's
    FlexibleLayer* m_consume { nullptr }; // on the frame
};
