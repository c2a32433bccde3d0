#pragma once

// "guild/not_entry/form.php": founds a guild of the given name, sent
// JSON-escaped as typed (the server checks it). The answer carries nothing;
// the new guild comes with the next guild download. The guild error codes
// push the guild error notice for a name in place of the shared error popup.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <string>

class GuildFormConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/not_entry/form.php";

    static GuildFormConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getGuildName() const { return m_guildName; }
    void setGuildName(const std::string& name) { m_guildName = name; }

private:
    GuildFormConnect() = default;
    const char* getDumpKind() const override { return "GuildFormConnect"; }
    std::string m_guildName;
};
