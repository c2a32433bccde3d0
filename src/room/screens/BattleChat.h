#pragma once

// The chat panel of a quest battle, so far the least the battle scene
// needs: the frame of a battle (a raid's with the rescue-request button),
// the rescue request handed to the listener, the stretch of its log, the
// footer buttons switched with the skill camera, the bonus-stamp draw's
// state, and the final disable. The connection to the battle chat, its
// log, pickers and the bonus stamps' draw come with the battle chat's own
// work.
//
// Threads: main thread only.

#include "room/screens/ChatBase.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class BattleRoom;

class BattleChatListener {
public:
    virtual ~BattleChatListener() = default;
    virtual void onBattleChatMessage(std::uint32_t /*avatarId*/, const std::string& /*message*/) { }
    virtual void onBattleChatStamp(std::uint32_t /*avatarId*/, std::uint32_t /*stampImgId*/, bool /*bonus*/) { }
    virtual void onBattleHelpRequest(std::uint8_t /*kind*/) { }
};

class BattleChat final : public ChatBase {
public:
    enum class ChatAllowLevel : std::uint8_t { Online = 0, Offline = 1, Disabled = 2 };

    // The listener (not owned) hears the rescue request; the layer is the
    // battle's, over which the rescue request opens.
    static BattleChat* create(BattleChatListener* listener, BattleRoom* room, engine::Node* layer);

    void setHelpRequestEnable(bool enable);
    void setFooterBtmEnabled(bool enable);
    void lotteryBonusStamp(std::uint8_t page);
    void clearBonusStamp();
    // Grows the log upwards by dy (shrinks for a negative one); 0 does nothing.
    void stretch(float dy);
    // Final: the log is cleared and the buttons do nothing.
    void setDisable();
    void doHelpRequest();

    ChatAllowLevel getAllowLevel() const { return m_allowLevel; }
    void setAllowLevel(ChatAllowLevel level) { m_allowLevel = level; }
    bool getDrawnFlg() const { return m_drawnFlg; }

private:
    BattleChat() = default;
    using ChatBase::init;
    bool init(BattleChatListener* listener, BattleRoom* room, engine::Node* layer);
    const char* getDumpKind() const override { return "BattleChat"; }

    engine::RefPtr<BattleRoom> m_room;
    BattleChatListener* m_listener { nullptr };
    engine::Node* m_layer { nullptr }; // the battle scene's
    ChatAllowLevel m_allowLevel { ChatAllowLevel::Online };
    bool m_drawnFlg { false };
};
