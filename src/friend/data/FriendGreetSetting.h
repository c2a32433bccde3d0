#pragma once

// The greeting messages the server offers (its "greet_msg_data": texts of
// id, init flag and message joined by tabs), by ascending id, and the
// player's remembered choice ("FGMDa.plist", "msg_id"). A remembered id
// that the current table no longer holds is not offered: the default
// message (the lowest id with a non-zero init flag) stands in for it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class FriendGreetSettingBase final : public engine::Node {
public:
    static FriendGreetSettingBase* create(const std::string& text);
    // Never fails: missing parts read 0 or empty.
    bool init(const std::string& text);

    std::uint8_t getMsgId() const { return m_msgId; }
    std::uint8_t getInitFlg() const { return m_initFlg; }
    const std::string& getMsg() const { return m_msg; }

private:
    using engine::Node::init;
    FriendGreetSettingBase() = default;
    const char* getDumpKind() const override { return "FriendGreetSettingBase"; }

    std::uint8_t m_msgId = 0;
    std::uint8_t m_initFlg = 0;
    std::string m_msg;
};

class FriendGreetSetting final {
public:
    static constexpr const char* kChoiceFile = "FGMDa.plist";
    using Table = std::map<std::uint8_t, engine::RefPtr<FriendGreetSettingBase>>;

    static FriendGreetSetting* getInstance();
    static void delInstance();

    // The map's values are the messages' texts; its keys are not used.
    void setList(const VariantMap& map);
    // A copy; the records are shared.
    Table getList() const { return m_table; }
    // The message with that id; empty when the table lacks it.
    std::string getMsg(std::uint8_t msgId) const;
    // The id to preselect (readGreetMsgData).
    std::uint8_t getMsgId() { return readGreetMsgData(); }
    // The remembered id while the table holds it, else the default message's.
    std::uint8_t readGreetMsgData();
    bool writeGreetMsgData(std::uint8_t msgId);
    // The lowest id whose init flag is set, remembered at once; 0 (and
    // nothing remembered) when none has it.
    std::uint8_t getInitMsgId();

    FriendGreetSetting(const FriendGreetSetting&) = delete;
    FriendGreetSetting& operator=(const FriendGreetSetting&) = delete;

private:
    FriendGreetSetting() = default;
    static std::unique_ptr<FriendGreetSetting>& instance();

    Table m_table;
};
