#pragma once

// The guild's notification settings ("user/user_guild_push_setting.php"):
// the guild push state (a bit an item) and the guild chat's receive cycle,
// in decimal. The answer's "user_setting" becomes the device's copy of the
// settings record; an answer without it leaves the copy as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <cstdint>

class UserGuildPushSettingConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "user/user_guild_push_setting.php";
    static UserGuildPushSettingConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::Field(
        DataAnswerFields::kSetting) };
    std::uint32_t getGuildPushState() const { return m_pushState; }
    void setGuildPushState(std::uint32_t state) { m_pushState = state; }
    std::uint32_t getGuildChatRecieveCycle() const { return m_cycle; }
    void setGuildChatRecieveCycle(std::uint32_t cycle) { m_cycle = cycle; }

private:
    UserGuildPushSettingConnect() = default;
    const char* getDumpKind() const override { return "UserGuildPushSettingConnect"; }
    std::uint32_t m_pushState { 0 };
    std::uint32_t m_cycle { 0 };
};
